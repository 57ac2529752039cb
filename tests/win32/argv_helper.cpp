// SPDX-License-Identifier: MIT
// A stand-in for the programs that the platform layer starts: it reports
// how it was started to the file named in TARNWICK_HELPER_OUTPUT, as
//   line 1: the number of arguments after the program name
//   line 2: 1 when it has a console window, 0 otherwise
//   then:   its first argument, UTF-8, exactly as received
// The file is written under another name first and then renamed, so a
// reader never sees half of it. After that it waits TARNWICK_HELPER_SLEEP_MS
// milliseconds when that is set, and ends with TARNWICK_HELPER_EXIT_CODE
// (0 when unset), as an installer that fails would.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// shellapi.h needs the declarations of windows.h first.
#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

unsigned long numberFromEnvironment(const wchar_t* name)
{
    wchar_t value[32];
    const DWORD length = GetEnvironmentVariableW(name, value, 32);
    return length > 0 && length < 32 ? std::wcstoul(value, nullptr, 10) : 0;
}

}  // namespace

int main()
{
    wchar_t output[MAX_PATH * 2];
    const DWORD outputLength = GetEnvironmentVariableW(L"TARNWICK_HELPER_OUTPUT", output, MAX_PATH * 2);
    if (outputLength == 0 || outputLength >= MAX_PATH * 2)
        return 2;

    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return 3;
    std::string report = std::to_string(argc - 1) + "\n" + (GetConsoleWindow() ? "1" : "0") + "\n";
    if (argc > 1)
        report += utf8(argv[1]);
    LocalFree(argv);

    const std::wstring finalName(output, outputLength);
    const std::wstring partName = finalName + L".part";
    const HANDLE file =
        CreateFileW(partName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(partName.c_str(), finalName.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 5;
    Sleep(static_cast<DWORD>(numberFromEnvironment(L"TARNWICK_HELPER_SLEEP_MS")));
    return static_cast<int>(numberFromEnvironment(L"TARNWICK_HELPER_EXIT_CODE"));
}
