// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Taskbars.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace tarnwick::win32 {

namespace {

Rect toRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Every top-level window of the class. Explorer makes one primary taskbar,
// but a stand-in shell may keep a hidden window of the same class, and
// FindWindowW alone would stop at that one.
void appendWindowsOfClass(const wchar_t* className, std::vector<HWND>& windows)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExW(nullptr, window, className, nullptr))
        windows.push_back(window);
}

std::vector<HWND> taskbarWindows()
{
    std::vector<HWND> windows;
    appendWindowsOfClass(L"Shell_TrayWnd", windows);
    appendWindowsOfClass(L"Shell_SecondaryTrayWnd", windows);
    return windows;
}

}  // namespace

Platform::Taskbar taskbarAlong(const Rect& bar, const Rect& monitor, bool autoHide)
{
    using Edge = Platform::TaskbarEdge;
    Platform::Taskbar taskbar;
    taskbar.monitor = monitor;
    taskbar.autoHide = autoHide;
    const int width = bar.right - bar.left;
    const int height = bar.bottom - bar.top;
    // Twice the middles, to stay in whole numbers.
    if (width >= height) {
        taskbar.edge = bar.top + bar.bottom < monitor.top + monitor.bottom ? Edge::Top : Edge::Bottom;
        taskbar.thickness = height;
    } else {
        taskbar.edge = bar.left + bar.right < monitor.left + monitor.right ? Edge::Left : Edge::Right;
        taskbar.thickness = width;
    }
    return taskbar;
}

std::vector<Platform::Taskbar> listTaskbars()
{
    const std::vector<HWND> windows = taskbarWindows();
    if (windows.empty())
        return {};
    // One setting for all of them: the secondary taskbars hide when the
    // primary one does.
    APPBARDATA appBar{};
    appBar.cbSize = sizeof appBar;
    const bool autoHide = (SHAppBarMessage(ABM_GETSTATE, &appBar) & ABS_AUTOHIDE) != 0;

    std::vector<Platform::Taskbar> taskbars;
    for (const HWND window : windows) {
        RECT bar;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        // A bar gone meanwhile, or one the shell keeps hidden, is no taskbar
        // the user sees.
        if (!IsWindowVisible(window) || !GetWindowRect(window, &bar) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            continue;
        taskbars.push_back(taskbarAlong(toRect(bar), toRect(monitor.rcMonitor), autoHide));
    }
    return taskbars;
}

bool isTaskbarChange(std::string_view eventType, const void* message)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    // Broadcast to every top-level window when the shell (re)creates its
    // taskbar; the number is the same for every process of the session.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (taskbarCreated != 0 && msg.message == taskbarCreated)
        return true;
    if (msg.message != WM_SETTINGCHANGE)
        return false;
    if (msg.wParam == SPI_SETWORKAREA)
        return true;
    // The shell names the area that changed; "TraySettings" after a change
    // of the taskbar's own settings (size, edge, auto-hide).
    const auto* area = reinterpret_cast<const wchar_t*>(msg.lParam);
    return area && std::wcscmp(area, L"TraySettings") == 0;
}

}  // namespace tarnwick::win32
