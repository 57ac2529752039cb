// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Processes.h"

#include "platform/win32/Win32Text.h"

#include <tlhelp32.h>

namespace tarnwick::win32 {

namespace {

// A process or snapshot handle that closes itself. The two kinds say
// "none" differently (null, INVALID_HANDLE_VALUE); neither is closed.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle()
    {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::string processName(std::uint32_t pid)
{
    // The limited right is granted for the processes of other users and
    // for elevated ones too, and the query is a plain system call: nothing
    // here can hang the visibility loop that asks, as a busy WMI service
    // could.
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    // A process that has ended lives on while anyone holds a handle to it,
    // with its name; it runs nothing any more.
    DWORD exitCode = 0;
    if (!process.get() || !GetExitCodeProcess(process.get(), &exitCode) || exitCode != STILL_ACTIVE)
        return {};
    // Paths may be longer than MAX_PATH; this is the longest Windows makes.
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length))
        return {};
    path.resize(length);
    return toUtf8(path.substr(path.find_last_of(L"\\/") + 1));
}

void visitProcessNames(const std::function<Visit(const std::string&)>& visitor)
{
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE)
        throw PlatformError(systemErrorText(GetLastError()));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (visitor(toUtf8(entry.szExeFile)) == Visit::Stop)
            return;
    }
}

}  // namespace tarnwick::win32
