// SPDX-License-Identifier: MIT
#pragma once

// Windows 11 draws its taskbars' clocks in XAML content, which has no
// windows of its own to ask: only UI Automation tells where they are.

#include "platform/Platform.h"
#include "platform/win32/Win32Text.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick::win32 {

// For each window of `windows`, the rectangle (in desktop pixels) of the
// first element among its descendants whose automation id or class name is
// one of `names`, trying the names in their order; nothing for a window
// without one, or when UI Automation cannot be asked. The questions go from
// a worker thread in the multi-threaded apartment (a client that owns
// windows must not ask from their thread), and a shell that does not answer
// within a few seconds is given up on.
std::vector<std::optional<Rect>> findAutomationElements(const std::vector<HWND>& windows,
                                                        const std::vector<std::wstring>& names);

}  // namespace tarnwick::win32
