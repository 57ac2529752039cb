// SPDX-License-Identifier: MIT
// Removing the program's own folders: everything in them goes, a held
// folder stays, and a link inside is never entered.
#include "platform/PrivateFolders.h"
#include "platform/win32/Win32Text.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <winioctl.h>

#include <cstring>

using namespace tarnwick;
using tarnwick::win32test::ScratchDirectory;

namespace {

bool writeFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, "MZ", 2, &written, nullptr) && written == 2;
    CloseHandle(file);
    return ok;
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string utf8(const std::wstring& text)
{
    return win32::toUtf8(text);
}

// A folder with twenty files; the test checks that all stay.
void makeVictim(const std::wstring& folder)
{
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeFile(folder + L"\\file" + std::to_wstring(i)));
}

int fileCount(const std::wstring& folder)
{
    int count = 0;
    for (int i = 0; i < 20; ++i)
        count += exists(folder + L"\\file" + std::to_wstring(i)) ? 1 : 0;
    return count;
}

// A junction, as Windows makes them for any user.
bool makeJunction(const std::wstring& link, const std::wstring& target)
{
    if (!CreateDirectoryW(link.c_str(), nullptr))
        return false;
    const HANDLE handle = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    bool made = false;
    if (handle != INVALID_HANDLE_VALUE) {
        const std::wstring substitute = L"\\??\\" + target;
        const auto substituteBytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
        const auto printBytes = static_cast<USHORT>(target.size() * sizeof(wchar_t));
        // The mount-point reparse buffer: tag, length, reserved, four name
        // offsets and lengths, then both names with their terminators.
        std::vector<BYTE> buffer(8 + 8 + substituteBytes + 2 + printBytes + 2);
        const ULONG tag = IO_REPARSE_TAG_MOUNT_POINT;
        const auto dataLength = static_cast<USHORT>(buffer.size() - 8);
        const USHORT names[4] = {0, substituteBytes, static_cast<USHORT>(substituteBytes + 2), printBytes};
        std::memcpy(buffer.data(), &tag, 4);
        std::memcpy(buffer.data() + 4, &dataLength, 2);
        std::memcpy(buffer.data() + 8, names, 8);
        std::memcpy(buffer.data() + 16, substitute.c_str(), substituteBytes);
        std::memcpy(buffer.data() + 16 + substituteBytes + 2, target.c_str(), printBytes);
        DWORD returned = 0;
        made = DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                               nullptr, 0, &returned, nullptr);
        CloseHandle(handle);
    }
    if (!made)
        RemoveDirectoryW(link.c_str());
    return made;
}

// Wine (8) makes no junctions and no symbolic links of its own, but shows a
// link of the system it runs on as a reparse point, which is what the
// removal goes by; such a link is made with the host's ln.
using UnixName = char*(CDECL*)(LPCWSTR);

UnixName wineUnixName()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel
               ? reinterpret_cast<UnixName>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")))
               : nullptr;
}

std::string unixName(UnixName convert, const std::wstring& path)
{
    char* name = convert(path.c_str());
    if (!name)
        return {};
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

bool runHost(const std::string& commandLine, const std::wstring& until, bool present)
{
    std::wstring command = win32::toWide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A host program's end is not visible to Wine's wait; its effect is.
    for (int i = 0; i < 200 && exists(until) != present; ++i)
        Sleep(50);
    return exists(until) == present;
}

bool makeHostLink(const std::wstring& link, const std::wstring& target)
{
    const UnixName convert = wineUnixName();
    if (!convert)
        return false;
    const std::wstring parent = link.substr(0, link.rfind(L'\\'));
    const std::string leaf = utf8(link.substr(link.rfind(L'\\') + 1));
    // Wine splits a host program's command line by the Windows rules.
    return runHost("/bin/ln -s \"" + unixName(convert, target) + "\" \"" + unixName(convert, parent) + "/" + leaf +
                       "\"",
                   link, true);
}

// Wine cannot remove such a link itself; the host can.
void removeHostLink(const std::wstring& link)
{
    if (!exists(link) || RemoveDirectoryW(link.c_str()))
        return;
    if (const UnixName convert = wineUnixName())
        runHost("/bin/rm -f \"" + unixName(convert, link) + "\"", link, false);
}

bool makeFolderLink(const std::wstring& link, const std::wstring& target)
{
    return makeJunction(link, target) || makeHostLink(link, target);
}

}  // namespace

