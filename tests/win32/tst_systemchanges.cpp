// SPDX-License-Identifier: MIT
// The changes Windows announces: broadcasts to the hidden window, and a
// value written in a watched key (HKEY_CURRENT_USER overridden by a scratch
// key, as in the registry tests).
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32SystemChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnwick;
using Change = Platform::SystemChange;

namespace {

// Feeds SystemChangeWatch from both of its sources and checks which changes it announces, and in
// what order. Window messages are sent straight to its hidden window; registry values are written
// in the redirected keys, after which pumpUntil() runs the thread's messages until the notice
// arrives. Both end in the callback from recorder(), which appends to seen_. The fixture redirects
// HKEY_CURRENT_USER and creates the keys first, so that a watch built in a test finds them there.
const wchar_t kScratchRoot[] = L"Software\\Tarnwick Win32 Tests";

class SystemChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prefix keeps this key apart from the one the registry tests make under the same root
        // from a bare process id.
        scratchPath_ = std::wstring(kScratchRoot) + L"\\changes" + std::to_wstring(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, scratchPath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &scratch_, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, scratch_));
        // The order matters: tests pick a key by its position in keys_. Missing parent keys are
        // created along the way.
        for (const wchar_t* path :
             {L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"Control Panel\\International"}) {
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS,
                      RegCreateKeyExW(scratch_, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
            keys_.push_back(key);
        }
    }

    void TearDown() override
    {
        for (HKEY key : keys_)
            RegCloseKey(key);
        // Undone before the delete, because scratchPath_ is relative to the real root.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(scratch_);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
    }

    // Runs this thread's messages until `count` changes have come or two
    // seconds have passed.
    void pumpUntil(std::size_t count)
    {
        const ULONGLONG end = GetTickCount64() + 2000;
        // `count` is the total in seen_, not the number still to come. Running out of time is not
        // reported, so callers compare seen_ afterwards.
        while (seen_.size() < count && GetTickCount64() < end) {
            // Sleeps until a message arrives, but for at most 50 ms, so that the deadline is
            // checked even when the queue stays quiet.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            // Empties the queue before looking at the count again, so seen_ may end up with more
            // than was asked for.
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    win32::SystemChangeWatch::Changed recorder()
    {
        // The callback keeps a pointer to the fixture, so a watch must not outlive it; the tests
        // hold theirs as locals.
        return [this](Change change) { seen_.push_back(change); };
    }

    std::wstring scratchPath_;
    HKEY scratch_ = nullptr;
    std::vector<HKEY> keys_;  // Personalize, International
    std::vector<Change> seen_;
};

TEST_F(SystemChangesTest, broadcastsAreAnnounced)
{
    win32::SystemChangeWatch watch(recorder());
    ASSERT_NE(watch.window(), nullptr);
    const HWND window = watch.window();
    // The window belongs to this thread, so SendMessageW calls its procedure directly and returns
    // when it is done. No pumping is needed here.
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    // For this message lParam points to the name of the area that changed, and the name decides
    // which change is announced.
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"TraySettings"));
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));  // not ours
    // Here lParam is null, so the handler has to cope without a name.
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);                      // nor this
    EXPECT_EQ(SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);  // going to sleep is no wake-up
    // Eight messages went in and five changes come out, in the order sent.
    EXPECT_EQ(seen_, (std::vector<Change>{Change::Time, Change::Theme, Change::RegionalFormats, Change::TaskbarSettings,
                                          Change::Resumed}));
}

TEST_F(SystemChangesTest, theWindowIsTopLevelAndHidden)
{
    // Broadcasts reach top-level windows only, hidden ones included; a
    // message-only window would hear none.
    win32::SystemChangeWatch watch(recorder());
    // A top-level window has the desktop as its parent, which a message-only window does not.
    EXPECT_EQ(GetAncestor(watch.window(), GA_PARENT), GetDesktopWindow());
    EXPECT_FALSE(IsWindowVisible(watch.window()));
}

TEST_F(SystemChangesTest, valuesWrittenInWatchedKeysAreAnnouncedEachTime)
{
    win32::SystemChangeWatch watch(recorder());
    const DWORD light = 1;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(keys_[0], L"SystemUsesLightTheme", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&light), sizeof light));
    pumpUntil(1);
    // Compares the whole list, so a single write announced twice would fail as well. It is fatal
    // because the later steps build on this state.
    ASSERT_EQ(seen_, std::vector<Change>{Change::Theme});
    // Watched again after the first notice.
    const wchar_t pattern[] = L"HH:mm";
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(keys_[1], L"sShortTime", 0, REG_SZ, reinterpret_cast<const BYTE*>(pattern),
                                            sizeof pattern));
    pumpUntil(2);
    ASSERT_EQ(seen_, (std::vector<Change>{Change::Theme, Change::RegionalFormats}));
    const DWORD dark = 0;
    // A second write to the first key shows that one notice does not use up the watch on it.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(keys_[0], L"SystemUsesLightTheme", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&dark), sizeof dark));
    pumpUntil(3);
    EXPECT_EQ(seen_, (std::vector<Change>{Change::Theme, Change::RegionalFormats, Change::Theme}));
}

TEST_F(SystemChangesTest, nothingIsAnnouncedWhileNothingChanges)
{
    win32::SystemChangeWatch watch(recorder());
    // With no change to end it early, the call runs for its full time, so a false notice has the
    // chance to appear.
    pumpUntil(1);  // two seconds of quiet
    EXPECT_TRUE(seen_.empty());
}

}  // namespace
