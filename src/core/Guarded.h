// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>

namespace tarnwick {

// A value that one thread replaces whole while others read it: readers get
// a complete copy, never a mixture of the old and the new value.
template <typename T> class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    T get() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return value_;
    }
    void set(T value)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace tarnwick
