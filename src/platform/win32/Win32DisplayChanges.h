// SPDX-License-Identifier: MIT
#pragma once

// The system's notices of a change of monitors, as a window receives them,
// and the monitor it counts as primary.

#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick::win32 {

// Whether `message` is a WM_DISPLAYCHANGE handed to Qt's event filters as
// "windows_generic_MSG" (every message that reaches one of its windows).
bool isDisplayChange(std::string_view eventType, const void* message);
// Sends WM_SETTINGCHANGE with SPI_SETWORKAREA to a window and returns once
// it has been handled.
void sendWorkAreaChange(std::uintptr_t window);
// The rectangle of the monitor flagged MONITORINFOF_PRIMARY; nothing when
// no monitor is (none attached, a locked session's desktop).
std::optional<Rect> primaryMonitorRect();

}  // namespace tarnwick::win32
