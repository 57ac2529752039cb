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

std::uintptr_t displayChangeWindow(std::string_view eventType, const void* message)
{
    // Qt also filters what its event dispatcher takes from the queue, as
    // "windows_dispatcher_MSG"; WM_DISPLAYCHANGE is sent, not posted, and
    // comes only as the generic kind, once per window.
    if (eventType != "windows_generic_MSG" || !message)
        return 0;
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_DISPLAYCHANGE ? reinterpret_cast<std::uintptr_t>(msg->hwnd) : 0;
}

void postWorkAreaChange(std::uintptr_t window)
{
    PostMessageW(reinterpret_cast<HWND>(window), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

}  // namespace tarnwick::win32
