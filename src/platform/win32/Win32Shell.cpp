// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Shell.h"

#include "platform/Platform.h"
#include "platform/win32/Win32Com.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

namespace tarnwick::win32 {

namespace {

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
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, toWide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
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

bool startDetached(const std::string& program, const std::string& argument)
{
    std::wstring path = toWide(program);
    if (path.empty() || path.find(L'"') != std::wstring::npos)
        return false;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const std::wstring line = commandLine(path, toWide(argument));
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
    if (!started)
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace tarnwick::win32
