// SPDX-License-Identifier: MIT
// The window walk and what the full-screen scan asks about each window,
// the placement of a window and whether a taskbar lies over it, against
// real windows of this process (those of the taskbar's and the desktop's
// classes made here, as Wine has no Explorer).
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <dwmapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace tarnwick;
using tarnwick::win32test::screenRect;
using tarnwick::win32test::TestWindow;

namespace {

Rect toRect(const RECT& r)
{
    return Rect{r.left, r.top, r.right, r.bottom};
}

struct SeenWindow {
    WindowHandle handle;
    bool visible;
    Rect rect;
    std::string title;
    std::uint32_t pid;
};

// What the full-screen scan does: every window, its visibility, rect,
// title and owner.
std::vector<SeenWindow> walkAll(Platform& platform)
{
    std::vector<SeenWindow> seen;
    platform.visitTopLevelWindows([&](WindowHandle window) {
        seen.push_back({window, platform.isWindowVisible(window), platform.windowRect(window),
                        platform.windowTitle(window), platform.windowProcessId(window)});
        return Visit::Continue;
    });
    return seen;
}

const SeenWindow* find(const std::vector<SeenWindow>& seen, WindowHandle handle)
{
    for (const SeenWindow& window : seen) {
        if (window.handle == handle)
            return &window;
    }
    return nullptr;
}

TEST(Windows, AWindowThatCoversTheScreenIsFoundWithItsRectTitleAndOwner)
{
    auto platform = makePlatform();
    const RECT screen = screenRect();
    const TestWindow full(L"Full screen \u00fcber alles", screen, true);
    const TestWindow hidden(L"Hidden cover", screen, false);
    const TestWindow small(L"Small", RECT{10, 20, 310, 220}, true);

    const auto seen = walkAll(*platform);
    const SeenWindow* fullSeen = find(seen, full.handle());
    ASSERT_NE(nullptr, fullSeen);
    EXPECT_TRUE(fullSeen->visible);
    EXPECT_EQ(toRect(screen), fullSeen->rect);
    EXPECT_EQ("Full screen \xc3\xbc"
              "ber alles",
              fullSeen->title);
    EXPECT_EQ(GetCurrentProcessId(), fullSeen->pid);

    const SeenWindow* smallSeen = find(seen, small.handle());
    ASSERT_NE(nullptr, smallSeen);
    EXPECT_EQ((Rect{10, 20, 310, 220}), smallSeen->rect);

    // The scan's own rule: visible and exactly the screen's rect.
    std::vector<WindowHandle> covering;
    for (const SeenWindow& window : seen) {
        if (window.visible && window.rect == toRect(screen) && window.pid == GetCurrentProcessId())
            covering.push_back(window.handle);
    }
    EXPECT_EQ(std::vector<WindowHandle>{full.handle()}, covering);
    const SeenWindow* hiddenSeen = find(seen, hidden.handle());
    ASSERT_NE(nullptr, hiddenSeen);
    EXPECT_FALSE(hiddenSeen->visible);
}

// The walk's question about each window: its rectangle when it is visible
// and one of those asked for, whichever order the layer asks in.
TEST(Windows, AVisibleWindowWithAWantedRectIsAnsweredWithIt)
{
    auto platform = makePlatform();
    const Rect screen = toRect(screenRect());
    const Rect part{10, 20, 310, 220};
    const Rect other{400, 30, 500, 130};
    struct Case {
        const wchar_t* title;
        Rect rect;
        bool visible;
        std::vector<Rect> wanted;
        bool answered;
    };
    const Case cases[] = {
        {L"covers the screen", screen, true, {screen}, true},
        {L"hidden over the screen", screen, false, {screen}, false},
        {L"one of several wanted", part, true, {screen, other, part}, true},
        {L"not among the wanted", part, true, {screen, other}, false},
        {L"one pixel short", Rect{10, 20, 310, 219}, true, {part}, false},
        {L"nothing wanted", screen, true, {}, false},
    };
    for (const Case& c : cases) {
        const TestWindow window(c.title, RECT{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}, c.visible);
        const std::optional<Rect> answer = platform->visibleRectAmong(window.handle(), c.wanted);
        ASSERT_EQ(c.answered, answer.has_value()) << win32::toUtf8(c.title);
        if (answer) {
            EXPECT_EQ(c.rect, *answer) << win32::toUtf8(c.title);
        }
    }
}

// A window that went is passed over as a hidden one, not a failed walk.
TEST(Windows, AWindowThatHasGoneIsNotAmongTheVisibleOnes)
{
    auto platform = makePlatform();
    const Rect screen = toRect(screenRect());
    TestWindow window(L"short-lived cover", screenRect(), true);
    const WindowHandle handle = window.handle();
    ASSERT_TRUE(platform->visibleRectAmong(handle, {screen}).has_value());
    window.destroy();
    EXPECT_FALSE(platform->visibleRectAmong(handle, {screen}).has_value());
}

TEST(Windows, TheVisitorCanStopTheWalk)
{
    auto platform = makePlatform();
    const TestWindow a(L"a", RECT{0, 0, 50, 50}, true);
    const TestWindow b(L"b", RECT{60, 0, 110, 50}, true);
    int visits = 0;
    platform->visitTopLevelWindows([&](WindowHandle) {
        ++visits;
        return Visit::Stop;
    });
    EXPECT_EQ(1, visits);
}

TEST(Windows, AnExceptionInTheVisitorEndsTheWalkAndReachesTheCaller)
{
    auto platform = makePlatform();
    const TestWindow a(L"a", RECT{0, 0, 50, 50}, true);
    const TestWindow b(L"b", RECT{60, 0, 110, 50}, true);
    int visits = 0;
    EXPECT_THROW(platform->visitTopLevelWindows([&](WindowHandle) -> Visit {
        ++visits;
        throw std::logic_error("from the visitor");
    }),
                 std::logic_error);
    EXPECT_EQ(1, visits);
}

TEST(Windows, AWindowThatHasGoneHasNoRect)
{
    auto platform = makePlatform();
    TestWindow window(L"short-lived", RECT{0, 0, 50, 50}, true);
    const WindowHandle handle = window.handle();
    ASSERT_NO_THROW(platform->windowRect(handle));
    window.destroy();
    EXPECT_THROW(platform->windowRect(handle), PlatformError);
    EXPECT_FALSE(platform->isWindowVisible(handle));
    EXPECT_EQ("", platform->windowTitle(handle));
    EXPECT_EQ(0u, platform->windowProcessId(handle));
}

TEST(Windows, SetWindowPosPlacesAndSizesTheWindow)
{
    auto platform = makePlatform();
    const TestWindow window(L"placed", RECT{0, 0, 100, 40}, true);
    struct Case {
        int x, y, width, height;
    };
    for (const Case& c : {Case{37, 41, 300, 200}, Case{500, 3, 96, 48}, Case{0, 0, 1, 1}}) {
        platform->setWindowPos(reinterpret_cast<std::uintptr_t>(window.hwnd()), c.x, c.y, c.width, c.height);
        RECT rect{};
        ASSERT_TRUE(GetWindowRect(window.hwnd(), &rect));
        EXPECT_EQ((Rect{c.x, c.y, c.x + c.width, c.y + c.height}), toRect(rect));
    }
}

TEST(Windows, SetWindowPosBringsTheWindowToTheTop)
{
    auto platform = makePlatform();
    const TestWindow below(L"below", RECT{0, 0, 100, 40}, true);
    const TestWindow above(L"above", RECT{0, 0, 100, 40}, true);
    ASSERT_EQ(above.hwnd(), GetWindow(below.hwnd(), GW_HWNDPREV));
    platform->setWindowPos(reinterpret_cast<std::uintptr_t>(below.hwnd()), 5, 5, 100, 40);
    EXPECT_EQ(below.hwnd(), GetWindow(above.hwnd(), GW_HWNDPREV));
}

TEST(Windows, SetWindowPosLeavesTheActiveWindowActive)
{
    auto platform = makePlatform();
    const TestWindow typing(L"typing", RECT{0, 0, 100, 40}, true);
    const TestWindow clock(L"clock", RECT{200, 0, 300, 40}, true);
    SetForegroundWindow(typing.hwnd());
    ASSERT_EQ(typing.hwnd(), GetForegroundWindow());
    platform->setWindowPos(reinterpret_cast<std::uintptr_t>(clock.hwnd()), 210, 5, 100, 40);
    EXPECT_EQ(typing.hwnd(), GetForegroundWindow());
    EXPECT_EQ(typing.hwnd(), GetActiveWindow());
}

// The wallpaper window and Explorer's windows beside it cover a monitor;
// they are known by their class.
TEST(Windows, TheDesktopsOwnWindowsAreKnownByTheirClass)
{
    auto platform = makePlatform();
    const RECT screen = screenRect();
    for (const wchar_t* name : {L"Progman", L"WorkerW", L"TarnwickTestWindow", L"Progman2"}) {
        const TestWindow window(L"desktop?", screen, true, name, 0);
        const bool desktop = std::wstring(name) == L"Progman" || std::wstring(name) == L"WorkerW";
        EXPECT_EQ(desktop, platform->isDesktopWindow(window.handle())) << win32::toUtf8(name);
    }
}

// Wine has no compositor: DwmGetWindowAttribute(DWMWA_CLOAKED) fails there
// (Windows 7 without the compositor too), and then nothing is cloaked.
TEST(Windows, WithoutACompositorNothingIsCloaked)
{
    auto platform = makePlatform();
    const TestWindow window(L"shown", RECT{0, 0, 50, 50}, true);
    DWORD cloaked = 0;
    const HRESULT asked = DwmGetWindowAttribute(window.hwnd(), DWMWA_CLOAKED, &cloaked, sizeof cloaked);
    std::printf("DwmGetWindowAttribute(DWMWA_CLOAKED) here: 0x%08lx, value %lu\n", static_cast<unsigned long>(asked),
                static_cast<unsigned long>(cloaked));
    EXPECT_EQ(SUCCEEDED(asked) && cloaked != 0, platform->isWindowCloaked(window.handle()));
    EXPECT_FALSE(platform->isWindowCloaked(window.handle()));
}

// Pumps this thread's messages (where the watch's calls come from) until
// `done` holds or `seconds` have passed.
bool pumpUntil(const std::function<bool()>& done, double seconds)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

// Wine tells a program of no change of other programs' windows, so the
// watch also looks again now and then on its own: every watch hears "any
// window" (0), and once the last watch is dropped, nothing comes.
TEST(Windows, WindowWatchesHearTheSafetyLook)
{
    auto platform = makePlatform();
    std::vector<WindowHandle> first, second;
    auto one = platform->watchWindowChanges([&first](WindowHandle window) { first.push_back(window); });
    auto two = platform->watchWindowChanges([&second](WindowHandle window) { second.push_back(window); });
    const auto heardAny = [](const std::vector<WindowHandle>& heard) {
        return std::find(heard.begin(), heard.end(), WindowHandle{0}) != heard.end();
    };
    ASSERT_TRUE(pumpUntil([&] { return heardAny(first) && heardAny(second); }, 15));
    one.reset();
    second.clear();
    ASSERT_TRUE(pumpUntil([&] { return heardAny(second); }, 15));
    const std::size_t firstHeard = first.size();
    two.reset();
    pumpUntil([] { return false; }, 5);
    EXPECT_EQ(first.size(), firstHeard);
}

// A clock on top of everything is raised again only when a taskbar that
// overlaps it has come above it.
TEST(Windows, OnlyATaskbarOverTheClockAsksForARaise)
{
    struct Case {
        const char* name;
        const wchar_t* className;
        RECT rect;
        bool visible;
        bool raise;
    };
    const RECT clockRect{1000, 700, 1150, 748};
    const RECT bar{0, 700, 1280, 748};
    const Case cases[] = {
        {"primary taskbar over it", L"Shell_TrayWnd", bar, true, true},
        {"secondary taskbar over it", L"Shell_SecondaryTrayWnd", bar, true, true},
        {"taskbar over one pixel of it", L"Shell_TrayWnd", RECT{1149, 747, 1300, 800}, true, true},
        {"taskbar above, but beside it", L"Shell_TrayWnd", RECT{0, 700, 1000, 748}, true, false},
        {"hidden taskbar", L"Shell_TrayWnd", bar, false, false},
        {"a window of another class", L"TarnwickTestWindow", bar, true, false},
    };
    auto platform = makePlatform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestWindow clock(L"clock", clockRect, true, L"TarnwickTestWindow", WS_EX_TOPMOST);
        const auto clockHandle = reinterpret_cast<std::uintptr_t>(clock.hwnd());
        EXPECT_FALSE(platform->shouldRaiseWindow(clockHandle));
        // Made after the clock, so above it, as a clicked taskbar comes.
        const TestWindow over(L"over", c.rect, c.visible, c.className, WS_EX_TOPMOST);
        ASSERT_EQ(over.hwnd(), GetWindow(clock.hwnd(), GW_HWNDPREV));
        EXPECT_EQ(c.raise, platform->shouldRaiseWindow(clockHandle));
        // Once the clock is back on top, nothing is over it.
        SetWindowPos(clock.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_FALSE(platform->shouldRaiseWindow(clockHandle));
    }
}

}  // namespace
