// SPDX-License-Identifier: MIT
#include "clock/Visibility.h"

#include "clock/Clock.h"
#include "clock/DesktopState.h"
#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/Settings.h"

#include <QCoreApplication>

#include <atomic>
#include <exception>

namespace tarnwick {

namespace {

QString rectText(const Rect& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

}  // namespace

VisibilityAction decideVisibility(const VisibilityState& s, const std::function<QPoint()>& cursor)
{
    if (s.fullScreen && s.hideOnFullScreen)
        return VisibilityAction::Hide;
    if (s.autoHide && !s.disableHideWithTaskbar) {
        const QPoint c = cursor();
        const QRect& r = s.screen;
        // The taskbar slides away once the cursor has left it, and comes
        // out only at its own monitor's edge: with the cursor on another
        // monitor it is hidden.
        if (!r.contains(c))
            return VisibilityAction::Hide;
        const bool horizontal =
            s.taskbarEdge == Platform::TaskbarEdge::Bottom || s.taskbarEdge == Platform::TaskbarEdge::Top;
        // Strictly inside the edge's length: not in a corner.
        const bool along =
            horizontal ? r.x() < c.x() && c.x() < r.x() + r.width() : r.y() < c.y() && c.y() < r.y() + r.height();
        // Rows (or columns) counted inwards from the taskbar's edge, 0 the
        // outermost.
        int fromEdge = 0;
        switch (s.taskbarEdge) {
        case Platform::TaskbarEdge::Bottom:
            fromEdge = r.y() + r.height() - 1 - c.y();
            break;
        case Platform::TaskbarEdge::Top:
            fromEdge = c.y() - r.y();
            break;
        case Platform::TaskbarEdge::Left:
            fromEdge = c.x() - r.x();
            break;
        case Platform::TaskbarEdge::Right:
            fromEdge = r.x() + r.width() - 1 - c.x();
            break;
        }
        if (fromEdge == 0 && along)
            return VisibilityAction::Show;
        if (fromEdge >= s.taskbarThickness - 1)
            return VisibilityAction::Hide;
        return VisibilityAction::Keep;
    }
    if (s.rdpRunning && s.hideOnRDP)
        return VisibilityAction::Hide;
    return VisibilityAction::Show;
}

QPoint getMousePos(Platform& platform)
{
    KillableThread::stopPoint();
    const Point p = platform.cursorPos();
    return {p.x, p.y};
}

std::vector<CoveringWindow> windowsCovering(Platform& platform, const std::vector<Rect>& screens)
{
    std::vector<CoveringWindow> found;
    KillableThread::stopPoint();
    platform.visitTopLevelWindows([&](WindowHandle window) {
        // Never throw through the system's enumeration: stop it instead.
        if (KillableThread::stopRequested())
            return Visit::Stop;
        if (const std::optional<Rect> rect = platform.visibleRectAmong(window, screens))
            found.push_back({window, *rect});
        return Visit::Continue;
    });
    KillableThread::stopPoint();
    return found;
}

bool fullScreenWindowCoversClock(Platform& platform, const Clock& clock, bool clockOnFirstMonitor)
{
    std::optional<std::vector<CoveringWindow>> walk;
    try {
        walk = windowsCovering(platform, {clock.fullScreenRect});
    } catch (const std::exception&) {
        // A window that vanished mid-scan, a failed query: no full screen
        // this cycle.
    }
    return fullScreenWindowCoversClock(platform, clock, clockOnFirstMonitor, walk);
}

bool fullScreenWindowCoversClock(Platform& platform, const Clock& clock, bool clockOnFirstMonitor,
                                 const std::optional<std::vector<CoveringWindow>>& walk)
{
    if (!walk)
        return false;
    const Rect wanted = clock.fullScreenRect;
    const auto ownPid = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
    bool fullscreen = false;
    try {
        for (const CoveringWindow& covering : *walk) {
            KillableThread::stopPoint();
            const WindowHandle window = covering.window;
            if (covering.rect != wanted)
                continue;
            // What the user does not see, or is not watching: a window on
            // another virtual desktop, the desktop's wallpaper window (as
            // large as the primary monitor), our own windows.
            const std::uint32_t pid = platform.windowProcessId(window);
            if (pid == ownPid || platform.isDesktopWindow(window) || platform.isWindowCloaked(window))
                continue;
            const QString line = QStringLiteral("%1 %2 %3 %4")
                                     .arg(window)
                                     .arg(QString::fromStdString(platform.windowTitle(window)))
                                     .arg(rectText(wanted))
                                     .arg(rectText(platform.windowRect(window)));
            if (!clockOnFirstMonitor) {
                diag(line);
                fullscreen = true;
                continue;
            }
            // A window whose process has ended (no name) does not count.
            const std::string name = platform.processName(pid);
            if (!name.empty() && name != "TextInputHost.exe") {
                fullscreen = true;
                diag(line);
            }
        }
    } catch (const std::exception&) {
        // A window that vanished mid-scan, a failed query: no full screen
        // this cycle.
        return false;
    }
    KillableThread::stopPoint();
    return fullscreen;
}

ClockVisibility::ClockVisibility(Clock& clock, VisibilityUses uses) : QObject(&clock), clock_(clock), uses_(uses)
{
    const Settings& settings = uses_.settings;
    state_.hideOnFullScreen = settings.isOn(Setting::EnableHideOnFullScreen);
    state_.disableHideWithTaskbar = settings.isOn(Setting::DisableHideWithTaskbar);
    state_.hideOnRDP = settings.isOn(Setting::EnableHideOnRDP);
    onFirstMonitor_ = settings.isOn(Setting::ForceClockOnFirstMonitor);
    state_.autoHide = clock.autoHide;
    state_.taskbarEdge = clock.taskbarEdge;
    state_.taskbarThickness = clock.taskbarThickness;
    state_.screen = clock.screenRect;
    connect(&uses_.desktop, &DesktopState::remoteDesktopChanged, this, &ClockVisibility::remoteDesktopChanged);
    if (state_.hideOnRDP)
        clock.isRDPRunning = uses_.desktop.remoteDesktopRunning();
    state_.rdpRunning = clock.isRDPRunning.load();

    // An auto-hidden taskbar comes out when the cursor touches the screen's
    // edge, which no system announces: the clock looks where the cursor is
    // every 0.1 s, and only while it follows such a taskbar.
    cursorPoll_.setInterval(100);
    connect(&cursorPoll_, &QTimer::timeout, this, [this] { lookAgain(false); });

    uses_.desktop.add(this);
    // The first decision, once the clock's construction is over.
    QTimer::singleShot(0, this, [this] { lookAgain(true); });
}

ClockVisibility::~ClockVisibility()
{
    uses_.desktop.remove(this);
}

bool ClockVisibility::concerns(const std::optional<QRect>& rect) const
{
    // A clock that a full-screen window hides hears of every change: the
    // window may have gone, been minimised or moved away. Otherwise only a
    // window on its screen may cover the screen or come over the clock.
    return state_.fullScreen || (rect && rect->intersects(state_.screen));
}

void ClockVisibility::lookAgain(bool windowsChanged)
{
    if (windowsChanged)
        state_.fullScreen = fullScreenWindowCoversClock(uses_.platform, clock_, onFirstMonitor_);
    decide(windowsChanged);
}

const Rect& ClockVisibility::fullScreenRect() const
{
    return clock_.fullScreenRect;
}

void ClockVisibility::windowsWalked(const std::optional<std::vector<CoveringWindow>>& walk)
{
    state_.fullScreen = fullScreenWindowCoversClock(uses_.platform, clock_, onFirstMonitor_, walk);
    decide(true);
}

void ClockVisibility::decide(bool windowsChanged)
{
    const bool followCursor =
        state_.autoHide && !state_.disableHideWithTaskbar && !(state_.fullScreen && state_.hideOnFullScreen);
    if (followCursor && !cursorPoll_.isActive())
        cursorPoll_.start();
    else if (!followCursor)
        cursorPoll_.stop();
    VisibilityAction action = VisibilityAction::Keep;
    try {
        action = decideVisibility(state_, [this] { return uses_.desktop.cursor(); });
    } catch (const PlatformError& e) {
        // No cursor to be had: leave the clock as it is this time.
        diag(QString::fromUtf8(e.what()));
    }
    apply(action, windowsChanged);
}

void ClockVisibility::apply(VisibilityAction action, bool windowsChanged)
{
    if (action == VisibilityAction::Hide) {
        hidden_ = true;
        if (clock_.isVisible())
            emit clock_.hideSignal();
        return;
    }
    if (action == VisibilityAction::Show)
        hidden_ = false;
    if (hidden_)
        return;
    if (!clock_.isVisible()) {
        if (action == VisibilityAction::Show)
            emit clock_.refresh();
    } else if (windowsChanged) {
        // Something may have come over the clock.
        clock_.raiseIfCovered();
    }
}

void ClockVisibility::remoteDesktopChanged()
{
    if (!state_.hideOnRDP)
        return;
    clock_.isRDPRunning = uses_.desktop.remoteDesktopRunning();
    state_.rdpRunning = clock_.isRDPRunning.load();
    lookAgain(false);
}

void checkRDP(Platform& platform, std::atomic<bool>& running, const std::function<void()>& turned, double period)
{
    diag(QStringLiteral("start RDP thread"));
    for (;;) {
        KillableThread::stopPoint();
        bool found = false;
        try {
            platform.visitProcessNames([&found](const std::string& name) {
                if (KillableThread::stopRequested())
                    return Visit::Stop;
                found = name == "mstsc.exe";
                return found ? Visit::Stop : Visit::Continue;
            });
            KillableThread::stopPoint();
            if (running.exchange(found) != found)
                turned();
        } catch (const std::exception& e) {
            // A process list that cannot be read (snapshot refused, /proc
            // unreadable) says nothing either way: the last answer stands
            // and the next look may succeed.
            KillableThread::stopPoint();
            diag(QString::fromUtf8(e.what()));
        }
        KillableThread::sleep(period);
    }
}

}  // namespace tarnwick
