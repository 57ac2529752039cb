// SPDX-License-Identifier: MIT
#include "clock/ClockSet.h"

#include "clock/Clock.h"
#include "clock/ClockPlacement.h"
#include "clock/DisplayChangeFilter.h"
#include "clock/Label.h"
#include "clock/Visibility.h"
#include "core/CornerOffset.h"
#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/Settings.h"
#include "core/SystemClockPlacement.h"
#include "core/TimeFormat.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <utility>

namespace tarnwick {

namespace {

// The restart-loop guard. When something rebuilds the clocks over and over
// (a screen that keeps changing, a rebuild that causes the next one), a
// fresh copy of the program takes over. Loads are "too many in a row" when
// more than five come faster than one per 0.3 s: five loads at that pace
// span 5 x 0.3 s, so a load that finds five others within the last 1.5 s
// ends this copy. Six loads in a burst trip it, and so does a steady stream
// of loads faster than one per 0.3 s; loads at that pace or slower never do,
// however many.
constexpr int restartLimit = 5;
constexpr std::chrono::milliseconds fastestLoadPace{300};
constexpr std::chrono::milliseconds restartWindow = restartLimit * fastestLoadPace;

// Qt on X11 reports a DPI change on every screen whenever the desktop's size
// changes (a monitor unplugged), with the DPI unchanged. Only a real change
// of a screen's scaling is a reason to rebuild; a plugged or unplugged
// monitor is the screen watch's business.
bool dpiChangedSinceLoad(const QScreen* screen)
{
    const QSizeF loaded = screen->property(loadedDpiProperty).toSizeF();
    return loaded != QSizeF(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

// How long a change of the screens is left to settle before the screens are
// compared with the last load's. A monitor plugged in comes as several
// reports (added, then its geometry, a new primary); comparing once they
// are done rebuilds once. It also spaces the rebuilds of a screen that keeps
// changing at least this far apart, so that such a screen alone never trips
// the restart-loop guard (six loads within 1.5 s).
constexpr std::chrono::milliseconds screensSettleTime{500};

// The settings whose change the clocks follow: those a load reads, the
// time text's and the theme's.
bool clocksFollow(Setting setting)
{
    const ChangeNeeds needs = rowOf(setting).needs;
    return needs == ChangeNeeds::RebuiltClocks || needs == ChangeNeeds::NewTimeText || needs == ChangeNeeds::NewTheme;
}

ClockSet::SettingState stateOf(const Settings& settings, Setting setting)
{
    if (rowOf(setting).kind == SettingKind::Flag)
        return settings.isOn(setting);
    return settings.readValue(setting);
}

std::map<Setting, ClockSet::SettingState> readSettingsClocksFollow(const Settings& settings)
{
    std::map<Setting, ClockSet::SettingState> seen;
    for (const SettingRow& row : settingTable)
        if (clocksFollow(row.setting))
            seen.emplace(row.setting, stateOf(settings, row.setting));
    return seen;
}

// How long the taskbars must be left alone before they are looked at.
constexpr std::chrono::milliseconds taskbarsSettleTime{250};
constexpr std::chrono::milliseconds taskbarsSecondLook{1000};

// A taskbar list that cannot be read counts as none found: the clocks then
// follow the registry's taskbar record.
std::vector<Platform::Taskbar> readTaskbars(Platform& platform)
{
    try {
        return platform.taskbars();
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
        return {};
    }
}

QString taskbarText(const Platform::Taskbar& bar)
{
    const Rect& m = bar.monitor;
    QString system;
    if (bar.systemArea) {
        const Rect& a = *bar.systemArea;
        system =
            QStringLiteral(", the system's own at (%1, %2, %3, %4)").arg(a.left).arg(a.top).arg(a.right).arg(a.bottom);
    }
    if (bar.systemClock)
        system += QStringLiteral(", with its clock");
    return QStringLiteral("Taskbar of the monitor (%1, %2, %3 x %4): %5, %6 pixels%7%8")
        .arg(m.left)
        .arg(m.top)
        .arg(m.right - m.left)
        .arg(m.bottom - m.top)
        .arg(taskbarEdgeName(bar.edge))
        .arg(bar.thickness)
        .arg(bar.autoHide ? QStringLiteral(", hides itself") : QString(), system);
}

// The monitor the system counts as primary, which gets no clock unless asked
// for. Qt's primary is the first screen it lists, and Qt on Windows
// reorders that list only when a monitor is added: a monitor made the main
// display while the program runs would keep its clock and the old primary
// would get none. Qt's own stands where the system cannot say, or names a
// monitor that Qt has not caught up with yet.
QScreen* primaryScreenOf(const std::optional<Rect>& systemPrimary)
{
    if (systemPrimary) {
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect g = screen->geometry();
            if (Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()} == *systemPrimary)
                return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

ClockSet::ClockSet(ClockSetUses uses)
    : uses_(std::move(uses)), desktop_(uses_.platform, uses_.remoteDesktopRunning),
      systemClockSwitch_(uses_.platform, uses_.settings), timeText_(uses_.timeFormat, uses_.now, uses_.timeText)
{
    loadLeavesWindow_.setSingleShot(true);
    connect(&loadLeavesWindow_, &QTimer::timeout, this, &ClockSet::forgetOldLoads);
    taskbarsSettle_.setSingleShot(true);
    taskbarsSettle_.setInterval(taskbarsSettleTime);
    connect(&taskbarsSettle_, &QTimer::timeout, this, &ClockSet::checkTaskbars);
    screensSettle_.setSingleShot(true);
    screensSettle_.setInterval(screensSettleTime);
    connect(&screensSettle_, &QTimer::timeout, this, &ClockSet::compareScreens);
    connect(&uses_.settings, &Settings::changed, this, &ClockSet::settingChanged);
    connect(&timeText_, &TimeTextTimer::textChanged, this, &ClockSet::followSystemClocksDay);
    connect(&desktop_, &DesktopState::taskbarWindowChanged, this, &ClockSet::taskbarsMayHaveChanged);
}

ClockSet::~ClockSet()
{
    // The worker first, so that it never outlives what it writes to.
    if (remoteDesktopWorker_) {
        remoteDesktopWorker_->kill();
        remoteDesktopWorker_->join();
    }
    // The clocks before the desktop state that their rules use.
    clocks.clear();
    closedClocks.clear();
}

// One DPI and one orientation connection per screen, however many loads;
// they end with this set or with the screen, whichever goes first.
void ClockSet::connectRebuildSignals(QScreen* screen)
{
    if (connectedScreens_.contains(screen))
        return;
    connectedScreens_.insert(screen);
    connect(screen, &QObject::destroyed, this, [this, screen] { connectedScreens_.remove(screen); });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this, screen] {
        if (dpiChangedSinceLoad(screen))
            restartClocks(QStringLiteral("logDots"));
    });
    connect(screen, &QScreen::orientationChanged, this, [this] { restartClocks(QStringLiteral("orientation")); });
    // A taskbar (or a desktop panel) that moves or changes size changes the
    // work area.
    connect(screen, &QScreen::availableGeometryChanged, this, &ClockSet::taskbarsMayHaveChanged);
}

// Closed windows go, but never while one of their handlers waits in a menu:
// it would return into a freed window.
void ClockSet::releaseClosedClocks()
{
    auto& closed = closedClocks;
    closed.erase(std::remove_if(closed.begin(), closed.end(), [](const auto& c) { return !c->label->isMenuOpen(); }),
                 closed.end());
}

void ClockSet::loadClocks()
{
    watchingScreens_ = false;
    screensSettle_.stop();
    // Read once for all clocks, so a value that is no choice is told once.
    const SystemClockChoice systemClock = readSystemClockPlacement(uses_.settings);
    systemClockChoice_ = systemClock;
    systemClockSwitch_.follow(systemClock);
    // The primary gets no clock unless asked for, or unless ours stand
    // instead of the system's everywhere.
    const bool skipPrimary =
        !uses_.settings.isOn(Setting::ForceClockOnFirstMonitor) && systemClock != SystemClockChoice::Instead;
    oldScreens.clear();
    for (auto& clock : clocks)
        closedClocks.push_back(std::move(clock));
    clocks.clear();
    releaseClosedClocks();

    forgetOldLoads();
    if (static_cast<int>(recentLoads_.size()) >= restartLimit) {
        overloaded();
        return;
    }
    // Built at once: a pause here would let nothing settle (Qt learns of
    // screen changes from the event loop that the pause holds up), it would
    // only freeze the clocks and menus, and it would space a storm of loads
    // out beyond the guard's pace so that the guard never trips.
    recentLoads_.push_back(guardClock());
    forgetOldLoads();

    settingsSeen_ = readSettingsClocksFollow(uses_.settings);
    // Read once for all clocks, so a value that is no distance is told once.
    const int cornerOffset = readCornerOffset(uses_.settings);
    const std::vector<Platform::Taskbar> taskbars = readTaskbars(uses_.platform);
    loadedTaskbars_ = taskbars;
    for (const Platform::Taskbar& bar : taskbars)
        diag(taskbarText(bar));

    loadedPrimary_ = uses_.platform.primaryMonitor();
    const QScreen* const primary = primaryScreenOf(loadedPrimary_);
    std::vector<ScreenSignature> signatures;
    for (QScreen* screen : QGuiApplication::screens()) {
        const ScreenSignature signature = getGeometry(screen);
        signatures.push_back(signature);
        screen->setProperty(loadedDpiProperty, QSizeF(signature.dpiX, signature.dpiY));
        connectRebuildSignals(screen);
        const QRect g = screen->geometry();
        diag(QStringLiteral("Screen %1 (%2, %3, %4 x %5) %6")
                 .arg(screen->name())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(signature.toString()));
        if (skipPrimary && screen == primary) {
            diag(QStringLiteral("This is primay screen and is set to be skipped"));
        } else if (!monitorGetsClock(taskbars, g)) {
            diag(QStringLiteral("No taskbar on this screen"));
        } else if (const auto bar = taskbarOfMonitor(taskbars, g); bar && leftToSystemClock(*bar, systemClock)) {
            diag(QStringLiteral("The system shows its own clock on this taskbar"));
        } else {
            clocks.push_back(std::make_unique<Clock>(clockUses(), screen->logicalDotsPerInchX() / 96.0,
                                                     screen->logicalDotsPerInchY() / 96.0, screen,
                                                     taskbarOfMonitor(taskbars, g), cornerOffset));
            connect(&timeText_, &TimeTextTimer::textChanged, clocks.back().get(), &Clock::showTime);
        }
    }
    oldScreens = std::move(signatures);
    diag(QStringLiteral("screenCheckThread"));
    watchingScreens_ = true;
}

// Drops the loads that have left the guard's window, one line each with the
// count before it went, and sets the timer for the next one to leave.
void ClockSet::forgetOldLoads()
{
    const auto now = guardClock();
    while (!recentLoads_.empty() && now - recentLoads_.front() >= restartWindow) {
        diag(QStringLiteral("Restart loop: %1").arg(recentLoads_.size()));
        recentLoads_.pop_front();
    }
    if (recentLoads_.empty())
        loadLeavesWindow_.stop();
    else
        loadLeavesWindow_.start(
            std::chrono::ceil<std::chrono::milliseconds>(recentLoads_.front() + restartWindow - now));
}

void ClockSet::overloaded()
{
    try {
        uses_.relaunch();
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    diag(QStringLiteral("overloading system, killing!"));
    QCoreApplication::quit();
    uses_.exitProgram(1);
}

void ClockSet::restartClocks(const QString& caller)
{
    diag(caller);
    closeClocks();
    loadClocks();
    try {
        loadTimeFormat(uses_.platform, uses_.settings, uses_.timeFormat);
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
        return;
    }
    replaceRemoteDesktopWorker();
    timeText_.start();
}

void ClockSet::replaceRemoteDesktopWorker()
{
    uses_.retire(std::move(remoteDesktopWorker_));
    remoteDesktopWorker_ = makeRemoteDesktopWorker(uses_.platform, uses_.remoteDesktopRunning, desktop_);
    if (uses_.settings.isOn(Setting::EnableHideOnRDP))
        remoteDesktopWorker_->start();
}

ClockUses ClockSet::clockUses()
{
    return {uses_.platform, uses_.settings, uses_.timeText, desktop_, uses_.menu};
}

void ClockSet::closeClocks()
{
    for (auto& clock : clocks) {
        clock->hide();
        clock->close();
    }
}

void ClockSet::watchScreens()
{
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &ClockSet::screensMayHaveChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ClockSet::screensMayHaveChanged);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        screensMayHaveChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        closeClocksOf(screen);
        screensMayHaveChanged();
    });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ClockSet::screensMayHaveChanged);
    displayChanges_ = std::make_unique<DisplayChangeFilter>(uses_.platform, [this] { taskbarsMayHaveChanged(); });
    qApp->installNativeEventFilter(displayChanges_.get());
}

