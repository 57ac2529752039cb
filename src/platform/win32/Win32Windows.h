// SPDX-License-Identifier: MIT
#pragma once

// Top-level windows of the desktop: the walk and what the full-screen scan
// asks about each window.

#include "platform/Platform.h"

namespace tarnwick::win32 {

void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor);
bool isWindowVisible(WindowHandle window);
Rect windowRect(WindowHandle window);
std::string windowTitle(WindowHandle window);
std::uint32_t windowProcessId(WindowHandle window);

}  // namespace tarnwick::win32
