// SPDX-License-Identifier: MIT
#pragma once

// The system's notices of a change of monitors, as a window receives them.

#include <cstdint>
#include <string_view>

namespace tarnwick::win32 {

// The window a WM_DISPLAYCHANGE was sent to, when `message` is one handed
// to Qt's event filters as "windows_generic_MSG" (every message that
// reaches one of its windows); 0 otherwise.
std::uintptr_t displayChangeWindow(std::string_view eventType, const void* message);
// Posts WM_SETTINGCHANGE with SPI_SETWORKAREA to a window.
void postWorkAreaChange(std::uintptr_t window);

}  // namespace tarnwick::win32