void ClockSet::taskbarsMayHaveChanged()
{
    taskbarsLookAgain_ = true;
    taskbarsSettle_.start(taskbarsSettleTime);
}

void ClockSet::checkTaskbars()
{
    if (!loadedTaskbars_)
        return;
    systemClockSwitch_.follow(systemClockChoice_);
    if (readTaskbars(uses_.platform) != *loadedTaskbars_) {
        restartClocks(QStringLiteral("taskbar"));
        return;
    }
    // A window manager can publish the new work area before it has carried
    // out the panel's own move (a busy one handles requests in turn), and
    // nothing announces the move itself: one more look a second later.
    if (taskbarsLookAgain_) {
        taskbarsLookAgain_ = false;
        taskbarsSettle_.start(taskbarsSecondLook);
    }
}

// Not before the settle time has passed since the first report (a report
// within it does not put the look off again), and never again once this
// load has asked for its rebuild.
void ClockSet::screensMayHaveChanged()
{
    if (watchingScreens_ && !screensSettle_.isActive())
        screensSettle_.start();
}

void ClockSet::compareScreens()
{
    if (!watchingScreens_)
        return;
    if (theyMatch(oldScreens, currentSignatures()) && uses_.platform.primaryMonitor() == loadedPrimary_ &&
        clocksStandWhereBuilt())
        return;
    watchingScreens_ = false;
    uses_.askForRebuild();
}

