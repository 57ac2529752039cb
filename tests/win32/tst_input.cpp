// SPDX-License-Identifier: MIT
// The cursor and the keys of a click on a clock, observed by a low-level
// keyboard hook that swallows them so that nothing acts on them.
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32ProcessSetup.h"
#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace tarnwick;

namespace {

TEST(Input, TheCursorPositionIsReadBackWhereItWasPut)
{
    // The cursor is kept within the desktop window, which Wine makes only
    // when a process first asks for it (and ends a while after the last of
    // them has gone): a program without windows of its own asks first.
    ASSERT_NE(nullptr, GetDesktopWindow());
    auto platform = makePlatform();
    for (const POINT& where : {POINT{123, 45}, POINT{7, 300}, POINT{0, 0}}) {
        ASSERT_TRUE(SetCursorPos(where.x, where.y));
        const Point read = platform->cursorPos();
        EXPECT_EQ(where.x, read.x);
        EXPECT_EQ(where.y, read.y);
    }
}

using win32::KeyStroke;
using KeyEvent = std::pair<DWORD, bool>;  // virtual key, released

std::vector<KeyEvent> asEvents(const std::vector<KeyStroke>& strokes)
{
    std::vector<KeyEvent> events;
    for (const KeyStroke& stroke : strokes)
        events.emplace_back(stroke.virtualKey, stroke.release);
    return events;
}

// The combination for each Windows, after the held modifiers are let go.
TEST(Input, TheClockPanelKeysFollowTheWindowsBuildAndReleaseHeldModifiersFirst)
{
    const std::vector<KeyStroke> windows10 = {{VK_LWIN, false}, {VK_LMENU, false}, {'D', false},
                                              {'D', true},      {VK_LMENU, true},  {VK_LWIN, true}};
    const std::vector<KeyStroke> windows11 = {{VK_LWIN, false}, {'N', false}, {'N', true}, {VK_LWIN, true}};
    struct Case {
        unsigned long build;
        std::vector<std::uint16_t> held;
        std::vector<KeyStroke> expected;
    };
    const auto after = [](std::vector<KeyStroke> first, const std::vector<KeyStroke>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    const Case cases[] = {
        {19045, {}, windows10},  // Windows 10 22H2
        {21999, {}, windows10},
        {22000, {}, windows11},  // the first Windows 11
        {26100, {}, windows11},
        {7601, {}, windows10},  // Windows 7
        {19045, {VK_LCONTROL}, after({{VK_LCONTROL, true}}, windows10)},
        {22631, {VK_LCONTROL}, after({{VK_LCONTROL, true}}, windows11)},
        {22631, {VK_RSHIFT, VK_LMENU}, after({{VK_RSHIFT, true}, {VK_LMENU, true}}, windows11)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asEvents(c.expected), asEvents(win32::clockPanelKeyStrokes(c.build, c.held)))
            << c.build << " with " << c.held.size() << " held";
    }
}

// What the system reports, not what GetVersionEx makes up for a program
// without a manifest: the build the registry names.
TEST(Input, TheWindowsBuildIsTheOneTheSystemReports)
{
    wchar_t build[32] = {};
    DWORD size = sizeof build;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                          L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, build, &size));
    std::printf("Windows build here: %lu\n", win32::windowsBuild().value_or(0));
    EXPECT_EQ(win32::toUtf8(build), std::to_string(win32::windowsBuild().value_or(0)));
}

std::vector<KeyEvent> g_seen;
bool g_swallow = true;

LRESULT CALLBACK recordKey(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (key->flags & LLKHF_INJECTED) {
            g_seen.emplace_back(key->vkCode, message == WM_KEYUP || message == WM_SYSKEYUP);
            if (g_swallow)
                return 1;  // swallowed: the desktop never sees Win+N
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

// Runs `send` in another thread while this one, which owns the hook, pumps
// messages until `count` events were seen (or 10 s passed).
void sendAndWatch(const std::function<void()>& send, std::size_t count)
{
    g_seen.clear();
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        send();
        sent = true;
    });
    constexpr int kPolls = 400;  // 400 x 25 ms at most
    for (int poll = 0; poll < kPolls && (!sent || g_seen.size() < count); ++poll) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    sender.join();
}

void sendKey(WORD key, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

TEST(Input, AClickSendsTheClockPanelKeysOfThisWindowsInOrder)
{
    auto platform = makePlatform();
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, recordKey, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(nullptr, hook);
    g_swallow = true;
    const std::vector<KeyStroke> expected = win32::clockPanelKeyStrokes(win32::windowsBuild().value_or(0), {});
    sendAndWatch([&] { platform->sendClockPanelKeys(); }, expected.size());
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(asEvents(expected), g_seen);
}

TEST(Input, AHeldCtrlIsLetGoOfBeforeTheCombination)
{
    auto platform = makePlatform();
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, recordKey, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(nullptr, hook);
    // The user holds Ctrl: let through, so the system knows it is down.
    g_swallow = false;
    sendAndWatch([] { sendKey(VK_LCONTROL, false); }, 1);
    ASSERT_TRUE(GetAsyncKeyState(VK_LCONTROL) & 0x8000);
    EXPECT_EQ(std::vector<std::uint16_t>{VK_LCONTROL}, win32::heldModifiers());

    g_swallow = true;
    const std::vector<KeyStroke> expected =
        win32::clockPanelKeyStrokes(win32::windowsBuild().value_or(0), {VK_LCONTROL});
    sendAndWatch([&] { platform->sendClockPanelKeys(); }, expected.size());
    const std::vector<KeyEvent> seen = g_seen;

    g_swallow = false;
    sendAndWatch([] { sendKey(VK_LCONTROL, true); }, 1);
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(GetAsyncKeyState(VK_LCONTROL) & 0x8000);
    EXPECT_EQ(asEvents(expected), seen);
    EXPECT_EQ((KeyEvent{VK_LCONTROL, true}), seen.front());
}

}  // namespace
