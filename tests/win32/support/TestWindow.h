// SPDX-License-Identifier: MIT
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <string>

namespace tarnwick::win32test {

// A borderless top-level window of this process, destroyed with the object.
class TestWindow {
public:
    TestWindow(const std::wstring& title, const RECT& rect, bool visible);
    // One of the window class `className` (registered on first use), with
    // extended styles added (WS_EX_TOPMOST: among the windows on top).
    TestWindow(const std::wstring& title, const RECT& rect, bool visible, const std::wstring& className,
               DWORD extraStyle);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    std::uint64_t handle() const { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd_)); }
    void destroy();

private:
    HWND hwnd_ = nullptr;
};

// The primary screen, which under Wine is the whole desktop.
RECT screenRect();

}  // namespace tarnwick::win32test
