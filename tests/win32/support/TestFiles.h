// SPDX-License-Identifier: MIT
#pragma once

// Files the tests and the helper program exchange.

#include <optional>
#include <string>

namespace tarnwick::win32test {

// The folder of the running test program (the helper is built next to it).
std::wstring programDirectory();
std::wstring helperProgram();

// Waits until `path` exists, then returns its contents; gives up after a
// generous bound (a process start under Wine can take a few seconds on a
// busy machine) and returns nothing.
std::optional<std::string> waitForFile(const std::wstring& path);

// What the helper program reported about its start.
struct HelperReport {
    int argumentCount = -1;
    bool hasConsole = true;
    std::string firstArgument;
};
HelperReport parseHelperReport(const std::string& contents);

}  // namespace tarnwick::win32test
