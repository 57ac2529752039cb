// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Shell.h"

#include "platform/Platform.h"
#include "platform/win32/Win32Com.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::win32 {

namespace {

// ERROR_ELEVATION_REQUIRED, which mingw-w64's headers lack.
constexpr DWORD errorElevationRequired = 740;

// ShellExecute's own result codes that are not Win32 error codes.
std::string shellExecuteErrorText(INT_PTR code)
{
    switch (code) {
    case 0:
        return "The system is out of memory or resources.";
    case SE_ERR_SHARE:
        return "A sharing violation occurred.";
    case SE_ERR_ASSOCINCOMPLETE:
        return "The file name association is incomplete or invalid.";
    case SE_ERR_DDETIMEOUT:
        return "The DDE transaction timed out.";
    case SE_ERR_DDEFAIL:
        return "The DDE transaction failed.";
    case SE_ERR_DDEBUSY:
        return "The DDE transaction is busy.";
    case SE_ERR_NOASSOC:
        return "There is no application associated with the given file name extension.";
    case SE_ERR_DLLNOTFOUND:
        return "The specified DLL was not found.";
    default:
        return systemErrorText(static_cast<DWORD>(code));
    }
}

}  // namespace

void shellOpen(const std::string& target)
{
    // Shell extensions that handle some targets are COM objects.
    ensureComInitialized();
    // Qt hands over its own paths with forward slashes, which the shell
    // does not take for a file; pages and shell targets have none to spoil
    // ("ms-settings:startupapps", "intl.cpl"), so only a path is converted.
    const bool isPage = target.find("://") != std::string::npos;
    const std::wstring wide = isPage ? toWide(target) : nativePath(target);
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code <= 32)
        throw PlatformError("cannot open " + target + ": " + shellExecuteErrorText(code));
}

std::wstring quoteArgument(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // Each backslash before a quote is doubled, and one more makes
            // the quote itself literal.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote would escape it: double them.
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::wstring commandLine(const std::wstring& program, const std::wstring& argument)
{
    // The program name is read up to the next quote without any escapes,
    // which is why a path with a quote in it cannot be started at all.
    return L"\"" + program + L"\" " + quoteArgument(argument);
}

std::wstring nativePath(const std::string& path)
{
    std::wstring native = toWide(path);
    std::replace(native.begin(), native.end(), L'/', L'\\');
    return native;
}

namespace {

// A started process; the wait watches it and an event at once, so an
// interrupt ends the wait without any polling.
class Win32StartedProgram final : public StartedProgram {
public:
    explicit Win32StartedProgram(HANDLE process)
        : process_(process), interrupted_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Win32StartedProgram() override
    {
        if (process_)
            CloseHandle(process_);
        if (interrupted_)
            CloseHandle(interrupted_);
    }
    Win32StartedProgram(const Win32StartedProgram&) = delete;
    Win32StartedProgram& operator=(const Win32StartedProgram&) = delete;

    std::optional<int> waitForExit() override
    {
        if (!process_ || !interrupted_)
            return std::nullopt;  // the shell gave no process to wait for
        const HANDLE watched[2] = {process_, interrupted_};
        const DWORD woken = WaitForMultipleObjects(2, watched, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0 + 1)
            return std::nullopt;
        DWORD code = 0;
        if (woken != WAIT_OBJECT_0 || !GetExitCodeProcess(process_, &code))
            throw PlatformError("cannot wait for a started program: " + systemErrorText(GetLastError()));
        return static_cast<int>(code);
    }

    void interrupt() override
    {
        if (interrupted_)
            SetEvent(interrupted_);
    }

private:
    HANDLE process_;
    HANDLE interrupted_;
};

// The shell's start; the process handle comes back when the shell has one
// (null otherwise). False when the shell refused.
bool shellStartKeeping(const std::wstring& program, const std::wstring& argument, HANDLE* process)
{
    ensureComInitialized();
    const std::wstring parameters = quoteArgument(argument);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOASYNC: the process exists when this returns (the caller may let go
    // of the file then). NO_UI: a failure is ours to report, not a dialog.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOZONECHECKS;
    if (process)
        info.fMask |= SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info))
        return false;
    if (process)
        *process = info.hProcess;
    return true;
}

}  // namespace

bool shellStart(const std::wstring& program, const std::wstring& argument)
{
    return shellStartKeeping(program, argument, nullptr);
}

std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument)
{
    std::wstring path = nativePath(program);
    if (path.empty() || path.find(L'"') != std::wstring::npos)
        return nullptr;
    const std::wstring wideArgument = toWide(argument);
    const std::wstring line = commandLine(path, wideArgument);
    std::vector<wchar_t> mutableLine(line.begin(), line.end());  // CreateProcessW may write into it
    mutableLine.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Naming the program explicitly means no search and no command shell:
    // nothing in the path or the argument is ever interpreted as a command.
    const BOOL started = CreateProcessW(path.c_str(), mutableLine.data(), nullptr, nullptr, FALSE,
                                        DETACHED_PROCESS | CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr,
                                        nullptr, &startup, &process);
    if (started) {
        CloseHandle(process.hThread);
        return std::make_unique<Win32StartedProgram>(process.hProcess);
    }
    // A program that asks for administrator rights, or that Windows'
    // installer detection flags (an "Updater" or "setup" without a
    // manifest: our own update's file name), cannot be created directly;
    // only the shell raises the elevation prompt. It gets the same program
    // file (a full path to an .exe, so no search and no script host) and the
    // same quoted argument.
    if (GetLastError() != errorElevationRequired)
        return nullptr;
    HANDLE elevated = nullptr;
    if (!shellStartKeeping(path, wideArgument, &elevated))
        return nullptr;
    return std::make_unique<Win32StartedProgram>(elevated);
}

bool startDetached(const std::string& program, const std::string& argument)
{
    return startProgram(program, argument) != nullptr;
}

}  // namespace tarnwick::win32
