// SPDX-License-Identifier: MIT
#pragma once

// Top-level windows of the desktop: the walk, what the full-screen scan
// asks about each window, the notices of their changes, and whether the
// taskbar lies over a clock.

#include "platform/Platform.h"

namespace tarnwick::win32 {

void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor);
bool isWindowVisible(WindowHandle window);
Rect windowRect(WindowHandle window);
std::string windowTitle(WindowHandle window);
std::uint32_t windowProcessId(WindowHandle window);
// See Platform::visibleRectAmong: the rectangle is asked first.
std::optional<Rect> visibleRectAmong(WindowHandle window, const std::vector<Rect>& wanted);
// Out-of-context WinEvent hooks of the calling thread (which must pump
// messages: the GUI thread), installed while any watch is kept, and a slow
// safety look; see Platform::watchWindowChanges.
std::unique_ptr<Platform::WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed);
bool isWindowCloaked(WindowHandle window);
bool isDesktopWindow(WindowHandle window);
// Shell_TrayWnd or Shell_SecondaryTrayWnd.
bool isTaskbarWindow(WindowHandle window);
// Whether a visible taskbar (of any monitor) that overlaps the window lies
// above it in the z-order.
bool isTaskbarAbove(std::uintptr_t nativeWindow);

}  // namespace tarnwick::win32
