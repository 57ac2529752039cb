// SPDX-License-Identifier: MIT
#pragma once

// Day, month and AM/PM names from Windows' own locale data, so the clock
// says what Windows says everywhere else.

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace tarnwick::win32 {

// "en_US" is read as "en-US". Nothing when Windows does not know the name.
std::optional<LocaleTexts> localeTexts(const std::string& localeName);

// The era and year of a day as Windows writes them in the locale's calendar
// (for the user's own locale, the calendar the user chose). Nothing when
// Windows does not know the locale or cannot write that day.
std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month, int day);

// The Windows form of a locale name: underscores become hyphens.
std::wstring windowsLocaleName(const std::string& localeName);

}  // namespace tarnwick::win32
