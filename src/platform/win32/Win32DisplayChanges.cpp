// SPDX-License-Identifier: MIT
#include "platform/win32/Win32DisplayChanges.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tarnwick::win32 {

bool isDisplayChange(std::string_view eventType, const void* message)
{
    // Qt also filters what its event dispatcher takes from the queue, as
    // "windows_dispatcher_MSG"; WM_DISPLAYCHANGE is sent, not posted, and
    // comes only as the generic kind, once per window.
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    return static_cast<const MSG*>(message)->message == WM_DISPLAYCHANGE;
}

void sendWorkAreaChange(std::uintptr_t window)
{
    // A window gone meanwhile makes this fail, and there is nothing to tell.
    SendMessageW(reinterpret_cast<HWND>(window), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

}  // namespace tarnwick::win32
