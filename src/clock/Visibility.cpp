// SPDX-License-Identifier: MIT
#include "clock/Visibility.h"

#include "clock/Clock.h"
#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/Settings.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <exception>

namespace tarnwick {

namespace {

QString rectText(const Rect& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// Made by the first clock's rules, in the GUI thread; until then there is
// no clock to tell.
std::atomic<RemoteDesktopNotice*> remoteDesktopNotice{nullptr};

RemoteDesktopNotice& remoteDesktopNoticeOfGuiThread()
{
    static RemoteDesktopNotice notice;
    remoteDesktopNotice.store(&notice);
    return notice;
}

// From the remote-desktop worker: a signal, so that the clocks take the new
// answer over in the GUI thread with nothing made in this thread for them.
void tellClocksOfRemoteDesktop()
{
    if (RemoteDesktopNotice* notice = remoteDesktopNotice.load())
        emit notice->changed();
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

// The window notices of one platform, shared by the clocks that use it: one
// notice for all, a burst of changes (a window dragged for seconds brings
// dozens a second) answered once per `burst` at most, and only by the
// clocks that a changed window may concern.
class ClockVisibility::Hub : public QObject {
public:
    explicit Hub(Platform& platform) : platform_(platform)
    {
        burst_.setSingleShot(true);
        burst_.setInterval(burstMs);
        connect(&burst_, &QTimer::timeout, this, &Hub::answer);
        try {
            watch_ = platform_.watchWindowChanges([this](WindowHandle window) { changed(window); });
        } catch (const PlatformError& e) {
            // Without notices the clocks still decide at their start, on
            // the remote-desktop answer and on the cursor.
            diag(QString::fromUtf8(e.what()));
        }
    }

    // The hub that the other clocks of this platform use, or a new one.
    static std::shared_ptr<Hub> of(Platform& platform)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* other = qobject_cast<Clock*>(widget);
            if (other && other->visibility && &other->visibility->hub_->platform_ == &platform)
                return other->visibility->hub_;
        }
        return std::make_shared<Hub>(platform);
    }

    void add(ClockVisibility* clock) { clocks_.push_back(clock); }
    void remove(ClockVisibility* clock) { clocks_.removeAll(clock); }

private:
    // Long enough to take in the notices of one change together (a window
    // shown comes with its move and its activation), short enough to hide
    // a clock well within a frame or two of a full-screen window.
    static constexpr int burstMs = 30;
    // More windows than this in one burst: every clock looks again rather
    // than each window being asked for its rectangle.
    static constexpr int namedMax = 16;

    void changed(WindowHandle window)
    {
        if (window == 0 || named_.size() >= namedMax)
            anyWindow_ = true;
        else if (!named_.contains(window))
            named_.push_back(window);
        if (window == 0) {
            // Any window: nothing more to gather, and every clock looks
            // again anyway (the slow safety look, where no timer of its
            // own is worth a wake-up).
            burst_.stop();
            answer();
        } else if (!burst_.isActive()) {
            burst_.start();
        }
    }

    void answer()
    {
        // A scan that asks for process names waits on COM, which lets the
        // GUI thread's messages (and this timer) through meanwhile: a burst
        // that comes then is answered after this one.
        if (answering_) {
            burst_.start();
            return;
        }
        answering_ = true;
        answerBurst();
        answering_ = false;
    }

    void answerBurst()
    {
        std::vector<std::optional<QRect>> rects;
        if (!anyWindow_) {
            tellOfTaskbarWindows();
            for (const WindowHandle window : named_) {
                try {
                    const Rect r = platform_.windowRect(window);
                    rects.push_back(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
                } catch (const PlatformError&) {
                    rects.push_back(std::nullopt);  // gone
                }
            }
        }
        const bool any = anyWindow_;
        anyWindow_ = false;
        named_.clear();
        // A clock may go while another one's answer is applied.
        QVector<QPointer<ClockVisibility>> clocks;
        std::vector<Rect> screens;
        for (ClockVisibility* clock : clocks_) {
            if (any || std::any_of(rects.begin(), rects.end(),
                                   [&](const std::optional<QRect>& r) { return clock->concerns(r); })) {
                clocks.push_back(clock);
                screens.push_back(clock->clock_.fullScreenRect);
            }
        }
        if (clocks.isEmpty())
            return;
        // One walk of the windows for all of them: each look at a window
        // may be a round trip to a server (Wine's), however many clocks ask.
        std::optional<std::vector<CoveringWindow>> walk;
        try {
            walk = windowsCovering(platform_, screens);
        } catch (const std::exception&) {
            // A window that vanished mid-walk, a failed query: no full
            // screen this time, for any of them.
        }
        for (const QPointer<ClockVisibility>& clock : clocks) {
            if (clock)
                clock->windowsWalked(walk);
        }
    }

    // A taskbar made late is news for the clock set, which places the
    // clocks on the taskbars; any clock's signal reaches it. Told once per
    // taskbar window: one that is clicked or brought to the front changes
    // nothing the clocks are placed by.
    void tellOfTaskbarWindows()
    {
        bool newTaskbar = false;
        for (const WindowHandle window : named_) {
            if (!taskbarsTold_.contains(window) && platform_.isTaskbarWindow(window)) {
                taskbarsTold_.insert(window);
                newTaskbar = true;
            }
        }
        if (newTaskbar && !clocks_.isEmpty())
            emit clocks_.front()->clock_.taskbarWindowChanged();
    }

    Platform& platform_;
    std::unique_ptr<Platform::WindowChangeWatch> watch_;
    QSet<WindowHandle> taskbarsTold_;
    QTimer burst_;
    QVector<WindowHandle> named_;
    bool anyWindow_ = false;
    bool answering_ = false;
    QVector<ClockVisibility*> clocks_;
};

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
    connect(&remoteDesktopNoticeOfGuiThread(), &RemoteDesktopNotice::changed, this,
            &ClockVisibility::remoteDesktopChanged);
    if (state_.hideOnRDP)
        clock.isRDPRunning = uses_.remoteDesktopRunning.load();
    state_.rdpRunning = clock.isRDPRunning.load();

    // An auto-hidden taskbar comes out when the cursor touches the screen's
    // edge, which no system announces: the clock looks where the cursor is
    // every 0.1 s, and only while it follows such a taskbar.
    cursorPoll_.setInterval(100);
    connect(&cursorPoll_, &QTimer::timeout, this, [this] { lookAgain(false); });

    hub_ = Hub::of(uses_.platform);
    hub_->add(this);
    // The first decision, once the clock's construction is over.
    QTimer::singleShot(0, this, [this] { lookAgain(true); });
}

ClockVisibility::~ClockVisibility()
{
    hub_->remove(this);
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
        action = decideVisibility(state_, [this] { return getMousePos(uses_.platform); });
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
    clock_.isRDPRunning = uses_.remoteDesktopRunning.load();
    state_.rdpRunning = clock_.isRDPRunning.load();
    lookAgain(false);
}

void checkRDP(Platform& platform, std::atomic<bool>& running, double period)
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
                tellClocksOfRemoteDesktop();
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
