// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Locale.h"

#include "platform/win32/Win32Text.h"

#include <algorithm>

namespace tarnwick::win32 {

namespace {

// One locale value; false when Windows has none.
bool infoText(const std::wstring& locale, LCTYPE type, std::string& out)
{
    wchar_t buffer[128];
    const int length = GetLocaleInfoEx(locale.c_str(), type, buffer, static_cast<int>(std::size(buffer)));
    if (length <= 0)
        return false;
    out = toUtf8(buffer, static_cast<std::size_t>(length - 1));  // without the terminating NUL
    return true;
}

// `count` consecutive values from `first` (the constants of the seven days
// and the twelve months follow each other).
bool infoTexts(const std::wstring& locale, LCTYPE first, int count, LCTYPE flags, std::vector<std::string>& out)
{
    out.assign(static_cast<std::size_t>(count), std::string());
    for (int i = 0; i < count; ++i) {
        if (!infoText(locale, (first + static_cast<LCTYPE>(i)) | flags, out[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

// One date picture ("g", "yyyy", ...) written by Windows for a day.
bool dateText(const std::wstring& locale, const SYSTEMTIME& day, const wchar_t* picture, std::string& out)
{
    wchar_t buffer[64];
    const int length =
        GetDateFormatEx(locale.c_str(), 0, &day, picture, buffer, static_cast<int>(std::size(buffer)), nullptr);
    if (length <= 0)
        return false;
    out = toUtf8(buffer, static_cast<std::size_t>(length - 1));  // without the terminating NUL
    return true;
}

}  // namespace

std::wstring windowsLocaleName(const std::string& localeName)
{
    std::wstring name = toWide(localeName);
    std::replace(name.begin(), name.end(), L'_', L'-');
    return name;
}

std::optional<LocaleTexts> localeTexts(const std::string& localeName)
{
    const std::wstring locale = windowsLocaleName(localeName);
    // The empty name would be the invariant locale, which no user has.
    if (locale.empty() || !IsValidLocaleName(locale.c_str()))
        return std::nullopt;

    LocaleTexts texts;
    // Day 1 is Monday in Windows' numbering, as in ours. The genitive month
    // names are the ones Windows uses next to a day number ("15 декабря");
    // where a language has no such case Windows answers with the plain name.
    const bool complete =
        infoTexts(locale, LOCALE_SDAYNAME1, 7, 0, texts.longDays) &&
        infoTexts(locale, LOCALE_SABBREVDAYNAME1, 7, 0, texts.shortDays) &&
        infoTexts(locale, LOCALE_SMONTHNAME1, 12, 0, texts.longMonths) &&
        infoTexts(locale, LOCALE_SABBREVMONTHNAME1, 12, 0, texts.shortMonths) &&
        infoTexts(locale, LOCALE_SMONTHNAME1, 12, LOCALE_RETURN_GENITIVE_NAMES, texts.longMonthsWithDay) &&
        infoTexts(locale, LOCALE_SABBREVMONTHNAME1, 12, LOCALE_RETURN_GENITIVE_NAMES, texts.shortMonthsWithDay) &&
        infoText(locale, LOCALE_S1159, texts.am) && infoText(locale, LOCALE_S2359, texts.pm);
    if (!complete)
        return std::nullopt;
    return texts;
}

std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month, int day)
{
    const std::wstring locale = windowsLocaleName(localeName);
    if (locale.empty() || !IsValidLocaleName(locale.c_str()))
        return std::nullopt;
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    // Windows picks the calendar itself: the locale's default one, or the
    // user's choice (Control Panel\International\iCalendarType) when the
    // locale is the user's. "g" and "gg" both mean the era; Wine writes it
    // twice for "gg".
    CalendarYearTexts texts;
    const bool complete = dateText(locale, date, L"g", texts.era) && dateText(locale, date, L"yyyy", texts.fullYear) &&
                          dateText(locale, date, L"yy", texts.twoDigitYear) &&
                          dateText(locale, date, L"y", texts.shortYear);
    if (!complete)
        return std::nullopt;
    return texts;
}

}  // namespace tarnwick::win32
