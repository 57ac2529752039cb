// SPDX-License-Identifier: MIT
// The notices of a change of monitors: which message is one, and the
// work-area notice posted to a window.
#include "platform/win32/Win32Platform.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::win32test::TestWindow;

namespace {

MSG messageTo(HWND window, UINT message)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = 32;
    msg.lParam = MAKELPARAM(1920, 1080);
    return msg;
}

}  // namespace

TEST(DisplayChanges, aDisplayChangeNamesItsWindow)
{
    win32::Win32Platform platform;
    TestWindow window(L"display change", RECT{0, 0, 100, 100}, false);
    const MSG msg = messageTo(window.hwnd(), WM_DISPLAYCHANGE);
    EXPECT_EQ(platform.displayChangeWindow("windows_generic_MSG", &msg), window.handle());
}

TEST(DisplayChanges, otherMessagesAndKindsAreNone)
{
    win32::Win32Platform platform;
    TestWindow window(L"display change", RECT{0, 0, 100, 100}, false);
    const MSG settingChange = messageTo(window.hwnd(), WM_SETTINGCHANGE);
    EXPECT_EQ(platform.displayChangeWindow("windows_generic_MSG", &settingChange), 0u);
    // The same message seen again by the event dispatcher counts once only.
    const MSG displayChange = messageTo(window.hwnd(), WM_DISPLAYCHANGE);
    EXPECT_EQ(platform.displayChangeWindow("windows_dispatcher_MSG", &displayChange), 0u);
    EXPECT_EQ(platform.displayChangeWindow("windows_generic_MSG", nullptr), 0u);
}

TEST(DisplayChanges, theWorkAreaNoticeIsPostedToTheWindow)
{
    win32::Win32Platform platform;
    TestWindow window(L"work area", RECT{0, 0, 100, 100}, false);
    platform.postWorkAreaChange(window.handle());
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, window.hwnd(), WM_SETTINGCHANGE, WM_SETTINGCHANGE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window.hwnd());
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SPI_SETWORKAREA));
    EXPECT_EQ(msg.lParam, 0);
}
