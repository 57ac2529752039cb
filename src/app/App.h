// SPDX-License-Identifier: MIT
#pragma once

#include "clock/ClockSet.h"
#include "core/SharedState.h"

namespace tarnwick {

class TaskbarIconTray;
class SettingsWindow;

// The application object: the shared values and the parts that use them.
// Start-up builds one for the whole run; a test builds a fresh one.
class App : public SharedState {
public:
    App(Platform& platform, const QString& home);
    ~App() override;

    // The clock windows and the screens they were built for.
    ClockSet clockSet{*this};

    // The tray icon and the settings window, created by start-up and alive
    // for the whole run (Qt parents own them); null in tests that need none.
    TaskbarIconTray* trayIcon = nullptr;
    SettingsWindow* settingsWindow = nullptr;
};

}  // namespace tarnwick
