// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Taskbars.h"

#include "platform/win32/Win32Automation.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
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

struct ClassSearch {
    std::vector<const wchar_t*> classes;
    std::optional<Rect> found;
};

BOOL CALLBACK matchClass(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<ClassSearch*>(data);
    wchar_t name[64] = {};
    RECT rect;
    if (!GetClassNameW(window, name, 64) || !IsWindowVisible(window) || !GetWindowRect(window, &rect))
        return TRUE;
    for (const wchar_t* wanted : search.classes) {
        if (std::wcscmp(name, wanted) == 0) {
            search.found = toRect(rect);
            return FALSE;
        }
    }
    return TRUE;
}

// The rectangle of the first shown window of one of `classes` among the
// descendants of `parent`.
std::optional<Rect> shownDescendant(HWND parent, std::vector<const wchar_t*> classes)
{
    ClassSearch search{std::move(classes), std::nullopt};
    EnumChildWindows(parent, matchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Rect unite(const Rect& one, const Rect& other)
{
    return {std::min(one.left, other.left), std::min(one.top, other.top), std::max(one.right, other.right),
            std::max(one.bottom, other.bottom)};
}

bool isPrimary(HWND window)
{
    wchar_t name[32] = {};
    return GetClassNameW(window, name, 32) && std::wcscmp(name, L"Shell_TrayWnd") == 0;
}

// The primary taskbar's notification area, when it is shown.
HWND notificationAreaOf(HWND bar)
{
    const HWND area = isPrimary(bar) ? FindWindowExW(bar, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
    return area && IsWindowVisible(area) ? area : nullptr;
}

std::optional<Rect> rectOf(HWND window)
{
    RECT rect;
    if (!window || !GetWindowRect(window, &rect))
        return std::nullopt;
    return toRect(rect);
}

// Up to Windows 11's first builds every clock is a window of its own: the
// primary's in its notification area, a secondary's (where Windows gives
// it one) straight on the bar.
void findClockWindows(HWND window, Platform::Taskbar& taskbar)
{
    if (isPrimary(window)) {
        const HWND notificationArea = notificationAreaOf(window);
        taskbar.systemArea = rectOf(notificationArea);
        taskbar.systemClock = notificationArea && shownDescendant(notificationArea, {L"TrayClockWClass"});
        return;
    }
    taskbar.systemArea = shownDescendant(window, {L"ClockButton", L"TrayClockWClass"});
    taskbar.systemClock = taskbar.systemArea.has_value();
}

// Windows 11 draws every bar's clock in its XAML content, beside the bell
// of the notifications: UI Automation finds that button, the estimate
// stands in where it does not. The primary's notification area is still a
// window and holds its rectangle.
void placeDrawnClock(HWND window, const Rect& bar, const std::optional<Rect>& button, bool clockShown,
                     Platform::Taskbar& taskbar)
{
    taskbar.systemClock = clockShown;
    const std::optional<Rect> notificationArea = rectOf(notificationAreaOf(window));
    if (notificationArea)
        taskbar.systemArea = button ? unite(*notificationArea, *button) : *notificationArea;
    else if (button)
        taskbar.systemArea = button;
    else
        taskbar.systemArea = estimatedSystemClockArea(bar, taskbar, std::max(GetDpiForWindow(window), 96u), clockShown);
}

// An auto-hidden bar slid away takes what it draws along; the clocks are
// placed for the bar shown, so that is where its parts are told to be.
void moveToShownBar(const Rect& bar, Platform::Taskbar& taskbar)
{
    if (!taskbar.systemArea)
        return;
    using Edge = Platform::TaskbarEdge;
    const Rect& m = taskbar.monitor;
    int dx = 0, dy = 0;
    switch (taskbar.edge) {
    case Edge::Bottom:
        dy = m.bottom - taskbar.thickness - bar.top;
        break;
    case Edge::Top:
        dy = m.top - bar.top;
        break;
    case Edge::Left:
        dx = m.left - bar.left;
        break;
    case Edge::Right:
        dx = m.right - taskbar.thickness - bar.left;
        break;
    }
    Rect& a = *taskbar.systemArea;
    a = {a.left + dx, a.top + dy, a.right + dx, a.bottom + dy};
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
    return listTaskbars(readSystemClockSettings());
}

std::vector<Platform::Taskbar> listTaskbars(const SystemClockSettings& clockSettings)
{
    const std::vector<HWND> windows = taskbarWindows();
    if (windows.empty())
        return {};
    // One setting for all of them: the secondary taskbars hide when the
    // primary one does.
    APPBARDATA appBar{};
    appBar.cbSize = sizeof appBar;
    const bool autoHide = (SHAppBarMessage(ABM_GETSTATE, &appBar) & ABS_AUTOHIDE) != 0;

    const bool drawnClocks = drawsClockOnEveryTaskbar(clockSettings);
    // All bars in one go: each question to UI Automation starts a thread.
    const std::vector<std::optional<Rect>> buttons =
        drawnClocks ? findAutomationElements(windows, {L"NotificationCenterButton", L"SystemTray.DateTimeIconContent"})
                    : std::vector<std::optional<Rect>>(windows.size());
    std::vector<Platform::Taskbar> taskbars;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const HWND window = windows[i];
        RECT bar;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        // A bar gone meanwhile, or one the shell keeps hidden, is no taskbar
        // the user sees.
        if (!IsWindowVisible(window) || !GetWindowRect(window, &bar) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            continue;
        Platform::Taskbar taskbar = taskbarAlong(toRect(bar), toRect(monitor.rcMonitor), autoHide);
        if (drawnClocks)
            placeDrawnClock(window, toRect(bar), buttons[i], showsClockOnEveryTaskbar(clockSettings), taskbar);
        else
            findClockWindows(window, taskbar);
        moveToShownBar(toRect(bar), taskbar);
        taskbars.push_back(taskbar);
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
