// SPDX-License-Identifier: MIT
// %TEMP% is the user's own on Windows, but a junction or a symbolic link
// can still sit inside a folder we remove (a tool of the user's, an
// extracted archive): it is removed as the link it is, never entered. A
// folder is in use while a process keeps its hold file open without any
// sharing; Windows closes it, and deletes it, when that process ends.
#include "platform/PrivateFolders.h"

#include "platform/win32/Win32Text.h"

#include <vector>

namespace tarnwick {

namespace {

const wchar_t holdName[] = L".held";
// The program's folders are shallow; anything deeper stays where it is.
constexpr int maxDepth = 32;

class Win32FolderHold final : public FolderHold {
public:
    explicit Win32FolderHold(HANDLE file) : file_(file) {}
    ~Win32FolderHold() override { CloseHandle(file_); }
    Win32FolderHold(const Win32FolderHold&) = delete;
    Win32FolderHold& operator=(const Win32FolderHold&) = delete;

private:
    HANDLE file_;
};

bool isRealFolder(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool gone()
{
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A junction or a link to a folder is removed like an empty folder, which
// takes the link only; a link to a file like a file.
bool removeLink(const std::wstring& path, DWORD attributes)
{
    const BOOL done =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
    return done || gone();
}

bool removeFile(const std::wstring& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFileW(path.c_str()) || gone();
}

bool emptyFolder(const std::wstring& folder, int depth, const wchar_t* skip);

bool removeEntry(const std::wstring& path, DWORD listed, int depth)
{
    if (listed & FILE_ATTRIBUTE_REPARSE_POINT)
        return removeLink(path, listed);
    if (!(listed & FILE_ATTRIBUTE_DIRECTORY))
        return removeFile(path, listed);
    // Held without delete sharing while we are inside, so that it cannot be
    // renamed and replaced by a link meanwhile; and asked once more through
    // that handle, which is the entry itself, never a link's target.
    const HANDLE folder =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return gone();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder, &info)) {
        CloseHandle(folder);
        return false;
    }
    if (!isRealFolder(info.dwFileAttributes)) {
        CloseHandle(folder);
        return removeLink(path, info.dwFileAttributes);
    }
    const bool emptied = depth < maxDepth && emptyFolder(path, depth + 1, nullptr);
    CloseHandle(folder);
    return emptied && (RemoveDirectoryW(path.c_str()) || gone());
}

// Removes everything in `folder` but the entry named `skip`.
bool emptyFolder(const std::wstring& folder, int depth, const wchar_t* skip)
{
    struct Entry {
        std::wstring name;
        DWORD attributes;
    };
    std::vector<Entry> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE listing =
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE)
        return false;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L".." && !(skip && name == skip))
            entries.push_back({name, found.dwFileAttributes});
    } while (FindNextFileW(listing, &found));
    FindClose(listing);

    bool complete = true;
    for (const Entry& entry : entries)
        complete = removeEntry(folder + L"\\" + entry.name, entry.attributes, depth) && complete;
    return complete;
}

}  // namespace

std::unique_ptr<FolderHold> holdFolder(const std::string& path)
{
    const std::wstring folder = win32::toWide(path);
    if (!isRealFolder(GetFileAttributesW(folder.c_str())))
        return nullptr;
    // CREATE_NEW: a clean-up that got there first has made the file itself.
    const HANDLE file = CreateFileW((folder + L"\\" + holdName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::make_unique<Win32FolderHold>(file);
}

FolderRemoval removeUnheldFolder(const std::string& parent, const std::string& name)
{
    const std::wstring folder = win32::toWide(parent) + L"\\" + win32::toWide(name);
    if (!isRealFolder(GetFileAttributesW(folder.c_str())))
        return FolderRemoval::notAFolder;
    // Kept open, unshared, until the folder is gone, so that a run that has
    // just made it cannot take it up meanwhile (its hold fails, and it makes
    // another).
    const HANDLE hold = CreateFileW((folder + L"\\" + holdName).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (hold == INVALID_HANDLE_VALUE)
        return gone() ? FolderRemoval::notAFolder : FolderRemoval::inUse;
    const bool emptied = emptyFolder(folder, 1, holdName);
    CloseHandle(hold);
    if (!emptied || !RemoveDirectoryW(folder.c_str()))
        return FolderRemoval::incomplete;
    return FolderRemoval::removed;
}

}  // namespace tarnwick