// Qt moves the windows of a screen that goes onto the primary one (and
// leaves them shown there). Once that screen is back (a monitor waking
// from its sleep, a dock plugged in again within the settle time) the
// screens look as they did at the load, but its clock would stay on the
// primary monitor: each clock must still be on the screen it was built for,
// that screen where it was, and the clock on it. (A window manager may nudge
// a clock by a few pixels; that is no reason to rebuild.)
bool ClockSet::clocksStandWhereBuilt() const
{
    for (const auto& clock : clocks) {
        if (!clock->screen || clock->screen->geometry() != clock->screenRect)
            return false;
        // Closed ("Hide Tarnwick"): no window to look at.
        const QWindow* window = clock->windowHandle();
        if (!clock->visibility || !window)
            continue;
        if (window->screen() != clock->screen || !clock->screenRect.contains(clock->geometry().center()))
            return false;
    }
    return true;
}

// At once, before Qt moves the window to the primary screen, where it would
// stand beside (or over) that screen's own clock until the rebuild.
void ClockSet::closeClocksOf(const QScreen* screen)
{
    for (auto& clock : clocks) {
        if (clock->screen == screen) {
            clock->hide();
            clock->close();
        }
    }
}

void ClockSet::systemChanged(Platform::SystemChange change)
{
    using Change = Platform::SystemChange;
    switch (change) {
    case Change::Time:
    case Change::TimeZone:
    case Change::Resumed:
        timeText_.update();
        break;
    case Change::RegionalFormats:
        deriveTimeText();
        // The system's clock takes the width of its own text.
        taskbarsMayHaveChanged();
        break;
    case Change::TaskbarSettings:
        // Seconds in the system's clock, and the taskbars' size and hiding.
        deriveTimeText();
        taskbarsMayHaveChanged();
        break;
    case Change::Theme:
        followTheme();
        break;
    }
}

