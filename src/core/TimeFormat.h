// SPDX-License-Identifier: MIT
#pragma once

#include "core/CalendarYears.h"
#include "core/FlagSet.h"
#include "core/Guarded.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace tarnwick {

class Settings;

// The names a formatted time needs, taken from one locale when the format is
// derived and published with it, so no thread ever touches a process-wide
// locale while another formats.
struct LocaleNames {
    QStringList shortDays, longDays;                    // Monday first, 7 each
    QStringList shortMonths, longMonths;                // January first, 12 each, standing alone
    QStringList shortMonthsWithDay, longMonthsWithDay;  // the same next to a day number
    QString am, pm;
};

// A time format (strftime tokens, "#" meaning "no leading zero") together
// with the names of its locale and the calendar that writes its years ("%Y",
// "%y", "%#y") and era ("%g"); without one, the Gregorian year and no era.
// `hyphenFix` is the clean-up of the formatted text (see TimeText.h), read
// with the flags the pattern is made from.
struct TimeFormat {
    QString pattern;
    LocaleNames names;
    std::shared_ptr<CalendarYears> calendar = nullptr;
    bool hyphenFix = false;
};

class TimeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a derivation reads: registry values as stored, and the flags
// (EnableSeconds, DisableTime, DisableDate, EnableWeekDay count).
struct TimeFormatInputs {
    RegistryData showSecondsInSystemClock{std::uint64_t{0}};
    RegistryData shortDate{std::string("dd/MM/yyyy")};
    RegistryData shortTime{std::string("H:mm")};
    FlagSet flags;
};

bool secondsWanted(const RegistryData& showSecondsInSystemClock, bool enableSeconds);
QString layoutTemplate(bool disableTime, bool disableDate, bool enableWeekDay);
QString convertDatePattern(QString pattern);
QString convertTimePattern(QString pattern, bool seconds);
// The whole pattern of the format; throws TimeFormatError for a regional
// pattern that is not text.
QString buildTimeFormat(const TimeFormatInputs& in);

// The names of a Windows locale name ("de-DE", "en_US") as the platform
// supplies them. A name the platform does not know falls back to its
// language ("prs-AF" to "prs"), then to en-US, with one line; never fails.
LocaleNames localeNamesFor(Platform& platform, const RegistryData& localeName);

// Formats a moment with the pattern; characters outside the tokens are
// copied, an unknown "%" sequence is copied as it stands. Month names take
// their form next to a day number when the pattern holds a day number.
QString formatTime(const TimeFormat& format, const QDateTime& moment);

// Derives the format from the platform's registry and the flags in
// `settings` (read once, together) and publishes it in `published`, where
// the time text reads it.
// Throws TimeFormatError when a regional pattern is not text; the published
// format then stays as it was.
void loadTimeFormat(Platform& platform, const Settings& settings,
                    Guarded<std::shared_ptr<const TimeFormat>>& published);

}  // namespace tarnwick
