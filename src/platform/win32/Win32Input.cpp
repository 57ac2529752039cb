// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Input.h"

#include "platform/win32/Win32ProcessSetup.h"
#include "platform/win32/Win32Text.h"

namespace tarnwick::win32 {

namespace {

// The first Windows 11 build. Win+N opens the notifications with the
// calendar there; on Windows 10 it does nothing, and Win+Alt+D opens the
// date and time.
constexpr unsigned long firstWindows11Build = 22000;

INPUT keyEvent(const KeyStroke& stroke)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = stroke.virtualKey;
    input.ki.dwFlags = stroke.release ? KEYEVENTF_KEYUP : 0;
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

std::vector<std::uint16_t> heldModifiers()
{
    std::vector<std::uint16_t> held;
    for (const int key : {VK_LCONTROL, VK_RCONTROL, VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU}) {
        if (GetAsyncKeyState(key) & 0x8000)
            held.push_back(static_cast<std::uint16_t>(key));
    }
    return held;
}

std::vector<KeyStroke> clockPanelKeyStrokes(unsigned long build, const std::vector<std::uint16_t>& held)
{
    // A Ctrl held for a Ctrl-click would otherwise make Win+Ctrl+N, which
    // opens the Narrator's settings. The keys are not pressed again: the
    // user lets go of them anyway, and a press sent now would stay down.
    std::vector<KeyStroke> strokes;
    for (const std::uint16_t key : held)
        strokes.push_back({key, true});
    const std::vector<std::uint16_t> combination = build >= firstWindows11Build
                                                       ? std::vector<std::uint16_t>{VK_LWIN, 'N'}
                                                       : std::vector<std::uint16_t>{VK_LWIN, VK_LMENU, 'D'};
    for (const std::uint16_t key : combination)
        strokes.push_back({key, false});
    for (auto key = combination.rbegin(); key != combination.rend(); ++key)
        strokes.push_back({*key, true});
    return strokes;
}

void sendClockPanelKeys()
{
    std::vector<INPUT> events;
    for (const KeyStroke& stroke : clockPanelKeyStrokes(windowsBuild().value_or(0), heldModifiers()))
        events.push_back(keyEvent(stroke));
    // One call, so nothing else typed can land between the events.
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height)
{
    // A null insert-after window is HWND_TOP: the top of the z-order. Without
    // SWP_NOACTIVATE the clock would take the keyboard from the application
    // the user is typing in.
    SetWindowPos(reinterpret_cast<HWND>(nativeWindow), nullptr, x, y, width, height, SWP_NOACTIVATE);
}

}  // namespace tarnwick::win32
