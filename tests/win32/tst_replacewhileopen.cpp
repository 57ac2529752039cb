// SPDX-License-Identifier: MIT
// Why the settings store does not rely on replacing a value file by a
// rename alone: Windows refuses the rename while anyone has the file open
// without delete sharing, the way Qt's QFile opens it (another copy reading
// the value, a virus scanner). Writing in place still works then.
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

using tarnwick::win32test::ScratchDirectory;

namespace {

bool writeWhole(const std::wstring& path, const std::string& text)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}

std::string readFrom(HANDLE file)
{
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[64];
    DWORD read = 0;
    return ReadFile(file, buffer, sizeof buffer, &read, nullptr) ? std::string(buffer, read) : std::string();
}

// Opened for reading as QFile opens it on Windows: no FILE_SHARE_DELETE.
HANDLE openLikeQFile(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TEST(ValueFile, ReplacingByRenameIsRefusedWhileAReaderHoldsIt)
{
    ScratchDirectory scratch(L"replace-while-open");
    const std::wstring value = scratch.file(L"StoredValue");
    const std::wstring written = scratch.file(L"StoredValue.new");
    ASSERT_TRUE(writeWhole(value, "default"));
    ASSERT_TRUE(writeWhole(written, "de"));

    const HANDLE reader = openLikeQFile(value);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // What QSaveFile's commit does.
    const BOOL replaced = MoveFileExW(written.c_str(), value.c_str(), MOVEFILE_REPLACE_EXISTING);
    const DWORD error = replaced ? ERROR_SUCCESS : GetLastError();
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) << error;

    // Written in place instead, the value gets there, and the reader sees it.
    const HANDLE writer = CreateFileW(value.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(writer, "de", 2, &count, nullptr));
    EXPECT_TRUE(SetEndOfFile(writer));
    CloseHandle(writer);
    EXPECT_EQ(readFrom(reader), "de");
    CloseHandle(reader);

    // Once the reader has let go, the rename works again.
    EXPECT_TRUE(MoveFileExW(written.c_str(), value.c_str(), MOVEFILE_REPLACE_EXISTING)) << GetLastError();
}
