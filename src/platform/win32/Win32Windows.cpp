// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Windows.h"

#include "platform/win32/Win32Text.h"

#include <dwmapi.h>

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#ifndef EVENT_OBJECT_CLOAKED
#define EVENT_OBJECT_CLOAKED 0x8017
#define EVENT_OBJECT_UNCLOAKED 0x8018
#endif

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

std::optional<Rect> visibleRectAmong(WindowHandle window, const std::vector<Rect>& wanted)
{
    // The rectangle first, the visibility only for a window that has a
    // wanted one: under Wine every question about another program's window
    // is a round trip to the Wine server, and the rectangle takes one where
    // the visibility takes two or three. Most windows are hidden helpers of
    // some program, or not as large as a monitor, and cost one question.
    const HWND hwnd = toHwnd(window);
    RECT r{};
    if (!GetWindowRect(hwnd, &r)) {
        const DWORD error = GetLastError();
        // Answered as when the visibility comes first: a window that has
        // gone, or is hidden, is passed over.
        if (!IsWindowVisible(hwnd))
            return std::nullopt;
        throw PlatformError(systemErrorText(error));
    }
    const Rect rect{r.left, r.top, r.right, r.bottom};
    if (std::find(wanted.begin(), wanted.end(), rect) == wanted.end() || !IsWindowVisible(hwnd))
        return std::nullopt;
    return rect;
}

namespace {

// The watches of the GUI thread and what serves them while there are any.
// A WinEvent procedure gets no context of its own, hence one set for the
// process; the system calls it only in the thread that set the hooks, from
// that thread's message loop.
struct WindowNotices {
    std::map<int, std::function<void(WindowHandle)>> watches;
    int nextWatch = 0;
    std::vector<HWINEVENTHOOK> hooks;
    UINT_PTR safetyTimer = 0;
};

WindowNotices& windowNotices()
{
    static WindowNotices notices;
    return notices;
}

void tellWatches(WindowHandle window)
{
    WindowNotices& notices = windowNotices();
    std::vector<int> ids;  // a watch may be dropped by another's call
    for (const auto& watch : notices.watches)
        ids.push_back(watch.first);
    for (const int id : ids) {
        const auto watch = notices.watches.find(id);
        if (watch != notices.watches.end())
            watch->second(window);
    }
}

// Nothing may unwind through the system's frames.
void tellWatchesQuietly(WindowHandle window)
{
    try {
        tellWatches(window);
    } catch (...) {
    }
}

void CALLBACK windowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    // The window itself, not its caret, cursor or scroll bars; and a
    // top-level one: controls come and go inside their window all the time.
    // A destroyed window has no parent left to ask about.
    if (!window || object != OBJID_WINDOW || child != CHILDID_SELF)
        return;
    if (event != EVENT_OBJECT_DESTROY && GetAncestor(window, GA_PARENT) != GetDesktopWindow())
        return;
    tellWatchesQuietly(toHandle(window));
}

void CALLBACK safetyLook(HWND, UINT, UINT_PTR, DWORD)
{
    tellWatchesQuietly(0);
}

// Windows raises these for every program's windows. The system drops
// out-of-context notices that its queue has no room for, and Wine raises
// none of them for other programs' windows (only their creation, and what
// a program announces itself), so now and then the watches also hear
// "any window". That look costs, under Wine, two round trips to the Wine
// server per window of another program (the walk's own check that the
// window still exists, then its rectangle) and about ten more for waking
// the GUI thread at all: some thirty on a bare desktop. Every 6 s that is
// about five wake-ups a second, beside what the minute's new text costs;
// a window that tells of nothing is found within that time.
constexpr UINT safetyLookMs = 6000;

void startNotices(WindowNotices& notices)
{
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    // Narrow ranges: between them lie events that fire all the time (names
    // and values of controls changing).
    const std::pair<DWORD, DWORD> ranges[] = {
        {EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND},
        {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND},
        {EVENT_OBJECT_CREATE, EVENT_OBJECT_REORDER},  // create, destroy, show, hide, restack
        {EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE},
        {EVENT_OBJECT_CLOAKED, EVENT_OBJECT_UNCLOAKED},
    };
    for (const auto& [first, last] : ranges) {
        const HWINEVENTHOOK hook = SetWinEventHook(first, last, nullptr, windowEvent, 0, 0, flags);
        if (!hook) {
            const DWORD error = GetLastError();
            for (const HWINEVENTHOOK set : notices.hooks)
                UnhookWinEvent(set);
            notices.hooks.clear();
            throw PlatformError(systemErrorText(error));
        }
        notices.hooks.push_back(hook);
    }
    notices.safetyTimer = SetTimer(nullptr, 0, safetyLookMs, safetyLook);
}

void stopNotices(WindowNotices& notices)
{
    for (const HWINEVENTHOOK hook : notices.hooks)
        UnhookWinEvent(hook);
    notices.hooks.clear();
    if (notices.safetyTimer)
        KillTimer(nullptr, notices.safetyTimer);
    notices.safetyTimer = 0;
}

class Win32WindowChangeWatch : public Platform::WindowChangeWatch {
public:
    explicit Win32WindowChangeWatch(int id) : id_(id) {}
    ~Win32WindowChangeWatch() override
    {
        WindowNotices& notices = windowNotices();
        notices.watches.erase(id_);
        if (notices.watches.empty())
            stopNotices(notices);
    }

private:
    int id_;
};

}  // namespace

std::unique_ptr<Platform::WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed)
{
    WindowNotices& notices = windowNotices();
    if (notices.watches.empty())
        startNotices(notices);
    const int id = notices.nextWatch++;
    notices.watches[id] = std::move(changed);
    return std::make_unique<Win32WindowChangeWatch>(id);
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

bool isTaskbarWindow(WindowHandle window)
{
    const std::wstring name = className(toHwnd(window));
    return name == L"Shell_TrayWnd" || name == L"Shell_SecondaryTrayWnd";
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
