// SPDX-License-Identifier: MIT
// The shell's taskbars: the edge and thickness read from a bar's
// rectangle, the windows of the taskbars' classes found on the desktop,
// and which messages say that they changed.
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Taskbars.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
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
