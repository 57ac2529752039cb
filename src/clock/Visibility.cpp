// SPDX-License-Identifier: MIT
#include "clock/Visibility.h"

#include "clock/Clock.h"
#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/SharedState.h"

#include <QCoreApplication>

#include <exception>

namespace tarnwick {

namespace {

QString rectText(const Rect& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

void emitFor(Clock& clock, VisibilityAction action)
{
    if (action == VisibilityAction::Keep)
        return;
    KillableThread::stopPoint();
    if (action == VisibilityAction::Show)
        emit clock.refresh();
    else
        emit clock.hideSignal();
}

}  // namespace

VisibilityAction decideVisibility(const VisibilityState& s, const std::function<QPoint()>& cursor)
{
    if (s.fullScreen && s.hideOnFullScreen)
        return VisibilityAction::Hide;
    if (s.autoHide && !s.disableHideWithTaskbar) {
        const QPoint c = cursor();
        const QRect& r = s.screen;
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

QPoint getMousePos(SharedState& app)
{
    KillableThread::stopPoint();
    const Point p = app.platform().cursorPos();
    return {p.x, p.y};
}

bool theresFullScreenWin(Clock& clock, bool clockOnFirstMon)
{
    Platform& platform = clock.app.platform();
    const Rect wanted = clock.fullScreenRect;
    const auto ownPid = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
    bool fullscreen = false;
    try {
        KillableThread::stopPoint();
        platform.visitTopLevelWindows([&](WindowHandle window) {
            // Never throw through the system's enumeration: stop it instead.
            if (KillableThread::stopRequested())
                return Visit::Stop;
            if (!platform.isWindowVisible(window) || platform.windowRect(window) != wanted)
                return Visit::Continue;
            // What the user does not see, or is not watching: a window on
            // another virtual desktop, the desktop's wallpaper window (as
            // large as the primary monitor), our own windows.
            const std::uint32_t pid = platform.windowProcessId(window);
            if (pid == ownPid || platform.isDesktopWindow(window) || platform.isWindowCloaked(window))
                return Visit::Continue;
            const QString line = QStringLiteral("%1 %2 %3 %4")
                                     .arg(window)
                                     .arg(QString::fromStdString(platform.windowTitle(window)))
                                     .arg(rectText(wanted))
                                     .arg(rectText(platform.windowRect(window)));
            if (!clockOnFirstMon) {
                diag(line);
                fullscreen = true;
                return Visit::Continue;
            }
            // A window whose process has ended (no name) does not count.
            const std::string name = platform.processName(pid);
            if (!name.empty() && name != "TextInputHost.exe") {
                fullscreen = true;
                diag(line);
            }
            return Visit::Continue;
        });
    } catch (const std::exception&) {
        // A window that vanished mid-scan, a failed query: no full screen
        // this cycle.
        return false;
    }
    KillableThread::stopPoint();
    return fullscreen;
}

void visibilityLoop(Clock& clock)
{
    Settings& settings = clock.app.settings();
    VisibilityState state;
    state.hideOnFullScreen = settings.getSettings(QStringLiteral("EnableHideOnFullScreen"));
    state.disableHideWithTaskbar = settings.getSettings(QStringLiteral("DisableHideWithTaskbar"));
    state.hideOnRDP = settings.getSettings(QStringLiteral("EnableHideOnRDP"));
    const bool clockOnFirstMon = settings.getSettings(QStringLiteral("ForceClockOnFirstMonitor"));
    state.autoHide = clock.autoHide;
    state.taskbarEdge = clock.taskbarEdge;
    state.taskbarThickness = clock.taskbarThickness;
    state.screen = clock.screenRect;
    const int INTLOOPTIME = clockOnFirstMon ? 15 : 2;
    const auto cursor = [&clock] { return getMousePos(clock.app); };
    const auto decide = [&] {
        try {
            return decideVisibility(state, cursor);
        } catch (const PlatformError& e) {
            // No cursor to be had: leave the clock as it is for this step.
            diag(QString::fromUtf8(e.what()));
            return VisibilityAction::Keep;
        }
    };

    for (;;) {
        state.fullScreen = theresFullScreenWin(clock, clockOnFirstMon);
        for (int i = 0; i < INTLOOPTIME; ++i) {
            state.rdpRunning = clock.isRDPRunning.load();
            emitFor(clock, decide());
            KillableThread::sleep(0.1);
        }
    }
}

void copyRemoteDesktopState(Clock& clock)
{
    for (;;) {
        KillableThread::stopPoint();
        clock.isRDPRunning = clock.app.isRDPRunning.load();
        KillableThread::sleep(1);
    }
}

void checkRDP(SharedState& app, double period)
{
    diag(QStringLiteral("start RDP thread"));
    for (;;) {
        KillableThread::stopPoint();
        bool found = false;
        try {
            app.platform().visitProcessNames([&found](const std::string& name) {
                if (KillableThread::stopRequested())
                    return Visit::Stop;
                found = name == "mstsc.exe";
                return found ? Visit::Stop : Visit::Continue;
            });
            KillableThread::stopPoint();
            app.isRDPRunning.store(found);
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
