// SPDX-License-Identifier: MIT
#pragma once

#include "clock/Clock.h"
#include "clock/DesktopState.h"
#include "clock/SystemClockSwitchKeeper.h"
#include "clock/TimeTextTimer.h"
#include "core/Guarded.h"
#include "core/ScreenSignature.h"
#include "core/SettingTable.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QScreen;

namespace tarnwick {

class DisplayChangeFilter;
class KillableThread;
class ProgramMenu;
class Settings;
struct TimeFormat;

// What the clock set uses, itself and through its clocks, its time text and
// its remote-desktop worker.
struct ClockSetUses {
    // The screens' taskbars, the registry, the display-change notices; the
    // clocks' and the remote-desktop worker's platform.
    Platform& platform;
    // The flags a load reads, and their changes, which the set follows.
    // Written only to keep the system clock switch's value from before.
    Settings& settings;
    // The time format, derived anew by a rebuild and by the system's changes,
    // which the time text reads.
    Guarded<std::shared_ptr<const TimeFormat>>& timeFormat;
    // The time text last made, which a new clock starts with.
    Guarded<QString>& timeText;
    // The wall clock of the time text.
    std::function<QDateTime()> now;
    // The remote-desktop worker's answer, which the clocks' rules take over.
    std::atomic<bool>& remoteDesktopRunning;
    // The program's menu, which the clocks open; null until it is made.
    ProgramMenu* const& menu;
    // The screen watch's request for one rebuild, once the screens no longer
    // match those of the last load.
    std::function<void()> askForRebuild;
    // Keeps a replaced worker until it has ended.
    std::function<void(std::unique_ptr<KillableThread>)> retire;
    // The restart-loop guard's way out: a fresh copy of the program, then the
    // end of this one with an exit code.
    std::function<void()> relaunch;
    std::function<void(int)> exitProgram;
};

// The clock windows: one per screen, rebuilt when the screens change. The
// screen connections it makes end with it.
class ClockSet : public QObject {
public:
    explicit ClockSet(ClockSetUses uses);
    ~ClockSet() override;
    ClockSet(const ClockSet&) = delete;
    ClockSet& operator=(const ClockSet&) = delete;

    // Builds one clock per screen (the primary screen, as the system names
    // it, only with ForceClockOnFirstMonitor or when ours stand instead of
    // the system's clock; none on a taskbar left to the system's clock),
    // records the screens and watches them anew (the screen watch). The
    // restart-loop guard ends the program when loads
    // come faster than one per 0.3 s for a while (see ClockSet.cpp).
    void loadClocks();
    // Closes every clock and builds them anew, with a new time format, a
    // restarted time text and a new remote-desktop worker. `caller` is only
    // printed.
    void restartClocks(const QString& caller = QString());
    // Retires the remote-desktop worker, if any, and makes a new one, which
    // runs with EnableHideOnRDP.
    void replaceRemoteDesktopWorker();
    // The current remote-desktop worker; null before the first.
    const KillableThread* remoteDesktopWorker() const { return remoteDesktopWorker_.get(); }
    // Hides and closes every clock; nothing else stops.
    void closeClocks();
    // The system's own clock switch back as the user had it, when "instead"
    // turned it off; for the program's end.
    void putBackSystemClock() { systemClockSwitch_.putBack(); }
    // Follows Qt's screens (added, removed, moved, resized, another DPI, a
    // new primary) and asks for one rebuild when they, the system's primary
    // monitor or the clocks' places no longer match those of the last load;
    // closes a removed screen's clock at once; makes sure Qt hears of every
    // change of the displays.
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
    // The windows, the remote-desktop answer and the cursor, as every clock's
    // rules see them.
    DesktopState& desktop() { return desktop_; }
    // A flag's state or a value's text.
    using SettingState = std::variant<bool, QString>;

    // The windows of the last load, and the windows closed by earlier
    // rebuilds until no handler of theirs is still running (a right click waits in the menu's own event loop, in
    // which a rebuild can happen).
    std::vector<std::unique_ptr<Clock>> clocks;
    std::vector<std::unique_ptr<Clock>> closedClocks;

    // The screens of the last load; none while a load is under way.
    std::vector<ScreenSignature> oldScreens;
    // The loads inside the restart-loop guard's window (the last 1.5 s).
    int restartCount() const { return static_cast<int>(recentLoads_.size()); }

    // The monotonic clock of the restart-loop guard; tests put their own here.
    std::function<std::chrono::steady_clock::time_point()> guardClock = [] { return std::chrono::steady_clock::now(); };

private:
    // Looks at the taskbars again on a new day's first text.
    void followSystemClocksDay();
    void connectRebuildSignals(QScreen* screen);
    void releaseClosedClocks();
    void forgetOldLoads();
    void taskbarsMayHaveChanged();
    void screensMayHaveChanged();
    void compareScreens();
    bool clocksStandWhereBuilt() const;
    void closeClocksOf(const QScreen* screen);
    void deriveTimeText();
    void followTheme();

    void overloaded();

    ClockSetUses uses_;
    // Outlives the clocks, whose rules leave it as they go (see the
    // destructor).
    DesktopState desktop_;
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
    // What the last load made of the system's own clock.
    SystemClockChoice systemClockChoice_ = SystemClockChoice::Beside;
    // The day of the last time text, for the system clock's new date
    // (followSystemClocksDay).
    QDate textDay_;
    // The switch that "instead" turns off.
    SystemClockSwitchKeeper systemClockSwitch_;
    // The shell announces one change of its taskbars several times and in
    // steps (a restarted shell makes each bar, then resizes the work area):
    // the taskbars are looked at once things have been quiet for a moment.
    QTimer taskbarsSettle_;
    bool taskbarsLookAgain_ = false;
    // The screen watch: a change of the screens is compared with the last
    // load's once it has settled, and asks for one rebuild per load.
    QTimer screensSettle_;
    bool watchingScreens_ = false;
    // The monitor the system counted as primary at the last load.
    std::optional<Rect> loadedPrimary_;
    TimeTextTimer timeText_;
    // The settings the clocks follow as the settings folder last showed
    // them; the clocks of the last load were built with those among them
    // that a load reads.
    std::map<Setting, SettingState> settingsSeen_;
    // The worker that watches for the remote-desktop client, which every
    // rebuild replaces.
    std::unique_ptr<KillableThread> remoteDesktopWorker_;
};

// The DPI each screen had at the last load, kept on the screen object.
inline const char* const loadedDpiProperty = "tarnwickLoadedDpi";

// The remote-desktop worker, created but not started: it looks for the client
// through `platform`, keeps the answer in `running` and tells `desktop` when
// it turns. It may outlive `desktop` (see DesktopState::remoteDesktopTeller),
// never `platform` and `running`.
std::unique_ptr<KillableThread> makeRemoteDesktopWorker(Platform& platform, std::atomic<bool>& running,
                                                        const DesktopState& desktop);

}  // namespace tarnwick
