// SPDX-License-Identifier: MIT
#pragma once

// What Windows tells about the changes the program follows, on the thread
// that makes the watch (the GUI thread, whose message loop delivers it).

#include "platform/Platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarnwick::win32 {

// A hidden top-level window (broadcasts reach top-level windows only) that
// hears WM_TIMECHANGE (Time), WM_SETTINGCHANGE "ImmersiveColorSet" (Theme),
// "intl" (RegionalFormats), "TraySettings" (TaskbarSettings) and
// WM_POWERBROADCAST's resume (Resumed); and RegNotifyChangeKeyValue on the
// keys whose values the program reads, since a value written without a
// broadcast (by a tool, a policy, another account's session) changes them
// all the same. A key's notice is waited for by the system's thread pool,
// which hands it to the window.
class SystemChangeWatch {
public:
    using Changed = std::function<void(Platform::SystemChange)>;
    explicit SystemChangeWatch(Changed changed);
    ~SystemChangeWatch();
    SystemChangeWatch(const SystemChangeWatch&) = delete;
    SystemChangeWatch& operator=(const SystemChangeWatch&) = delete;

    // The hidden window, for tests that send it messages.
    HWND window() const { return window_; }

private:
    // What a key's notice posts, and where.
    struct KeyNotice {
        HWND window;
        UINT message;
    };
    struct WatchedKey {
        Platform::SystemChange change = Platform::SystemChange::Theme;
        HKEY key = nullptr;
        HANDLE event = nullptr;
        HANDLE wait = nullptr;
        std::unique_ptr<KeyNotice> notice;
    };
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK keyNotice(void* context, BOOLEAN timedOut);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void watchKey(const wchar_t* path, Platform::SystemChange change);
    static void armKey(const WatchedKey& key);

    Changed changed_;
    HWND window_ = nullptr;
    std::vector<WatchedKey> keys_;
};

}  // namespace tarnwick::win32
