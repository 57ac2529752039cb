// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QPoint>
#include <QRect>

#include <functional>

namespace tarnwick {

class SharedState;
class Clock;

enum class VisibilityAction { Show, Hide, Keep };

// What one step of a visibility loop knows.
struct VisibilityState {
    bool fullScreen = false;        // the cycle's scan found a full-screen window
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

// One step's decision, in order: full-screen window, auto-hidden taskbar
// (asks for the cursor only then), remote desktop, otherwise show. The
// auto-hidden taskbar is followed at its own edge: the clock shows while the
// cursor is on the screen's outermost row (or column) there, and hides once
// the cursor has reached the taskbar's inner edge.
VisibilityAction decideVisibility(const VisibilityState& state, const std::function<QPoint()>& cursor);

// The cursor in desktop pixels.
QPoint getMousePos(SharedState& app);

// Whether a visible top-level window covers the clock's screen exactly.
// Windows the compositor keeps out of sight, the desktop's own and this
// program's never count. With `clockOnFirstMon` only windows of a named
// process other than "TextInputHost.exe" count. Any failure counts as no
// such window.
bool theresFullScreenWin(Clock& clock, bool clockOnFirstMon);

// The visibility loop of a clock: a scan, then 2 steps of 0.1 s (15 with
// ForceClockOnFirstMonitor), each emitting refresh or hideSignal.
void visibilityLoop(Clock& clock);
// Copies the global remote-desktop state into the clock every second.
void copyRemoteDesktopState(Clock& clock);
// Every `period` seconds: whether a process named exactly "mstsc.exe" runs.
// A process list that cannot be read is one line, and the worker goes on.
void checkRDP(SharedState& app, double period = 10);

}  // namespace tarnwick
