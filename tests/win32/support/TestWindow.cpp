// SPDX-License-Identifier: MIT
#include "support/TestWindow.h"

#include <stdexcept>

namespace tarnwick::win32test {

namespace {

const wchar_t kClassName[] = L"TarnwickTestWindow";

void registerClassOnce()
{
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass);
    }();
    if (!atom)
        throw std::runtime_error("cannot register the test window class");
}

}  // namespace

TestWindow::TestWindow(const std::wstring& title, const RECT& rect, bool visible)
{
    registerClassOnce();
    // A popup has no frame, so its window rectangle is exactly what we ask.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, title.c_str(), WS_POPUP | (visible ? WS_VISIBLE : 0),
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        throw std::runtime_error("cannot create a test window");
}

TestWindow::~TestWindow()
{
    destroy();
}

void TestWindow::destroy()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

RECT screenRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tarnwick::win32test
