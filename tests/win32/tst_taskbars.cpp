// SPDX-License-Identifier: MIT
// The shell's taskbars: the edge and thickness read from a bar's
// rectangle, the windows of the taskbars' classes found on the desktop,
// and which messages say that they changed.
#include "platform/win32/Win32Automation.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Taskbars.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tarnwick;
using Edge = Platform::TaskbarEdge;

namespace {

// A shown (or hidden) window of one of the shell's taskbar classes.
class BarWindow {
public:
    BarWindow(const wchar_t* className, const RECT& r, bool visible)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);  // fails harmlessly when already there
        hwnd_ =
            CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP | (visible ? WS_VISIBLE : 0), r.left, r.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~BarWindow() { DestroyWindow(hwnd_); }
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// A window inside a bar, as Explorer's notification area and clocks are;
// `r` in the bar's own coordinates.
class PartWindow {
public:
    PartWindow(HWND parent, const wchar_t* className, const RECT& r, bool visible)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
        hwnd_ =
            CreateWindowExW(0, className, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~PartWindow() { DestroyWindow(hwnd_); }
    PartWindow(const PartWindow&) = delete;
    PartWindow& operator=(const PartWindow&) = delete;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

MSG message(UINT id, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.message = id;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

}  // namespace

TEST(Taskbars, edgeAndThicknessFromTheBarsRectangle)
{
    const Rect monitor{1920, 0, 3840, 1080};
    struct Case {
        Rect bar;
        Edge edge;
        int thickness;
    };
    const std::vector<Case> cases{
        {{1920, 1040, 3840, 1080}, Edge::Bottom, 40},
        {{1920, 0, 3840, 30}, Edge::Top, 30},
        {{1920, 0, 1982, 1080}, Edge::Left, 62},
        {{3780, 0, 3840, 1080}, Edge::Right, 60},
        // Hidden by auto-hide: slid off the edge but for 2 pixels.
        {{1920, 1078, 3840, 1118}, Edge::Bottom, 40},
        {{1920, -46, 3840, 2}, Edge::Top, 48},
        {{1860, 0, 1922, 1080}, Edge::Left, 62},
        // A square bar (a tiny monitor) lies along the top or bottom.
        {{1920, 1000, 2000, 1080}, Edge::Bottom, 80},
    };
    for (const Case& c : cases) {
        const Platform::Taskbar bar = win32::taskbarAlong(c.bar, monitor, true);
        EXPECT_EQ(bar.edge, c.edge) << c.bar.left << "," << c.bar.top;
        EXPECT_EQ(bar.thickness, c.thickness) << c.bar.left << "," << c.bar.top;
        EXPECT_TRUE(bar.monitor == monitor);
        EXPECT_TRUE(bar.autoHide);
    }
}

// Under Wine there is no Explorer, so the only taskbars are the test's own.
TEST(Taskbars, theShownWindowsOfTheTaskbarClassesPrimaryFirst)
{
    win32::Win32Platform platform;
    ASSERT_TRUE(platform.taskbars().empty());
    const RECT screen = win32test::screenRect();
    const Rect monitor{screen.left, screen.top, screen.right, screen.bottom};
    {
        // Made before the primary one: the primary still comes first.
        BarWindow secondary(L"Shell_SecondaryTrayWnd", RECT{screen.right - 60, 0, screen.right, screen.bottom}, true);
        BarWindow hidden(L"Shell_SecondaryTrayWnd", RECT{0, 0, screen.right, 30}, false);
        BarWindow primary(L"Shell_TrayWnd", RECT{0, screen.bottom - 40, screen.right, screen.bottom}, true);
        ASSERT_TRUE(secondary.hwnd() && hidden.hwnd() && primary.hwnd());
        const std::vector<Platform::Taskbar> bars = platform.taskbars();
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].edge, Edge::Bottom);
        EXPECT_EQ(bars[0].thickness, 40);
        EXPECT_EQ(bars[1].edge, Edge::Right);
        EXPECT_EQ(bars[1].thickness, 60);
        for (const Platform::Taskbar& bar : bars) {
            EXPECT_TRUE(bar.monitor == monitor);
            // Wine's shell answers the auto-hide question for every bar alike.
            EXPECT_EQ(bar.autoHide, bars[0].autoHide);
        }
    }
    EXPECT_TRUE(platform.taskbars().empty());
}

TEST(Taskbars, whichMessagesAreTaskbarChanges)
{
    win32::Win32Platform platform;
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    const wchar_t traySettings[] = L"TraySettings";
    const wchar_t colours[] = L"ImmersiveColorSet";
    const MSG created = message(taskbarCreated, 0, 0);
    const MSG workArea = message(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    const MSG tray = message(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(traySettings));
    const MSG theme = message(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(colours));
    const MSG bare = message(WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
    const MSG display = message(WM_DISPLAYCHANGE, 32, 0);
    EXPECT_TRUE(platform.isTaskbarChange("windows_generic_MSG", &created));
    EXPECT_TRUE(platform.isTaskbarChange("windows_generic_MSG", &workArea));
    EXPECT_TRUE(platform.isTaskbarChange("windows_generic_MSG", &tray));
    EXPECT_FALSE(platform.isTaskbarChange("windows_generic_MSG", &theme));
    EXPECT_FALSE(platform.isTaskbarChange("windows_generic_MSG", &bare));
    EXPECT_FALSE(platform.isTaskbarChange("windows_generic_MSG", &display));
    // Posted messages come by a second time through the dispatcher.
    EXPECT_FALSE(platform.isTaskbarChange("windows_dispatcher_MSG", &created));
    EXPECT_FALSE(platform.isTaskbarChange("windows_generic_MSG", nullptr));
}

// What the system draws at each bar's far end, on a desk of one primary bar
// (with its notification area and, inside it, its clock window) and two
// secondary bars, one with a clock window of its own as Windows 10 gives
// them, one without.
TEST(Taskbars, whatTheSystemDrawsAtTheFarEndPerBuildSwitchAndPolicy)
{
    const RECT screen = win32test::screenRect();
    const int w = screen.right;
    const int h = screen.bottom;
    BarWindow primary(L"Shell_TrayWnd", RECT{0, h - 40, w, h}, true);
    PartWindow notificationArea(primary.hwnd(), L"TrayNotifyWnd", RECT{w - 300, 0, w, 40}, true);
    PartWindow primaryClock(notificationArea.hwnd(), L"TrayClockWClass", RECT{220, 0, 290, 40}, true);
    BarWindow withClock(L"Shell_SecondaryTrayWnd", RECT{0, 0, w, 30}, true);
    PartWindow secondaryClock(withClock.hwnd(), L"ClockButton", RECT{w - 80, 0, w, 30}, true);
    BarWindow withoutClock(L"Shell_SecondaryTrayWnd", RECT{w - 62, 0, w, h}, true);
    ASSERT_TRUE(notificationArea.hwnd() && primaryClock.hwnd() && secondaryClock.hwnd() && withoutClock.hwnd());
    const Rect notificationRect{w - 300, h - 40, w, h};
    const Rect secondaryClockRect{w - 80, 0, w, 30};

    // Where no UI Automation answers (as under Wine), the estimate for the
    // bar as the platform measures it.
    const auto estimate = [&](HWND bar, const Rect& r, bool shown) {
        const Rect monitor{screen.left, screen.top, screen.right, screen.bottom};
        return win32::estimatedSystemClockArea(r, win32::taskbarAlong(r, monitor, false),
                                               std::max(GetDpiForWindow(bar), 96u), shown);
    };
    struct Case {
        win32::SystemClockSettings settings;
        // Primary, secondary with a clock window, secondary without.
        std::vector<bool> clocks;
        std::vector<std::optional<Rect>> areas;
    };
    const Rect topBar{0, 0, w, 30};
    const Rect sideBar{w - 62, 0, w, h};
    const auto windows10 = [&](std::optional<std::uint32_t> userSwitch) {
        return Case{{19045, 3803, userSwitch, false},
                    {true, true, false},
                    {notificationRect, secondaryClockRect, std::nullopt}};
    };
    const auto windows11 = [&](win32::SystemClockSettings settings, bool shown) {
        return Case{settings,
                    {shown, shown, shown},
                    {notificationRect, estimate(withClock.hwnd(), topBar, shown),
                     estimate(withoutClock.hwnd(), sideBar, shown)}};
    };
    const std::vector<Case> cases{
        windows10(std::nullopt),
        windows10(0u),  // Windows 10 has no such switch: its windows tell
        {{22000, 525, std::nullopt, false}, {true, true, false}, {notificationRect, secondaryClockRect, std::nullopt}},
        windows11({22000, 526, std::nullopt, false}, true),
        windows11({22631, 4460, 1u, false}, true),
        windows11({22631, 4460, 0u, false}, false),
        windows11({22631, 4460, std::nullopt, true}, false),
    };
    for (const Case& c : cases) {
        const std::vector<Platform::Taskbar> bars = win32::listTaskbars(c.settings);
        ASSERT_EQ(bars.size(), 3u);
        for (const Platform::Taskbar& bar : bars) {
            // The bars by their edges: primary, with its own clock, without.
            const std::size_t i = bar.edge == Edge::Bottom ? 0 : bar.edge == Edge::Top ? 1 : 2;
            const std::string label = std::to_string(c.settings.build) + "." + std::to_string(c.settings.revision) +
                                      " switch " + std::to_string(c.settings.userSwitch.value_or(99)) +
                                      (c.settings.hiddenByPolicy ? " policy" : "") + ", bar " + std::to_string(i);
            EXPECT_EQ(bar.systemClock, c.clocks[i]) << label;
            ASSERT_EQ(bar.systemArea.has_value(), c.areas[i].has_value()) << label;
            if (c.areas[i])
                EXPECT_TRUE(*bar.systemArea == *c.areas[i])
                    << label << ": " << bar.systemArea->left << "," << bar.systemArea->top << " "
                    << bar.systemArea->right << "," << bar.systemArea->bottom;
        }
    }

    // A clock window hidden by its taskbar is no clock; the notification
    // area stays what the primary bar draws at its end.
    ShowWindow(primaryClock.hwnd(), SW_HIDE);
    ShowWindow(secondaryClock.hwnd(), SW_HIDE);
    for (const Platform::Taskbar& bar : win32::listTaskbars(windows10(std::nullopt).settings)) {
        EXPECT_FALSE(bar.systemClock);
        EXPECT_EQ(bar.systemArea.has_value(), bar.edge == Edge::Bottom);
        if (bar.edge == Edge::Bottom)
            EXPECT_TRUE(bar.systemArea == notificationRect);
    }
}

// Windows 11's clock button is found by its class name (or automation id)
// among the bar's descendants, where the system's UI Automation client can
// be made at all (Wine 8 has none).
TEST(Taskbars, uiAutomationFindsTheClockButtonByItsName)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUnknown* client = nullptr;
    const CLSID automationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
    const HRESULT made = CoCreateInstance(automationClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                          reinterpret_cast<void**>(&client));
    if (client)
        client->Release();
    CoUninitialize();
    const RECT screen = win32test::screenRect();
    BarWindow bar(L"Shell_SecondaryTrayWnd", RECT{0, screen.bottom - 48, 800, screen.bottom}, true);
    BarWindow other(L"Shell_SecondaryTrayWnd", RECT{0, 0, 800, 48}, true);
    PartWindow button(bar.hwnd(), L"NotificationCenterButton", RECT{660, 0, 790, 48}, true);
    const std::vector<std::optional<Rect>> found =
        win32::findAutomationElements({bar.hwnd(), other.hwnd()}, {L"NotificationCenterButton"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FALSE(found[1].has_value());
    if (FAILED(made)) {
        EXPECT_FALSE(found[0].has_value());
        GTEST_SKIP() << "no UI Automation client here (0x" << std::hex << made << ")";
    }
    ASSERT_TRUE(found[0].has_value());
    EXPECT_TRUE((*found[0] == Rect{660, screen.bottom - 48, 790, screen.bottom}));
}

// A bar that hides itself, slid off the bottom edge but for 2 pixels: what
// it draws is told where it is once the bar is shown, as the clocks are
// placed for the bar shown.
TEST(Taskbars, theSystemsClockOfASlidAwayBarIsWhereTheBarIsShown)
{
    const RECT screen = win32test::screenRect();
    const int w = screen.right;
    const int h = screen.bottom;
    BarWindow slid(L"Shell_SecondaryTrayWnd", RECT{0, h - 2, w, h + 38}, true);
    PartWindow clock(slid.hwnd(), L"ClockButton", RECT{w - 80, 0, w, 40}, true);
    RECT slidRect{};
    GetWindowRect(slid.hwnd(), &slidRect);
    ASSERT_EQ(slidRect.top, h - 2);
    const std::vector<Platform::Taskbar> bars = win32::listTaskbars({19045, 3803, std::nullopt, false});
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_TRUE(bars[0].systemArea.has_value());
    EXPECT_TRUE((*bars[0].systemArea == Rect{w - 80, h - 40, w, h}))
        << bars[0].systemArea->left << "," << bars[0].systemArea->top;
}
