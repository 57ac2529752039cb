// SPDX-License-Identifier: MIT
#include "support/TestWindow.h"

#include <mutex>
#include <set>
#include <stdexcept>

namespace tarnwick::win32test {

namespace {

// Creates real top-level windows for tests and ties each one to the life of a C++ object. Both
// constructors take the same path: the class name is registered if it is new, then the window is
// created, and a failure of either step throws. The class uses DefWindowProcW, so a window has
// default behaviour until a test replaces its procedure.
const wchar_t kClassName[] = L"TarnwickTestWindow";

void registerClassOnce(const std::wstring& className)
{
    static std::mutex mutex;
    static std::set<std::wstring> registered;
    const std::lock_guard<std::mutex> lock(mutex);
    // RegisterClassW fails for a name this process already registered, so without this return the
    // second window of a class would throw.
    if (registered.count(className))
        return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassW(&windowClass))
        throw std::runtime_error("cannot register a test window class");
    registered.insert(className);
}

}  // namespace

TestWindow::TestWindow(const std::wstring& title, const RECT& rect, bool visible)
    : TestWindow(title, rect, visible, kClassName, 0)
{
}

TestWindow::TestWindow(const std::wstring& title, const RECT& rect, bool visible, const std::wstring& className,
                       DWORD extraStyle)
{
    registerClassOnce(className);
    // A popup has no frame, so its window rectangle is exactly what we ask.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | extraStyle, className.c_str(), title.c_str(),
                            WS_POPUP | (visible ? WS_VISIBLE : 0), rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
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
    // Clearing the handle makes a repeated call do nothing, such as the destructor's after an
    // explicit destroy().
    hwnd_ = nullptr;
}

RECT screenRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tarnwick::win32test
