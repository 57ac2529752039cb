// SPDX-License-Identifier: MIT
#pragma once

// The platform interface speaks UTF-8; Windows speaks UTF-16. Every
// conversion and every system error text goes through here.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <string>

namespace tarnwick::win32 {

std::wstring toWide(const std::string& utf8);
std::string toUtf8(const wchar_t* text, std::size_t length);
std::string toUtf8(const std::wstring& text);

// The system's description of a Win32 error code, as one line (Windows ends
// its messages with CR/LF, and a few span several lines).
std::string systemErrorText(DWORD code);

}  // namespace tarnwick::win32
