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

namespace {

BOOL CALLBACK notePrimary(HMONITOR monitor, HDC, LPRECT, LPARAM found)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info) || !(info.dwFlags & MONITORINFOF_PRIMARY))
        return TRUE;
    const RECT& r = info.rcMonitor;
    *reinterpret_cast<std::optional<Rect>*>(found) = Rect{r.left, r.top, r.right, r.bottom};
    return FALSE;
}

}  // namespace

std::optional<Rect> primaryMonitorRect()
{
    std::optional<Rect> found;
    EnumDisplayMonitors(nullptr, nullptr, notePrimary, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace tarnwick::win32
