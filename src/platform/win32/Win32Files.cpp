// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Files.h"

#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32Text.h"

#include <vector>

namespace tarnwick::win32 {

namespace {

class Win32HeldFile final : public HeldFile {
public:
    Win32HeldFile(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    ~Win32HeldFile() override { CloseHandle(handle_); }
    Win32HeldFile(const Win32HeldFile&) = delete;
    Win32HeldFile& operator=(const Win32HeldFile&) = delete;

    void readInPieces(const std::function<void(const std::uint8_t*, std::size_t)>& take) override
    {
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN))
            fail();
        std::vector<std::uint8_t> buffer(1u << 20);
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(handle_, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
                fail();
            if (read == 0)
                return;
            take(buffer.data(), read);
        }
    }

private:
    [[noreturn]] void fail() const
    {
        throw PlatformError("cannot read " + path_ + ": " + systemErrorText(GetLastError()));
    }

    HANDLE handle_;
    std::string path_;
};

}  // namespace

std::unique_ptr<HeldFile> holdFile(const std::string& path)
{
    const std::wstring native = nativePath(path);
    // No FILE_SHARE_WRITE and no FILE_SHARE_DELETE: no writer, no rename, no
    // delete while we hold it. An open for writing that is already there
    // makes this open fail, so a held file is one nobody is changing.
    const HANDLE handle = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw PlatformError("cannot open " + path + ": " + systemErrorText(GetLastError()));
    return std::make_unique<Win32HeldFile>(handle, path);
}

}  // namespace tarnwick::win32
