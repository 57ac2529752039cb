// SPDX-License-Identifier: MIT
#pragma once

// Handing work to the shell: the default open of a target and the detached
// start of a program with one argument.

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace tarnwick::win32 {

void shellOpen(const std::string& target);
bool startDetached(const std::string& program, const std::string& argument);
// The same start, keeping the process handle so that its exit code can be
// awaited. Null when it could not start.
std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument);

// The shell's start of a program file with one argument (quoted as for the
// detached start), which can raise the elevation prompt. The detached start
// falls back to it when Windows says the program needs elevation.
bool shellStart(const std::wstring& program, const std::wstring& argument);

// A path with Windows' own separators (forward slashes turned around).
std::wstring nativePath(const std::string& path);

// One argument quoted so that CommandLineToArgvW and the C runtime read it
// back unchanged: always in quotes, backslashes doubled only where they
// precede a quote, embedded quotes escaped.
std::wstring quoteArgument(const std::wstring& argument);

// The whole command line for `program` with one argument.
std::wstring commandLine(const std::wstring& program, const std::wstring& argument);

}  // namespace tarnwick::win32
