// SPDX-License-Identifier: MIT
#pragma once

#include "clock/ClockSet.h"
#include "settings_window/SettingsWindow.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateChecker.h"

#include <memory>

namespace tarnwick {

class App;
class Platform;
class WakeUpWatch;

// The notice shown once after an update, naming the version this program
// was built as.
QString welcomeNoticeText(const QString& version);

// What a settings write sets off in this program: the time format derived
// again, the clocks rebuilt, and the tray icon shown or hidden by
// DisableSystemTray.
void wireSettingsHooks(App& app);

// What the update checks of this program use: its settings, platform and
// temporary folder, and its notice and warning signals (made by then).
UpdateCheckUses updateCheckUsesOf(App& app);

// What the clock set of this program uses: its platform, settings, time
// format and text, remote-desktop answer and menu; the screen watch's rebuild
// signal, the retiring of workers, the relaunch and the end, each read from
// `app` when it runs (start-up fills them in after the clock set is made).
ClockSetUses clockSetUsesOf(App& app);

// What the tray icon of this program uses: its settings, platform, language,
// icons, and the entries' actions, each read from `app` when it runs.
TrayUses trayUsesOf(App& app);

// What the settings window of this program uses: its settings, platform,
// language, icon, images and executable, and its workers that the orderly
// end waits for, each read from `app` when the window is made or uses it.
SettingsWindowUses settingsWindowUsesOf(App& app);

// The wake-up watch of this program: the wall clock of `app`, and on a
// wake-up the relaunch, or a rebuild of the clocks where no instance
// supervision would end this copy.
std::unique_ptr<WakeUpWatch> makeWakeUpWatch(App& app);

// Hands the changes the system announces to the parts that follow them:
// the clock set (time text, format, theme, taskbars) and the wake-up watch.
void followSystemChanges(App& app, WakeUpWatch& wakeUpWatch);

// The whole life of the program: start-up in its fixed order, the event
// loop, the orderly end. Returns only in the sense that it ends the process
// with the exit code (0, or 1 from the restart-loop guard).
[[noreturn]] void runTarnwick(Platform& platform, int argc, char** argv);

}  // namespace tarnwick
