// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Windows.h"

#include "platform/win32/Win32Text.h"

#include <dwmapi.h>

#include <exception>
#include <vector>

namespace tarnwick::win32 {

namespace {

HWND toHwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowHandle toHandle(HWND window)
{
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

// The registered class of a window; empty for one that has gone.
std::wstring className(HWND window)
{
    // Class names are at most 256 characters long.
    wchar_t name[257];
    const int length = GetClassNameW(window, name, 257);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

struct Walk {
    const std::function<Visit(WindowHandle)>* visitor = nullptr;
    bool stopped = false;
    std::exception_ptr failure;
};

// Called by Windows for each window. An exception must not unwind through
// the system's frames, so it is parked here, the walk ends, and it is thrown
// again once EnumWindows has returned.
BOOL CALLBACK visitOne(HWND window, LPARAM context)
{
    Walk& walk = *reinterpret_cast<Walk*>(context);
    try {
        if ((*walk.visitor)(toHandle(window)) == Visit::Stop) {
            walk.stopped = true;
            return FALSE;
        }
        return TRUE;
    } catch (...) {
        walk.failure = std::current_exception();
        walk.stopped = true;
        return FALSE;
    }
}

}  // namespace

void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor)
{
    Walk walk;
    walk.visitor = &visitor;
    SetLastError(ERROR_SUCCESS);
    const BOOL completed = EnumWindows(visitOne, reinterpret_cast<LPARAM>(&walk));
    if (walk.failure)
        std::rethrow_exception(walk.failure);
    if (!completed && !walk.stopped) {
        const DWORD error = GetLastError();
        if (error != ERROR_SUCCESS)
            throw PlatformError(systemErrorText(error));
    }
}

bool isWindowVisible(WindowHandle window)
{
    return IsWindowVisible(toHwnd(window)) != FALSE;
}

Rect windowRect(WindowHandle window)
{
    RECT rect{};
    if (!GetWindowRect(toHwnd(window), &rect))
        throw PlatformError(systemErrorText(GetLastError()));
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

std::string windowTitle(WindowHandle window)
{
    const HWND hwnd = toHwnd(window);
    // The title may change between the two calls; a short read is harmless.
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return toUtf8(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::uint32_t windowProcessId(WindowHandle window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(toHwnd(window), &pid);
    return pid;
}

bool isWindowCloaked(WindowHandle window)
{
    // Without the compositor (before Windows 8, or a system that lacks it)
    // the question fails, and nothing is cloaked.
    DWORD cloaked = 0;
    return SUCCEEDED(DwmGetWindowAttribute(toHwnd(window), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

bool isDesktopWindow(WindowHandle window)
{
    // "Progman" draws the wallpaper and the icons; Explorer puts "WorkerW"
    // windows behind or in front of it (the wallpaper slide show, Win+D).
    // Both are exactly as large as the primary monitor, or the desktop.
    const std::wstring name = className(toHwnd(window));
    return name == L"Progman" || name == L"WorkerW";
}

bool isTaskbarAbove(std::uintptr_t nativeWindow)
{
    const HWND clock = reinterpret_cast<HWND>(nativeWindow);
    RECT clockRect{};
    if (!GetWindowRect(clock, &clockRect))
        return false;
    // Only the windows above the clock: for a window on top of all others
    // that is the few others that stay on top, the taskbars among them.
    for (HWND above = GetWindow(clock, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT aboveRect{}, overlap{};
        if (!IsWindowVisible(above) || !GetWindowRect(above, &aboveRect) ||
            !IntersectRect(&overlap, &clockRect, &aboveRect))
            continue;
        const std::wstring name = className(above);
        if (name == L"Shell_TrayWnd" || name == L"Shell_SecondaryTrayWnd")
            return true;
    }
    return false;
}

}  // namespace tarnwick::win32
