// SPDX-License-Identifier: MIT
#include "support/ScratchDirectory.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <stdexcept>

namespace tarnwick::win32test {

namespace {

// Depth first: contents go before the folder, since RemoveDirectoryW only removes an empty one.
// Failures are ignored, so whatever cannot be deleted stays behind.
void removeTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The pattern also matches the folder itself and its parent; recursing into those
            // would leave the tree.
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring full = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(search, &entry));
        // An open search handle would keep the folder from going away below.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

ScratchDirectory::ScratchDirectory(const std::wstring& name)
{
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // A length above MAX_PATH is the buffer size needed, meaning temp was not filled.
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    std::wstring base(temp, length);
    if (base.back() == L'\\')
        base.pop_back();
    // With name "a b" and process 42 the first try ends in "a b 42-0", then "a b 42-1"; only a
    // name already taken leads to another try, up to suffix 101.
    for (unsigned attempt = 0;; ++attempt) {
        path_ = base + L"\\" + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(path_.c_str(), nullptr))
            return;
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
            throw std::runtime_error("cannot create a scratch folder");
    }
}

ScratchDirectory::~ScratchDirectory()
{
    removeTree(path_);
}

}  // namespace tarnwick::win32test
