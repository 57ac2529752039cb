// SPDX-License-Identifier: MIT
// The regional patterns and locale name as the registry holds them, turned
// into the clock's format and formatted. Input: one byte of switches, eight
// bytes of moment, then the locale name, the date pattern and the time
// pattern as UTF-8, separated by zero bytes (registry text holds none).
//
// Beyond the sanitizers' checks: a locale gives all its names, the converted
// patterns stay within a few times the size of what they came from, text
// without pattern letters stays as it is through the conversion, the
// formatted text stays within what its tokens can produce, and text without
// any "%" is formatted as it stands.
#include "core/TimeFormat.h"
#include "support/FakePlatform.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tarnwick;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_timeformat: %s\n", what);
        std::abort();
    }
}

// The longest text one token can give: a name, or a number (a year of up
// to six characters with its sign).
int longestField(const LocaleNames& names)
{
    int longest = 8;
    for (const QStringList* list : {&names.shortDays, &names.longDays, &names.shortMonths, &names.longMonths}) {
        for (const QString& name : *list)
            longest = std::max(longest, static_cast<int>(name.size()));
    }
    return std::max({longest, static_cast<int>(names.am.size()), static_cast<int>(names.pm.size())});
}

// Every conversion rule turns at most one pattern letter into "%", "#" and
// a letter, and the seconds add a separator and two characters per
// separator kind.
bool convertedSizeIsBounded(const QString& from, const QString& to)
{
    return to.size() <= 4 * from.size() + 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    const std::uint8_t switches = data[0];
    std::int64_t rawMoment = 0;
    std::memcpy(&rawMoment, data + 1, sizeof rawMoment);
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data + 9), static_cast<int>(size - 9)).split('\0');
    const std::string localeName = parts.value(0).toStdString();
    const std::string shortDate = parts.value(1).toStdString();
    const std::string shortTime = parts.value(2).toStdString();

    // An unknown name falls back to en-US names and never throws.
    static test::FakePlatform platform;
    TimeFormat format;
    format.names = localeNamesFor(platform, RegistryData(localeName));
    const LocaleNames& names = format.names;
    require(names.shortDays.size() == 7 && names.longDays.size() == 7, "not seven day names");
    require(names.shortMonths.size() == 12 && names.longMonths.size() == 12, "not twelve month names");

    const bool seconds = switches & 1;
    const QString date = QString::fromStdString(shortDate);
    const QString time = QString::fromStdString(shortTime);
    require(convertedSizeIsBounded(date, convertDatePattern(date)), "the date pattern grew without bound");
    require(convertedSizeIsBounded(time, convertTimePattern(time, seconds)), "the time pattern grew without bound");

    // Text without pattern letters (the era "g" among them), quotes or "%" is
    // literal text throughout. "$" is the conversion's protection mark: one
    // in the pattern itself becomes the letter, as documented in the unit tests.
    static const QString special = QStringLiteral("dMygHhmst'%$");
    auto literalOnly = [](const QString& text) {
        return std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); });
    };
    if (literalOnly(date))
        require(convertDatePattern(date) == date, "literal text in a date pattern was changed");
    if (literalOnly(time))
        require(convertTimePattern(time, false) == time, "literal text in a time pattern was changed");

    TimeFormatInputs in;
    in.showSecondsInSystemClock = std::uint64_t{(switches >> 1) & 3u};
    in.flags.set(Setting::EnableSeconds, seconds)
        .set(Setting::DisableTime, switches & 8)
        .set(Setting::DisableDate, switches & 16)
        .set(Setting::EnableWeekDay, switches & 32);
    in.shortDate = shortDate;
    in.shortTime = shortTime;
    format.pattern = buildTimeFormat(in);
    require(convertedSizeIsBounded(date + time + QStringLiteral("\n\n"), format.pattern),
            "the format grew without bound");

    // Any moment within ten thousand years of 1970; now and then an invalid one.
    const std::int64_t tenThousandYears = std::int64_t{10000} * 366 * 86400 * 1000;
    const QDateTime moment =
        (switches & 64) ? QDateTime() : QDateTime::fromMSecsSinceEpoch(rawMoment % tenThousandYears, Qt::UTC);
    const int longest = longestField(names);
    for (const QString& pattern : {format.pattern, date, time}) {
        const TimeFormat raw{pattern, names};
        const QString text = formatTime(raw, moment);
        require(text.size() <= static_cast<int>(pattern.size()) * longest, "formatted text longer than its tokens");
        if (!pattern.contains(QLatin1Char('%')))
            require(text == pattern, "text without tokens was changed");
    }
    return 0;
}
