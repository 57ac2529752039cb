// SPDX-License-Identifier: MIT
// Day, month and AM/PM names from Windows' own locale data.
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnwick;

namespace {

std::string info(const std::wstring& locale, LCTYPE type)
{
    wchar_t buffer[256];
    const int length = GetLocaleInfoEx(locale.c_str(), type, buffer, 256);
    return length > 0 ? win32::toUtf8(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

std::vector<std::wstring> systemLocales()
{
    std::vector<std::wstring> found;
    EnumSystemLocalesEx(
        [](LPWSTR name, DWORD, LPARAM list) -> BOOL {
            if (name && *name)
                reinterpret_cast<std::vector<std::wstring>*>(list)->emplace_back(name);
            return TRUE;
        },
        LOCALE_ALL, reinterpret_cast<LPARAM>(&found), nullptr);
    return found;
}

struct NameCase {
    const char* locale;
    const std::vector<std::string> LocaleTexts::*list;
    std::size_t index;
    const char* name;
};

}  // namespace

TEST(LocaleTexts, NamesInTheFormsWindowsUses)
{
    const NameCase cases[] = {
        // (Wine's Finnish weekdays are the in-sentence "tiistaina", where
        // Windows has "tiistai": Wine's data, not ours to check.)
        {"ru-RU", &LocaleTexts::longMonths, 11, "декабрь"},
        {"ru-RU", &LocaleTexts::longMonthsWithDay, 11, "декабря"},
        {"pl-PL", &LocaleTexts::longMonthsWithDay, 11, "grudnia"},
        {"de-DE", &LocaleTexts::longDays, 0, "Montag"},
        {"de-DE", &LocaleTexts::longDays, 6, "Sonntag"},
        {"en_US", &LocaleTexts::shortMonths, 0, "Jan"},
        {"en-US", &LocaleTexts::longMonthsWithDay, 11, "December"},
    };
    for (const NameCase& c : cases) {
        const auto texts = win32::localeTexts(c.locale);
        ASSERT_TRUE(texts) << c.locale;
        const std::vector<std::string>& list = (*texts).*(c.list);
        ASSERT_GT(list.size(), c.index) << c.locale;
        EXPECT_EQ(c.name, list[c.index]) << c.locale << " #" << c.index;
    }
}

TEST(LocaleTexts, Designators)
{
    const auto english = win32::localeTexts("en-US");
    ASSERT_TRUE(english);
    EXPECT_EQ("AM", english->am);
    EXPECT_EQ("PM", english->pm);
}

TEST(LocaleTexts, UnknownNamesGiveNothing)
{
    for (const char* name : {"", "xx-YY", "de-DE-extra-junk", "en US"})
        EXPECT_FALSE(win32::localeTexts(name)) << name;
}

// Every locale the system lists has its names, each list in Windows' own
// order (Monday first, January first) and AM/PM as Windows reports them.
TEST(LocaleTexts, EveryListedLocaleAgreesWithGetLocaleInfoEx)
{
    const auto locales = systemLocales();
    ASSERT_GT(locales.size(), 100u);
    for (const std::wstring& locale : locales) {
        const std::string name = win32::toUtf8(locale);
        const auto texts = win32::localeTexts(name);
        ASSERT_TRUE(texts) << name;
        ASSERT_EQ(7u, texts->longDays.size()) << name;
        ASSERT_EQ(12u, texts->shortMonthsWithDay.size()) << name;
        EXPECT_EQ(info(locale, LOCALE_SDAYNAME7), texts->longDays[6]) << name;
        EXPECT_EQ(info(locale, LOCALE_SABBREVDAYNAME1), texts->shortDays[0]) << name;
        EXPECT_EQ(info(locale, LOCALE_SMONTHNAME12), texts->longMonths[11]) << name;
        EXPECT_EQ(info(locale, LOCALE_SABBREVMONTHNAME1), texts->shortMonths[0]) << name;
        EXPECT_EQ(info(locale, LOCALE_SMONTHNAME5 | LOCALE_RETURN_GENITIVE_NAMES), texts->longMonthsWithDay[4]) << name;
        EXPECT_EQ(info(locale, LOCALE_S1159), texts->am) << name;
        EXPECT_EQ(info(locale, LOCALE_S2359), texts->pm) << name;
    }
}

namespace {

// Windows' own short date of a day in a locale (its calendar, its pattern).
std::string shortDate(const std::wstring& locale, const SYSTEMTIME& day)
{
    wchar_t buffer[128];
    const int length = GetDateFormatEx(locale.c_str(), DATE_SHORTDATE, &day, nullptr, buffer, 128, nullptr);
    return length > 0 ? win32::toUtf8(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace

// The year the clock shows is the year Windows shows in its own dates: for
// th-TH the Buddhist one (2569 for 2026) where Windows has the Thai
// calendar. Wine 8 reports that calendar for th-TH (LOCALE_ICALENDARTYPE 7)
// but writes every date in the Gregorian one, so there both say 2026.
TEST(CalendarYear, IsTheYearOfWindowsOwnDates)
{
    SYSTEMTIME day{};
    day.wYear = 2026;
    day.wMonth = 12;
    day.wDay = 16;
    for (const char* locale : {"th-TH", "ja-JP", "en-US", "de_DE"}) {
        const auto year = win32::calendarYear(locale, 2026, 12, 16);
        ASSERT_TRUE(year.has_value()) << locale;
        const std::string own = shortDate(win32::windowsLocaleName(locale), day);
        EXPECT_NE(own.find(year->fullYear), std::string::npos) << locale << ": " << year->fullYear << " in " << own;
        // The two-digit year is the end of the full one; the short one is
        // the same without a leading zero.
        ASSERT_GE(year->fullYear.size(), 2u) << locale;
        EXPECT_EQ(year->twoDigitYear, year->fullYear.substr(year->fullYear.size() - 2)) << locale;
        EXPECT_EQ(year->shortYear, std::to_string(std::stoi(year->twoDigitYear))) << locale;
    }
}

TEST(CalendarYear, TheEraIsNamedOnce)
{
    // "gg" in a picture gives the era twice under Wine; what the clock shows
    // in its place is the era once, as Windows writes it.
    const auto year = win32::calendarYear("en-US", 2026, 12, 16);
    ASSERT_TRUE(year.has_value());
    ASSERT_FALSE(year->era.empty());
    const std::string& era = year->era;
    const bool twice = era.size() % 2 == 0 && era.substr(0, era.size() / 2) == era.substr(era.size() / 2);
    EXPECT_FALSE(twice) << era;
}

TEST(CalendarYear, UnknownLocalesGiveNothing)
{
    EXPECT_FALSE(win32::calendarYear("xx-NOPE", 2026, 12, 16).has_value());
    EXPECT_FALSE(win32::calendarYear("", 2026, 12, 16).has_value());
}
