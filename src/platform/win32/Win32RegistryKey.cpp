// SPDX-License-Identifier: MIT
#include "platform/win32/Win32RegistryKey.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tarnwick::win32 {

namespace {

// Value names are at most 16383 characters; with the terminating NUL this
// buffer is always large enough.
constexpr std::size_t kMaxValueNameChars = 16384;
// A value that keeps growing while we read it is given up after this many
// attempts instead of looping for ever.
constexpr int kMaxReadAttempts = 16;

template <typename Number> Number littleEndianNumber(const std::vector<BYTE>& data, DWORD size)
{
    Number number = 0;
    std::memcpy(&number, data.data(), std::min<std::size_t>(size, sizeof number));
    return number;
}

// REG_SZ data is UTF-16 that is usually, but not always, NUL-terminated;
// the text ends at the first NUL, like any reader of a C string would see it.
std::string registryText(const std::vector<BYTE>& data, DWORD size)
{
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    const auto end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    return toUtf8(text);
}

RegistryData convertData(DWORD type, const std::vector<BYTE>& data, DWORD size)
{
    switch (type) {
    case REG_DWORD:
        return std::uint64_t{littleEndianNumber<std::uint32_t>(data, size)};
    case REG_QWORD:
        return littleEndianNumber<std::uint64_t>(data, size);
    case REG_SZ:
    case REG_EXPAND_SZ:
        return registryText(data, size);
    default:
        return RegistryBytes(data.begin(), data.begin() + size);
    }
}

}  // namespace

RegistryOpenResult Win32RegistryKey::openCurrentUser(const std::string& path)
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, toWide(path).c_str(), 0, KEY_READ, &key);
    RegistryOpenResult result;
    if (status == ERROR_SUCCESS) {
        result.key = std::make_unique<Win32RegistryKey>(key);
    } else if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND) {
        result.failure = systemErrorText(static_cast<DWORD>(status));
    } else {
        // The key is there but we may not read it: not ours to paper over.
        throw PlatformError(systemErrorText(static_cast<DWORD>(status)));
    }
    return result;
}

Win32RegistryKey::Win32RegistryKey(HKEY key) : key_(key) {}

Win32RegistryKey::~Win32RegistryKey()
{
    RegCloseKey(key_);
}

RegistryEnumResult Win32RegistryKey::enumValue(std::uint32_t index)
{
    std::vector<wchar_t> name(256);
    std::vector<BYTE> data(1024);
    RegistryEnumResult result;
    for (int attempt = 0; attempt < kMaxReadAttempts; ++attempt) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        const LSTATUS status =
            RegEnumValueW(key_, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_MORE_DATA) {
            // Either buffer may be the short one; the data size reported is
            // only a hint when the name did not fit, so grow both.
            name.resize(kMaxValueNameChars);
            data.resize(std::max<std::size_t>(dataSize, data.size() * 2));
            continue;
        }
        if (status == ERROR_NO_MORE_ITEMS) {
            result.status = RegistryEnumResult::Status::NoMoreItems;
            result.failure = systemErrorText(static_cast<DWORD>(status));
            return result;
        }
        if (status != ERROR_SUCCESS) {
            result.status = RegistryEnumResult::Status::Failed;
            result.failure = systemErrorText(static_cast<DWORD>(status));
            return result;
        }
        result.status = RegistryEnumResult::Status::Ok;
        result.value.name = toUtf8(name.data(), nameLength);
        result.value.data = convertData(type, data, std::min<DWORD>(dataSize, static_cast<DWORD>(data.size())));
        return result;
    }
    result.status = RegistryEnumResult::Status::Failed;
    result.failure = systemErrorText(ERROR_MORE_DATA);
    return result;
}

}  // namespace tarnwick::win32
