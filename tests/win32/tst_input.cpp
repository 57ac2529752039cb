// SPDX-License-Identifier: MIT
// The cursor and the synthetic Win+N, observed by a low-level keyboard hook
// that swallows the keys so that nothing acts on them.
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace tarnwick;

namespace {

TEST(Input, TheCursorPositionIsReadBackWhereItWasPut)
{
    auto platform = makePlatform();
    for (const POINT& where : {POINT{123, 45}, POINT{7, 300}, POINT{0, 0}}) {
        ASSERT_TRUE(SetCursorPos(where.x, where.y));
        const Point read = platform->cursorPos();
        EXPECT_EQ(where.x, read.x);
        EXPECT_EQ(where.y, read.y);
    }
}

using KeyEvent = std::pair<DWORD, bool>;  // virtual key, released

std::vector<KeyEvent> g_seen;

LRESULT CALLBACK recordKey(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (key->flags & LLKHF_INJECTED) {
            g_seen.emplace_back(key->vkCode, message == WM_KEYUP || message == WM_SYSKEYUP);
            return 1;  // swallowed: the desktop never sees Win+N
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

TEST(Input, WinNIsSentAsFourKeyEventsInOrder)
{
    auto platform = makePlatform();
    g_seen.clear();
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, recordKey, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(nullptr, hook);

    // The hook runs in this thread, so this thread pumps messages while
    // another one sends the keys.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        platform->sendWinN();
        sent = true;
    });
    constexpr int kPolls = 400;  // 400 x 25 ms at most
    for (int poll = 0; poll < kPolls && (!sent || g_seen.size() < 4); ++poll) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    sender.join();
    UnhookWindowsHookEx(hook);

    const std::vector<KeyEvent> expected = {
        {VK_LWIN, false},
        {'N', false},
        {'N', true},
        {VK_LWIN, true},
    };
    EXPECT_EQ(expected, g_seen);
}

}  // namespace
