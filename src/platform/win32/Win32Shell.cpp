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

bool startDetached(const std::string& program, const std::string& argument)
{
    std::wstring path = nativePath(program);
    if (path.empty() || path.find(L'"') != std::wstring::npos)
        return false;
    // Only a program file itself: the shell would hand a script to its
    // interpreter (a .bat to the command shell), and a bare name would make
    // it search the path.
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    if (length == 0 || length >= std::size(full))
        return false;
    path.assign(full, length);
    const std::wstring::size_type dot = path.find_last_of(L".\\");
    if (dot == std::wstring::npos || path[dot] != L'.' || _wcsicmp(path.c_str() + dot, L".exe") != 0)
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;

    ensureComInitialized();
    const std::wstring parameters = quoteArgument(toWide(argument));
    // The shell's start, unlike CreateProcess, raises the elevation prompt
    // for a program that asks for administrator rights or that Windows'
    // installer detection flags (an "Updater" or "setup" without manifest).
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOZONECHECKS;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info))
        return false;
    if (info.hProcess)
        CloseHandle(info.hProcess);
    return true;
}

}  // namespace tarnwick::win32
