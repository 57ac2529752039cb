// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Text.h"

#include "platform/Platform.h"

#include <climits>
#include <iterator>

namespace tarnwick::win32 {

namespace {

// Converts text between UTF-8 and UTF-16 and turns Win32 error codes into one-line messages. Both
// directions check the length, ask the system for the output size, then fill a string of that
// size. A sizing call that fails throws PlatformError with the text from systemErrorText, which
// itself goes back through toUtf8.
int checkedLength(std::size_t length)
{
    if (length > static_cast<std::size_t>(INT_MAX))
        throw PlatformError("text too long to convert");
    return static_cast<int>(length);
}

}  // namespace

std::wstring toWide(const std::string& utf8)
{
    // MultiByteToWideChar reports an error for a length of zero, so empty text must return before
    // the call.
    if (utf8.empty())
        return {};
    const int inLength = checkedLength(utf8.size());
    // Invalid sequences become U+FFFD rather than failing the whole call.
    const int outLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, nullptr, 0);
    if (outLength <= 0)
        throw PlatformError(systemErrorText(GetLastError()));
    std::wstring wide(static_cast<std::size_t>(outLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, wide.data(), outLength);
    return wide;
}

std::string toUtf8(const wchar_t* text, std::size_t length)
{
    if (length == 0)
        return {};
    const int inLength = checkedLength(length);
    // With an explicit length the count includes no terminator, and an embedded null is converted
    // like other characters.
    const int outLength = WideCharToMultiByte(CP_UTF8, 0, text, inLength, nullptr, 0, nullptr, nullptr);
    if (outLength <= 0)
        throw PlatformError(systemErrorText(GetLastError()));
    std::string utf8(static_cast<std::size_t>(outLength), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, inLength, utf8.data(), outLength, nullptr, nullptr);
    return utf8;
}

std::string toUtf8(const std::wstring& text)
{
    return toUtf8(text.data(), text.size());
}

std::string systemErrorText(DWORD code)
{
    wchar_t buffer[1024];
    // No arguments are passed, so placeholders such as %1 must stay as they are. A code without a
    // message gives length 0 and ends as "Windows error" plus its number.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    std::wstring text(buffer, length);
    for (wchar_t& c : text) {
        if (c == L'\r' || c == L'\n')
            c = L' ';
    }
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (text.empty())
        return "Windows error " + std::to_string(code);
    return toUtf8(text);
}

}  // namespace tarnwick::win32
