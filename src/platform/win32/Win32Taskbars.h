// SPDX-License-Identifier: MIT
#pragma once

// The shell's taskbars: the primary monitor's and one per other monitor
// that shows one.

#include "platform/Platform.h"
#include "platform/win32/Win32SystemClock.h"

#include <string_view>
#include <vector>

namespace tarnwick::win32 {

// The shell's taskbar windows that are shown, the primary's first; empty
// when the shell runs none (no Explorer).
// Each with what the system draws at its far end, as `clockSettings` have
// Windows draw it.
std::vector<Platform::Taskbar> listTaskbars();
std::vector<Platform::Taskbar> listTaskbars(const SystemClockSettings& clockSettings);
// The bar with the window rectangle `bar` on `monitor`: a bar wider than
// tall lies along the top or bottom edge, the one its middle is nearer; a
// taller one along the left or right edge. An auto-hidden bar keeps its
// size while slid off the edge, so its thickness is its extent across.
Platform::Taskbar taskbarAlong(const Rect& bar, const Rect& monitor, bool autoHide);
// Whether a message of Qt's kind "windows_generic_MSG" says that a taskbar
// may have changed: "TaskbarCreated" (the shell started again), or
// WM_SETTINGCHANGE for the work area or the taskbar settings.
bool isTaskbarChange(std::string_view eventType, const void* message);

}  // namespace tarnwick::win32
