// SPDX-License-Identifier: MIT
#include "clock/DesktopState.h"

#include "clock/Visibility.h"
#include "core/Diagnostics.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>

namespace tarnwick {

namespace {

// Long enough to take in the notices of one change together (a window
// shown comes with its move and its activation), short enough to hide a
// clock well within a frame or two of a full-screen window.
constexpr int burstMs = 30;
// More windows than this in one burst: every clock looks again rather than
// each window being asked for its rectangle.
constexpr int namedMax = 16;

}  // namespace

// Shared by the desktop state and the remote-desktop workers told of it. The
// state cuts the link as it goes, under the lock, so that a worker never
// emits from a state that has gone; a notice already queued goes with the
// receivers' connections.
struct DesktopState::RemoteDesktopLink {
    std::mutex mutex;
    DesktopState* state = nullptr;

    void tell()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The clocks' rules live in the GUI thread: the signal reaches them
        // as a queued call, made by Qt, with nothing of this thread in it.
        if (state)
            emit state->remoteDesktopChanged();
    }
};

DesktopState::DesktopState(Platform& platform, const std::atomic<bool>& remoteDesktopRunning)
    : platform_(platform), remoteDesktopRunning_(remoteDesktopRunning),
      remoteDesktopLink_(std::make_shared<RemoteDesktopLink>())
{
    remoteDesktopLink_->state = this;
    burst_.setSingleShot(true);
    burst_.setInterval(burstMs);
    connect(&burst_, &QTimer::timeout, this, &DesktopState::answer);
}

DesktopState::~DesktopState()
{
    const std::lock_guard<std::mutex> lock(remoteDesktopLink_->mutex);
    remoteDesktopLink_->state = nullptr;
}

std::function<void()> DesktopState::remoteDesktopTeller() const
{
    return [link = remoteDesktopLink_] { link->tell(); };
}

QPoint DesktopState::cursor()
{
    return getMousePos(platform_);
}

void DesktopState::add(ClockVisibility* rules)
{
    if (clocks_.isEmpty())
        startWatching();
    clocks_.push_back(rules);
}

void DesktopState::remove(ClockVisibility* rules)
{
    clocks_.removeAll(rules);
    // Not from inside an answer, which may have come from the watch's own
    // call: the answer's end stops it then.
    if (clocks_.isEmpty() && !answering_)
        stopWatching();
}

void DesktopState::startWatching()
{
    try {
        watch_ = platform_.watchWindowChanges([this](WindowHandle window) { changed(window); });
    } catch (const PlatformError& e) {
        // Without notices the clocks still decide at their start, on the
        // remote-desktop answer and on the cursor.
        diag(QString::fromUtf8(e.what()));
    }
}

// With no clock left nothing is told, and the next clocks start afresh.
void DesktopState::stopWatching()
{
    watch_.reset();
    burst_.stop();
    named_.clear();
    anyWindow_ = false;
    taskbarsTold_.clear();
}

void DesktopState::changed(WindowHandle window)
{
    if (window == 0 || named_.size() >= namedMax)
        anyWindow_ = true;
    else if (!named_.contains(window))
        named_.push_back(window);
    if (window == 0) {
        // Any window: nothing more to gather, and every clock looks again
        // anyway (the slow safety look, where no timer of its own is worth
        // a wake-up).
        burst_.stop();
        answer();
    } else if (!burst_.isActive()) {
        burst_.start();
    }
}

void DesktopState::answer()
{
    // A scan that asks for process names waits on COM, which lets the GUI
    // thread's messages (and this timer) through meanwhile: a burst that
    // comes then is answered after this one.
    if (answering_) {
        burst_.start();
        return;
    }
    answering_ = true;
    answerBurst();
    answering_ = false;
    if (clocks_.isEmpty() && watch_)
        QTimer::singleShot(0, this, [this] {
            if (clocks_.isEmpty())
                stopWatching();
        });
}

void DesktopState::answerBurst()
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
            screens.push_back(clock->fullScreenRect());
        }
    }
    if (clocks.isEmpty())
        return;
    // One walk of the windows for all of them: each look at a window may be
    // a round trip to a server (Wine's), however many clocks ask.
    std::optional<std::vector<CoveringWindow>> walk;
    try {
        walk = windowsCovering(platform_, screens);
    } catch (const std::exception&) {
        // A window that vanished mid-walk, a failed query: no full screen
        // this time, for any of them.
    }
    for (const QPointer<ClockVisibility>& clock : clocks) {
        if (clock)
            clock->windowsWalked(walk);
    }
}

// A taskbar made late is news for the clock set, which places the clocks
// on the taskbars.
void DesktopState::tellOfTaskbarWindows()
{
    bool newTaskbar = false;
    for (const WindowHandle window : named_) {
        if (!taskbarsTold_.contains(window) && platform_.isTaskbarWindow(window)) {
            taskbarsTold_.insert(window);
            newTaskbar = true;
        }
    }
    if (newTaskbar && !clocks_.isEmpty())
        emit taskbarWindowChanged();
}

}  // namespace tarnwick
