// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class App;

// A newer version that is only announced: a tray balloon (the icon shown
// just for it, then put back as it was) and the settings window's
// "Install update" row.
void showMessage(App& app, const QString& title, const QString& text);

// A newer version that cannot be verified: a question box over the settings
// window; Open takes the user to the release page.
void warnUserAboutUpdates(App& app, const QString& title, const QString& text);

}  // namespace tarnwick