void ClockSet::settingChanged(Setting setting)
{
    if (settingsSeen_.empty() || !clocksFollow(setting))
        return;  // nothing built yet, or nothing the clocks use
    // A write that rebuilt the clocks has told them already.
    SettingState now = stateOf(uses_.settings, setting);
    if (std::exchange(settingsSeen_[setting], now) == now)
        return;
    switch (rowOf(setting).needs) {
    case ChangeNeeds::RebuiltClocks:
        restartClocks();
        break;
    case ChangeNeeds::NewTimeText:
        deriveTimeText();
        break;
    case ChangeNeeds::NewTheme:
        followTheme();
        break;
    case ChangeNeeds::Nothing:
    case ChangeNeeds::TrayVisibility:
        break;
    }
}

// The system's clock writes the date too, and the new day's can be wider
// (9/9 to 9/10): the clocks beside it look again once a day, at the first
// text of the day. Nothing announces the width of the system's text.
void ClockSet::followSystemClocksDay()
{
    const QDate today = uses_.now().date();
    if (today == textDay_)
        return;
    const bool firstText = !textDay_.isValid();
    textDay_ = today;
    const auto hasSystemClock = [](const Platform::Taskbar& bar) { return bar.systemClock; };
    if (!firstText && loadedTaskbars_ && std::any_of(loadedTaskbars_->begin(), loadedTaskbars_->end(), hasSystemClock))
        taskbarsMayHaveChanged();
}

void ClockSet::timeFormatChanged()
{
    QMetaObject::invokeMethod(
        this, [this] { timeText_.update(); }, Qt::AutoConnection);
}

void ClockSet::deriveTimeText()
{
    try {
        loadTimeFormat(uses_.platform, uses_.settings, uses_.timeFormat);
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
        return;
    }
    timeText_.update();
}

void ClockSet::followTheme()
{
    for (auto& clock : clocks)
        clock->followTheme();
}

std::unique_ptr<KillableThread> makeRemoteDesktopWorker(Platform& platform, std::atomic<bool>& running,
                                                        const DesktopState& desktop)
{
    return std::make_unique<KillableThread>(
        [&platform, &running, turned = desktop.remoteDesktopTeller()] { checkRDP(platform, running, turned); }, true);
}

}  // namespace tarnwick
