// SPDX-License-Identifier: MIT
#include "platform/win32/Win32SystemChanges.h"

#include <cwchar>

namespace tarnwick::win32 {

namespace {

const wchar_t windowClass[] = L"TarnwickSystemChanges";
// A key's notice arrives as this message plus the key's index.
constexpr UINT keyNoticeMessage = WM_APP + 0x100;

}  // namespace

SystemChangeWatch::SystemChangeWatch(Changed changed) : changed_(std::move(changed))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = &SystemChangeWatch::procedure;
    windowClassInfo.hInstance = instance;
    windowClassInfo.lpszClassName = windowClass;
    RegisterClassExW(&windowClassInfo);  // fails harmlessly when already there
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass, L"Tarnwick system changes", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, instance, this);
    if (!window_)
        return;
    using Change = Platform::SystemChange;
    watchKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", Change::Theme);
    watchKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Accent", Change::Theme);
    watchKey(L"Control Panel\\International", Change::RegionalFormats);
    watchKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", Change::TaskbarSettings);
    watchKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StuckRects3", Change::TaskbarSettings);
}

SystemChangeWatch::~SystemChangeWatch()
{
    for (WatchedKey& key : keys_) {
        // Waits for a notice being handed over right now, so its context
        // can go.
        if (key.wait)
            UnregisterWaitEx(key.wait, INVALID_HANDLE_VALUE);
        RegCloseKey(key.key);
        CloseHandle(key.event);
    }
    if (window_)
        DestroyWindow(window_);
}

// A key that is not there (yet) is not followed; the broadcasts still are.
void SystemChangeWatch::watchKey(const wchar_t* path, Platform::SystemChange change)
{
    WatchedKey key;
    key.change = change;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_NOTIFY, &key.key) != ERROR_SUCCESS)
        return;
    key.event = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto-reset: the wait stays registered
    if (!key.event) {
        RegCloseKey(key.key);
        return;
    }
    armKey(key);
    const auto index = static_cast<UINT>(keys_.size());
    key.notice = std::make_unique<KeyNotice>(KeyNotice{window_, keyNoticeMessage + index});
    if (!RegisterWaitForSingleObject(&key.wait, key.event, &SystemChangeWatch::keyNotice, key.notice.get(), INFINITE,
                                     WT_EXECUTEDEFAULT))
        key.wait = nullptr;
    keys_.push_back(std::move(key));
}

// A notice is given once; the key is watched again before its values are
// read, so a change made while they are read is not missed.
void SystemChangeWatch::armKey(const WatchedKey& key)
{
    RegNotifyChangeKeyValue(key.key, FALSE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, key.event, TRUE);
}

void CALLBACK SystemChangeWatch::keyNotice(void* context, BOOLEAN)
{
    const auto* notice = static_cast<const KeyNotice*>(context);
    PostMessageW(notice->window, notice->message, 0, 0);
}

LRESULT CALLBACK SystemChangeWatch::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* watch = reinterpret_cast<SystemChangeWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (watch && watch->window_ == window)
        return watch->handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SystemChangeWatch::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    using Change = Platform::SystemChange;
    if (message >= keyNoticeMessage && message < keyNoticeMessage + keys_.size()) {
        const WatchedKey& key = keys_[message - keyNoticeMessage];
        armKey(key);
        changed_(key.change);
        return 0;
    }
    switch (message) {
    case WM_TIMECHANGE:
        changed_(Change::Time);
        return 0;
    case WM_SETTINGCHANGE: {
        const auto* area = reinterpret_cast<const wchar_t*>(lParam);
        if (!area)
            break;
        if (std::wcscmp(area, L"ImmersiveColorSet") == 0)
            changed_(Change::Theme);
        else if (std::wcscmp(area, L"intl") == 0)
            changed_(Change::RegionalFormats);
        else if (std::wcscmp(area, L"TraySettings") == 0)
            changed_(Change::TaskbarSettings);
        break;
    }
    case WM_POWERBROADCAST:
        // Automatic resume comes always, resume-suspend only when a user is
        // there; both may come for one wake-up, which the program tells.
        if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)
            changed_(Change::Resumed);
        return TRUE;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tarnwick::win32
