// SPDX-License-Identifier: MIT
#include "support/TestFiles.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tarnwick::win32test {

std::wstring programDirectory()
{
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L"\\/"));
}

std::wstring helperProgram()
{
    return programDirectory() + L"\\tarnwick_argv_helper.exe";
}

std::optional<std::string> waitForFile(const std::wstring& path)
{
    constexpr int kPolls = 600;  // 600 x 50 ms
    for (int poll = 0; poll < kPolls; ++poll) {
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            // The helper renames its finished report into place; just after
            // that the name can still be refused for a moment (seen under a
            // loaded Wine), so a refusal is a reason to look again.
            if (file == INVALID_HANDLE_VALUE) {
                Sleep(50);
                continue;
            }
            std::string contents;
            char buffer[4096];
            DWORD got = 0;
            while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
                contents.append(buffer, got);
            CloseHandle(file);
            return contents;
        }
        Sleep(50);
    }
    return std::nullopt;
}

HelperReport parseHelperReport(const std::string& contents)
{
    HelperReport report;
    const auto first = contents.find('\n');
    const auto second = first == std::string::npos ? first : contents.find('\n', first + 1);
    if (second == std::string::npos)
        return report;
    report.argumentCount = std::stoi(contents.substr(0, first));
    report.hasConsole = contents.substr(first + 1, second - first - 1) == "1";
    report.firstArgument = contents.substr(second + 1);
    return report;
}

}  // namespace tarnwick::win32test