TEST(PrivateFolders, AFolderGoesWithEverythingInIt)
{
    ScratchDirectory scratch(L"private-folders");
    const std::wstring run = scratch.file(L"tarnwick-a1B2c3");
    ASSERT_TRUE(CreateDirectoryW(run.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((run + L"\\check-abc123").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((run + L"\\check-abc123\\deeper").c_str(), nullptr));
    ASSERT_TRUE(writeFile(run + L"\\check-abc123\\Tarnwick.Installer.exe"));
    ASSERT_TRUE(writeFile(run + L"\\check-abc123\\deeper\\read-only.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(writeFile(run + L"\\hidden.txt", FILE_ATTRIBUTE_HIDDEN));

    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "tarnwick-a1B2c3"), FolderRemoval::removed);
    EXPECT_FALSE(exists(run));
}

TEST(PrivateFolders, OnlyFoldersAreRemoved)
{
    ScratchDirectory scratch(L"private-folders");
    ASSERT_TRUE(writeFile(scratch.file(L"a-file")));
    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "a-file"), FolderRemoval::notAFolder);
    EXPECT_TRUE(exists(scratch.file(L"a-file")));
    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "missing"), FolderRemoval::notAFolder);
}

// A running copy holds its folder; it goes once the hold is let go.
TEST(PrivateFolders, AHeldFolderStaysUntilLetGo)
{
    ScratchDirectory scratch(L"private-folders");
    const std::wstring run = scratch.file(L"tarnwick-a1B2c3");
    ASSERT_TRUE(CreateDirectoryW(run.c_str(), nullptr));
    ASSERT_TRUE(writeFile(run + L"\\Tarnwick.Installer.exe"));
    auto hold = holdFolder(utf8(run));
    ASSERT_TRUE(hold);
    EXPECT_FALSE(holdFolder(utf8(run)));  // one holder at a time

    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "tarnwick-a1B2c3"), FolderRemoval::inUse);
    EXPECT_TRUE(exists(run + L"\\Tarnwick.Installer.exe"));

    hold.reset();
    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "tarnwick-a1B2c3"), FolderRemoval::removed);
    EXPECT_FALSE(exists(run));
}

// A link (a junction, or whatever the system shows as a reparse point) to
// another folder, anywhere inside: what it points to stays whole.
TEST(PrivateFolders, ALinkInsideIsNotFollowed)
{
    for (const std::wstring inside : {L"victim-link", L"a\\b\\victim-link"}) {
        SCOPED_TRACE(utf8(inside));
        ScratchDirectory scratch(L"private-folders");
        const std::wstring victim = scratch.file(L"victim");
        makeVictim(victim);
        const std::wstring run = scratch.file(L"tarnwick-a1B2c3");
        ASSERT_TRUE(CreateDirectoryW(run.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((run + L"\\a").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((run + L"\\a\\b").c_str(), nullptr));
        ASSERT_TRUE(writeFile(run + L"\\a\\b\\file1"));
        const std::wstring link = run + L"\\" + inside;
        if (!makeFolderLink(link, victim))
            GTEST_SKIP() << "no way to make a link to a folder here";
        ASSERT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);

        const FolderRemoval result = removeUnheldFolder(utf8(scratch.path()), "tarnwick-a1B2c3");
        EXPECT_EQ(fileCount(victim), 20);
        EXPECT_FALSE(exists(run + L"\\a\\b\\file1"));
        // Windows removes the junction itself; Wine cannot remove a host's
        // link and leaves it (and so the folder) behind.
        if (result == FolderRemoval::removed)
            EXPECT_FALSE(exists(run));
        else
            EXPECT_EQ(result, FolderRemoval::incomplete);
        removeHostLink(link);
    }
}

// A link in place of the folder itself is not followed either.
TEST(PrivateFolders, ALinkInPlaceOfTheFolderIsLeftAlone)
{
    ScratchDirectory scratch(L"private-folders");
    const std::wstring victim = scratch.file(L"victim");
    makeVictim(victim);
    const std::wstring link = scratch.file(L"tarnwick-a1B2c3");
    if (!makeFolderLink(link, victim))
        GTEST_SKIP() << "no way to make a link to a folder here";
    EXPECT_EQ(removeUnheldFolder(utf8(scratch.path()), "tarnwick-a1B2c3"), FolderRemoval::notAFolder);
    EXPECT_EQ(fileCount(victim), 20);
    removeHostLink(link);
}
