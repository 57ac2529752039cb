// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class SharedState;

// The clean-up of a formatted time: "~" back to "Uhr", apostrophes out, then
// (with the hyphen fix) "t-" to "t -". The order matters: a "t'-" becomes
// "t -" too.
QString cleanTimeText(QString text, bool hyphenFix);

// Body of the time-text worker: every 0.1 s formats the current time with
// the published format into `app.timeStr`. Never returns by itself.
void timeStrThread(SharedState& app);

}  // namespace tarnwick
