// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

namespace tarnwick {

class App;
class KillableThread;

// Builds one clock per screen (the primary screen only with
// ForceClockOnFirstMonitor), records the screens and starts a new screen
// watch. The restart-loop guard ends the program when loads come faster
// than its counter decays.
void loadClocks(App& app);
// The DPI each screen had at the last load, kept on the screen object.
inline const char* const loadedDpiProperty = "tarnwickLoadedDpi";

// Closes every clock and builds them anew, with a new time format and new
// time-text and remote-desktop workers. `caller` is only printed.
void restartClocks(App& app, const QString& caller = QString());
// Hides and closes every clock; nothing else stops.
void closeClocks(App& app);

// Keeps `app.currentScreens` in step with Qt's screens, from the GUI
// thread, for the screen watch to read.
void watchScreens(App& app);
// Body of the screen watch: compares the recorded screens with the current
// ones every second and asks for one rebuild at the first difference.
void screenCheckThread(App& app);

// Body of the decay worker of the restart-loop guard: every 0.3 s takes one
// off the counter that each clock load raises. Never returns.
void resetRestartCount(App& app);

// The workers that every rebuild replaces, created but not started.
std::unique_ptr<KillableThread> makeTimeTextWorker(App& app);
std::unique_ptr<KillableThread> makeRdpWorker(App& app);

}  // namespace tarnwick
