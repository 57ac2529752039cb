// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/win32/Win32Text.h"

#include <string>

namespace tarnwick::win32 {

// An open registry key, read-only; the handle is closed with the object.
class Win32RegistryKey final : public RegistryKey {
public:
    // Opens `path` under HKEY_CURRENT_USER for reading. A key that does not
    // exist gives a null key; any other failure throws PlatformError.
    static RegistryOpenResult openCurrentUser(const std::string& path);

    explicit Win32RegistryKey(HKEY key);
    ~Win32RegistryKey() override;
    Win32RegistryKey(const Win32RegistryKey&) = delete;
    Win32RegistryKey& operator=(const Win32RegistryKey&) = delete;

    RegistryEnumResult enumValue(std::uint32_t index) override;

private:
    HKEY key_;
};

}  // namespace tarnwick::win32
