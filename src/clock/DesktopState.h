// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QObject>
#include <QPoint>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

namespace tarnwick {

class ClockVisibility;

// What the desktop is doing, as the visibility rules of every clock see it:
// its windows, the remote-desktop client and the cursor. One for the clock
// set, in the GUI thread, handed to each clock's rules; a new kind of state
// (one more notice the rules follow) is added here, not threaded through
// every clock.
//
// The windows: one watch of the platform's notices for all clocks, kept
// while any clock's rules are there; a burst of changes (a window dragged
// for seconds brings dozens a second) answered once per `burstMs` at most,
// with one walk of the windows, and only by the clocks that a changed window
// may concern. A taskbar window that the shell makes late is told through
// `taskbarWindowChanged`.
class DesktopState : public QObject {
    Q_OBJECT
public:
    // `remoteDesktopRunning`: the remote-desktop worker's answer.
    DesktopState(Platform& platform, const std::atomic<bool>& remoteDesktopRunning);
    ~DesktopState() override;
    DesktopState(const DesktopState&) = delete;
    DesktopState& operator=(const DesktopState&) = delete;

    // A clock's rules join as they start and leave as they end.
    void add(ClockVisibility* rules);
    void remove(ClockVisibility* rules);

    // Whether the remote-desktop client runs, as its worker last found.
    bool remoteDesktopRunning() const { return remoteDesktopRunning_.load(); }
    // What a remote-desktop worker calls, in its own thread, when its answer
    // turned. It may be called after this object has gone (a retired worker
    // ends in its own time) and then reaches nothing.
    std::function<void()> remoteDesktopTeller() const;

    // The cursor in desktop pixels. Throws PlatformError when the system
    // has none to give.
    QPoint cursor();

signals:
    // The remote-desktop answer turned.
    void remoteDesktopChanged();
    // A window of the system's taskbars was made late; told once per
    // window (one clicked or brought to the front changes nothing the
    // clocks are placed by).
    void taskbarWindowChanged();

private:
    struct RemoteDesktopLink;

    void startWatching();
    void stopWatching();
    void changed(WindowHandle window);
    void answer();
    void answerBurst();
    void tellOfTaskbarWindows();

    Platform& platform_;
    const std::atomic<bool>& remoteDesktopRunning_;
    std::shared_ptr<RemoteDesktopLink> remoteDesktopLink_;
    std::unique_ptr<Platform::WindowChangeWatch> watch_;
    QSet<WindowHandle> taskbarsTold_;
    QTimer burst_;
    QVector<WindowHandle> named_;
    bool anyWindow_ = false;
    bool answering_ = false;
    QVector<ClockVisibility*> clocks_;
};

}  // namespace tarnwick
