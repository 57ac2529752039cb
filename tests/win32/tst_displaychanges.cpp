// SPDX-License-Identifier: MIT
// The notices of a change of monitors: which message is one, and the
// work-area notice handed to a window; the monitor counted as primary.
#include "platform/win32/Win32Platform.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tarnwick;
using tarnwick::win32test::TestWindow;

namespace {

// Checks which message, under which event type name, isDisplayChange accepts, and what
// sendWorkAreaChange delivers to a window. The first uses hand-filled MSG structures that are
// never posted. The second puts a recording procedure in front of the window's own; they share the
// saved procedure and the list of seen messages, which is cleared before the call under test.
MSG messageTo(HWND window, UINT message)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = 32;
    msg.lParam = MAKELPARAM(1920, 1080);
    return msg;
}

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<SeenMessage> seen;
WNDPROC originalProcedure = nullptr;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE)
        seen.push_back({message, wParam, lParam});
    // What SetWindowLongPtrW returned can be a special handle instead of a plain function address,
    // so it must be called through CallWindowProcW.
    return CallWindowProcW(originalProcedure, window, message, wParam, lParam);
}

}  // namespace

TEST(DisplayChanges, aDisplayChangeIsOne)
{
    win32::Win32Platform platform;
    const MSG msg = messageTo(nullptr, WM_DISPLAYCHANGE);
    EXPECT_TRUE(platform.isDisplayChange("windows_generic_MSG", &msg));
}

TEST(DisplayChanges, otherMessagesAndKindsAreNot)
{
    win32::Win32Platform platform;
    const MSG settingChange = messageTo(nullptr, WM_SETTINGCHANGE);
    EXPECT_FALSE(platform.isDisplayChange("windows_generic_MSG", &settingChange));
    // The same message seen again by the event dispatcher counts once only.
    const MSG displayChange = messageTo(nullptr, WM_DISPLAYCHANGE);
    EXPECT_FALSE(platform.isDisplayChange("windows_dispatcher_MSG", &displayChange));
    // The type name is the accepted one, so the null message alone must give false.
    EXPECT_FALSE(platform.isDisplayChange("windows_generic_MSG", nullptr));
}

TEST(DisplayChanges, theWorkAreaNoticeIsHandledBeforeTheCallReturns)
{
    win32::Win32Platform platform;
    TestWindow window(L"work area", RECT{0, 0, 100, 100}, false);
    originalProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingProcedure)));
    ASSERT_NE(originalProcedure, nullptr);
    seen.clear();
    platform.sendWorkAreaChange(window.handle());
    // No message loop runs here, so a notice that was merely posted would still be queued and the
    // list empty.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(SPI_SETWORKAREA));
    EXPECT_EQ(seen[0].lParam, 0);
}

// Windows keeps the primary monitor's top left corner at 0,0, and the size
// of the screen it reports is the primary's. With several monitors (Wine on
// the virtual desktop) the one flagged primary and none other fits.
TEST(DisplayChanges, thePrimaryMonitorIsTheOneAtTheOrigin)
{
    win32::Win32Platform platform;
    const std::optional<Rect> primary = platform.primaryMonitor();
    ASSERT_TRUE(primary.has_value());
    EXPECT_EQ(*primary, (Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}
