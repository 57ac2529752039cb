// SPDX-License-Identifier: MIT
#pragma once

#include "clock/Clock.h"
#include "clock/TimeTextTimer.h"
#include "core/SettingTable.h"
#include "platform/Platform.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QScreen;

namespace tarnwick {

class DisplayChangeFilter;
class KillableThread;
class SharedState;

// The clock windows: one per screen, rebuilt when the screens change. The
// screen connections it makes end with it.
class ClockSet : public QObject {
public:
    explicit ClockSet(SharedState& app);
    ~ClockSet() override;
    ClockSet(const ClockSet&) = delete;
    ClockSet& operator=(const ClockSet&) = delete;

    // Builds one clock per screen (the primary screen only with
    // ForceClockOnFirstMonitor), records the screens and watches them anew
    // (the screen watch). The restart-loop guard ends the program when loads
    // come faster than one per 0.3 s for a while (see ClockSet.cpp).
    void loadClocks();
    // Closes every clock and builds them anew, with a new time format, a
    // restarted time text and a new remote-desktop worker. `caller` is only
    // printed.
    void restartClocks(const QString& caller = QString());
    // Hides and closes every clock; nothing else stops.
    void closeClocks();
    // Follows Qt's screens (added, removed, moved, resized, another DPI, a
    // new primary) and asks for one rebuild when they no longer match those
    // of the last load; makes sure Qt hears of every change of the displays.
    void watchScreens();
    // Whether a change of the screens would still ask for a rebuild: from
    // each load until its one request.
    bool isWatchingScreens() const { return watchingScreens_; }
    // Rebuilds the clocks when the taskbars differ from those of the last
    // load (one moved, resized, set to hide itself, made anew or gone).
    void checkTaskbars();

    // What follows a change the system announced: a new time text, a new
    // format, the theme, a look at the taskbars.
    void systemChanged(Platform::SystemChange change);
    // A setting changed (by the program or by hand): rebuilds when the
    // clocks were built with it, else makes the time text anew or follows
    // the theme when it is theirs.
    void settingChanged(Setting setting);
    // The time format was derived anew (from any thread): the text follows.
    void timeFormatChanged();
    TimeTextTimer& timeText() { return timeText_; }
    // What each clock of this set uses.
    ClockUses clockUses();

    // The windows of the last load, and the windows closed by earlier
    // rebuilds until no handler of theirs is still running (a right click waits in the menu's own event loop, in
    // which a rebuild can happen).
    std::vector<std::unique_ptr<Clock>> clocks;
    std::vector<std::unique_ptr<Clock>> closedClocks;

    // The monotonic clock of the restart-loop guard; tests put their own here.
    std::function<std::chrono::steady_clock::time_point()> guardClock = [] { return std::chrono::steady_clock::now(); };

private:
    void connectRebuildSignals(QScreen* screen);
    void releaseClosedClocks();
    void forgetOldLoads();
    void taskbarsMayHaveChanged();
    void screensMayHaveChanged();
    void compareScreens();
    void deriveTimeText();
    void followTheme();

    SharedState& app_;
    // The screens whose DPI and orientation changes already reach this set.
    QSet<QScreen*> connectedScreens_;
    // Lets Qt hear of every display change that Windows announces.
    std::unique_ptr<DisplayChangeFilter> displayChanges_;
    // When the loads still inside the restart-loop guard's window were made,
    // oldest first, and the timer that fires when the oldest one leaves it.
    std::deque<std::chrono::steady_clock::time_point> recentLoads_;
    QTimer loadLeavesWindow_;
    // The taskbars the last load placed the clocks on; none before the first.
    std::optional<std::vector<Platform::Taskbar>> loadedTaskbars_;
    // The shell announces one change of its taskbars several times and in
    // steps (a restarted shell makes each bar, then resizes the work area):
    // the taskbars are looked at once things have been quiet for a moment.
    QTimer taskbarsSettle_;
    bool taskbarsLookAgain_ = false;
    // The screen watch: a change of the screens is compared with the last
    // load's once it has settled, and asks for one rebuild per load.
    QTimer screensSettle_;
    bool watchingScreens_ = false;
    TimeTextTimer timeText_;
    // The flags as the settings folder last showed them; the clocks of the
    // last load were built with those among them that a load reads.
    std::map<Setting, bool> flagsSeen_;
};

// The DPI each screen had at the last load, kept on the screen object.
inline const char* const loadedDpiProperty = "tarnwickLoadedDpi";

// The worker that every rebuild replaces, created but not started.
std::unique_ptr<KillableThread> makeRemoteDesktopWorker(SharedState& app);

}  // namespace tarnwick
