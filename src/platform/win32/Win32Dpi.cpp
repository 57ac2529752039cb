// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Win32Text.h"

namespace tarnwick::win32 {

bool isScaleChangeRequest(std::string_view eventType, const void* message)
{
    // WM_DPICHANGED is sent to the window, so it comes as the generic kind.
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    return static_cast<const MSG*>(message)->message == WM_DPICHANGED;
}

}  // namespace tarnwick::win32
