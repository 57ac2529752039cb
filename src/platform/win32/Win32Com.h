// SPDX-License-Identifier: MIT
#pragma once

// The little COM that the platform layer needs: a per-thread apartment and
// an owning interface pointer.

#include "platform/win32/Win32Text.h"

#include <objbase.h>

namespace tarnwick::win32 {

// Joins the calling thread to COM once; later calls in the same thread do
// nothing. A thread that already has an apartment (Qt's GUI thread does)
// keeps it. The thread leaves COM again when it ends.
void ensureComInitialized();

// Owns one reference to a COM interface.
template <typename Interface> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            pointer_ = other.pointer_;
            other.pointer_ = nullptr;
        }
        return *this;
    }

    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For the out parameter of a call that hands over a new reference.
    Interface** put()
    {
        reset();
        return &pointer_;
    }
    void reset()
    {
        if (pointer_)
            pointer_->Release();
        pointer_ = nullptr;
    }

private:
    Interface* pointer_ = nullptr;
};

// A HRESULT failure as PlatformError, described by the system.
[[noreturn]] void throwComFailure(const char* what, HRESULT result);

}  // namespace tarnwick::win32
