// SPDX-License-Identifier: MIT
#pragma once

// The system's notice that a window's monitor changed its scale.

#include <string_view>

namespace tarnwick::win32 {

// Whether `message` is a WM_DPICHANGED handed to Qt's event filters as
// "windows_generic_MSG".
bool isScaleChangeRequest(std::string_view eventType, const void* message);

}  // namespace tarnwick::win32
