// SPDX-License-Identifier: MIT
// Writes what Windows itself makes of every locale it lists, for the Linux
// check of the program's own derivation (tests/wine/): per locale one line
// of tab-separated fields, UTF-8:
//   name, sShortTime, sShortDate,
//   then for each fixed moment the time and the date as GetTimeFormatEx and
//   GetDateFormatEx write them with those two patterns,
//   then the names the Win32 layer supplies (lists joined by \x1f), or "-"
//   when it supplies none.
//
//   tarnwick_locale_dump OUTPUT_FILE
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32Text.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace tarnwick;

namespace {

// The moments the check formats: a morning with one-digit fields and an
// evening late in the year, so names, padding and designators all show.
const SYSTEMTIME moments[] = {
    {2024, 3, 2, 5, 9, 4, 7, 0},     // Tuesday 5 March 2024, 09:04:07
    {2024, 12, 2, 17, 21, 5, 7, 0},  // Tuesday 17 December 2024, 21:05:07
};

std::string info(const wchar_t* locale, LCTYPE type)
{
    wchar_t buffer[256];
    const int length = GetLocaleInfoEx(locale, type, buffer, 256);
    return length > 0 ? win32::toUtf8(buffer, static_cast<std::size_t>(length - 1)) : std::string("?");
}

std::string timeText(const wchar_t* locale, const SYSTEMTIME& at, const std::wstring& pattern)
{
    wchar_t buffer[256];
    const int length = GetTimeFormatEx(locale, 0, &at, pattern.c_str(), buffer, 256);
    return length > 0 ? win32::toUtf8(buffer, static_cast<std::size_t>(length - 1)) : std::string("?");
}

std::string dateText(const wchar_t* locale, const SYSTEMTIME& at, const std::wstring& pattern)
{
    wchar_t buffer[256];
    const int length = GetDateFormatEx(locale, 0, &at, pattern.c_str(), buffer, 256, nullptr);
    return length > 0 ? win32::toUtf8(buffer, static_cast<std::size_t>(length - 1)) : std::string("?");
}

std::string joined(const std::vector<std::string>& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? "\x1f" : "") + list[i];
    return out;
}

std::vector<std::wstring> locales;

BOOL CALLBACK collect(LPWSTR name, DWORD, LPARAM)
{
    if (name && *name)  // the invariant locale has the empty name
        locales.emplace_back(name);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick_locale_dump OUTPUT_FILE\n");
        return 2;
    }
    if (!EnumSystemLocalesEx(collect, LOCALE_ALL, 0, nullptr) || locales.empty()) {
        std::fprintf(stderr, "EnumSystemLocalesEx failed: %s\n", win32::systemErrorText(GetLastError()).c_str());
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (const std::wstring& locale : locales) {
        const std::string name = win32::toUtf8(locale);
        const std::string shortTime = info(locale.c_str(), LOCALE_SSHORTTIME);
        const std::string shortDate = info(locale.c_str(), LOCALE_SSHORTDATE);
        std::string line = name + "\t" + shortTime + "\t" + shortDate;
        for (const SYSTEMTIME& at : moments) {
            line += "\t" + timeText(locale.c_str(), at, win32::toWide(shortTime));
            line += "\t" + dateText(locale.c_str(), at, win32::toWide(shortDate));
        }
        const auto texts = win32::localeTexts(name);
        if (texts) {
            line += "\t" + texts->am + "\t" + texts->pm;
            for (const auto* list : {&texts->longDays, &texts->shortDays, &texts->longMonths, &texts->shortMonths,
                                     &texts->longMonthsWithDay, &texts->shortMonthsWithDay})
                line += "\t" + joined(*list);
        } else {
            line += "\t-";
        }
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fclose(out);
    std::printf("%zu locales\n", locales.size());
    return 0;
}
