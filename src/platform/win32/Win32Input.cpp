// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Input.h"

#include "platform/win32/Win32Text.h"

#include <iterator>

namespace tarnwick::win32 {

namespace {

INPUT keyEvent(WORD virtualKey, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

Point cursorPos()
{
    // Fails where there is no desktop to ask (the lock screen, the secure
    // desktop of an elevation prompt). The origin would be a made-up answer
    // that hides a clock following an auto-hide taskbar: say it failed.
    POINT point{};
    if (!GetCursorPos(&point))
        throw PlatformError("cannot read the cursor position: " + systemErrorText(GetLastError()));
    return Point{point.x, point.y};
}

void sendWinN()
{
    // One call, so nothing else typed can land between the four events.
    INPUT events[] = {
        keyEvent(VK_LWIN, false),
        keyEvent('N', false),
        keyEvent('N', true),
        keyEvent(VK_LWIN, true),
    };
    SendInput(static_cast<UINT>(std::size(events)), events, sizeof(INPUT));
}

void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height)
{
    // A null insert-after window is HWND_TOP: the top of the z-order.
    SetWindowPos(reinterpret_cast<HWND>(nativeWindow), nullptr, x, y, width, height, 0);
}

}  // namespace tarnwick::win32
