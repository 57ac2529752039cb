// SPDX-License-Identifier: MIT
#pragma once

#include "app/Startup.h"
#include "clock/ClockSet.h"
#include "core/SharedState.h"

#include <functional>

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
    ClockSet clockSet{clockSetUsesOf(*this)};

    // The tray icon, created by start-up and alive for the whole run (its Qt
    // parent owns it); null in tests that need none.
    TaskbarIconTray* trayIcon = nullptr;
    // The settings window, null until it is first needed (shown, or an
    // update to offer in it): a program that idles in the tray never needs
    // the megabyte and more that its widgets and style sheets hold. Once
    // made it stays for the run.
    SettingsWindow* settingsWindow = nullptr;
    // Makes the settings window if there is none yet and returns it (null
    // where nothing can make one: start-up fills this in, tests may not).
    std::function<SettingsWindow*()> makeSettingsWindow = [this] { return settingsWindow; };
};

}  // namespace tarnwick
