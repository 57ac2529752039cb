// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class Clock;
class DesktopState;
class Settings;

enum class VisibilityAction { Show, Hide, Keep };

// What one decision knows.
struct VisibilityState {
    bool fullScreen = false;        // the last scan found a full-screen window
    bool hideOnFullScreen = false;  // EnableHideOnFullScreen
    bool autoHide = false;          // the taskbar hides itself
    // The edge it slides in from, and its thickness in pixels while shown.
    Platform::TaskbarEdge taskbarEdge = Platform::TaskbarEdge::Bottom;
    int taskbarThickness = 48;
    bool disableHideWithTaskbar = false;
    bool rdpRunning = false;  // the clock's own copy
    bool hideOnRDP = false;   // EnableHideOnRDP
    QRect screen;             // captured at construction
};

// One decision, in order: full-screen window, auto-hidden taskbar
// (asks for the cursor only then), remote desktop, otherwise show. The
// auto-hidden taskbar is followed at its own edge: the clock shows while the
// cursor is on the screen's outermost row (or column) there, and hides once
// the cursor has reached the taskbar's inner edge or another monitor.
VisibilityAction decideVisibility(const VisibilityState& state, const std::function<QPoint()>& cursor);

// The cursor in desktop pixels.
QPoint getMousePos(Platform& platform);

// Whether a visible top-level window covers the clock's screen exactly.
// Windows the compositor keeps out of sight, the desktop's own and this
// program's never count. With `clockOnFirstMonitor` only windows of a named
// process other than "TextInputHost.exe" count. Any failure counts as no
// such window.
bool fullScreenWindowCoversClock(Platform& platform, const Clock& clock, bool clockOnFirstMonitor);

// A visible top-level window with exactly the rectangle of a screen.
struct CoveringWindow {
    WindowHandle window = 0;
    Rect rect;
};
// One walk of every top-level window for several clocks: the visible ones
// whose rectangle is one of `screens`, in the walk's order. Throws what the
// walk throws.
std::vector<CoveringWindow> windowsCovering(Platform& platform, const std::vector<Rect>& screens);
// fullScreenWindowCoversClock over the windows that one walk found; nothing found
// (a walk that failed) counts as no such window.
bool fullScreenWindowCoversClock(Platform& platform, const Clock& clock, bool clockOnFirstMonitor,
                                 const std::optional<std::vector<CoveringWindow>>& walk);

// What a clock's visibility rules use.
struct VisibilityUses {
    // The window walk and the questions about each window.
    Platform& platform;
    // The hiding flags, read as the rules start.
    const Settings& settings;
    // The window notices, the remote-desktop answer and its turns, the
    // cursor.
    DesktopState& desktop;
};

// What keeps one clock out of the way, decided again when something the
// rules depend on changes, and never otherwise: the windows (the desktop
// state's notices, a burst of them answered once and only by the clocks
// whose screen a changed window touches), the remote-desktop client
// (the desktop state tells every clock when its answer turns) and, only while an
// auto-hidden taskbar is followed, the cursor, which no system announces
// and so is looked at every 0.1 s. Lives in the GUI thread beside its
// clock, which it shows through `refresh` and hides through `hideSignal`
// when the answer turns, and raises when a window changed over it.
class ClockVisibility : public QObject {
    Q_OBJECT
public:
    ClockVisibility(Clock& clock, VisibilityUses uses);
    ~ClockVisibility() override;

    // The rules keep the clock hidden: nothing else may show it then.
    bool keepsHidden() const { return hidden_; }
    // Whether the cursor is being followed now.
    bool followsCursor() const { return cursorPoll_.isActive(); }

    // The windows may have changed (a full-screen scan, then a decision),
    // or only what the decision reads besides them.
    void lookAgain(bool windowsChanged);
    // Whether a change of a window now at `rect` (nothing: a window that
    // has gone) may change anything for this clock.
    bool concerns(const std::optional<QRect>& rect) const;
    // The remote-desktop answer turned: take it over and decide.
    void remoteDesktopChanged();
    // The windows changed, and one walk for every clock woken found these.
    void windowsWalked(const std::optional<std::vector<CoveringWindow>>& walk);
    // The clock's screen, which a full-screen window covers exactly.
    const Rect& fullScreenRect() const;

private:
    void decide(bool windowsChanged);
    void apply(VisibilityAction action, bool windowsChanged);

    Clock& clock_;
    VisibilityUses uses_;
    VisibilityState state_;
    bool onFirstMonitor_ = false;
    bool hidden_ = false;
    QTimer cursorPoll_;
};

// Every `period` seconds: whether a process named exactly "mstsc.exe" runs.
// A process list that cannot be read is one line, and the worker goes on.
// The answer goes into `running`; when it turns, `turned` is called (in this
// worker's thread), through which every clock hears of it in the GUI thread.
void checkRDP(Platform& platform, std::atomic<bool>& running, const std::function<void()>& turned, double period = 10);

}  // namespace tarnwick
