// SPDX-License-Identifier: MIT
#include "core/TimeFormat.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/Settings.h"
#include "core/SystemSettings.h"

#include <QLocale>
#include <QVector>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

namespace {

// Derives the pattern of the clock text from the regional settings and the flags, and formats
// moments with it. loadTimeFormat() reads the inputs, and buildTimeFormat() converts the regional
// date and time patterns to "%" tokens and puts them in the place of two placeholders in a layout
// of lines. Pattern, locale names and calendar are published together as one object, and
// formatTime() needs nothing else. An exception on the way leaves the format published before in
// place.
const QString timePlaceholder = QStringLiteral("%HH:%M");
const QString datePlaceholder = QStringLiteral("%d/%m/%Y");

using Replacement = std::pair<const char*, const char*>;

// Each step works on the result of the steps before it, so the order of a list is part of its
// meaning: longer runs of a letter must come before shorter ones, or "dd" would be taken for two
// single "d".
QString applyInOrder(QString text, std::initializer_list<Replacement> steps)
{
    for (const auto& [from, to] : steps)
        text.replace(QLatin1String(from), QLatin1String(to));
    return text;
}

// The order is a ranking: insertSeconds() takes the first of these that occurs anywhere in the
// unquoted text, not the one that stands leftmost there.
const char* const secondSeparators[] = {":", ".", "-", "/", "_"};

// A missing value never gets here as such, since readRegistryValue() has already put its default
// text in its place. What throws is a stored value of another type, and `what` names it in the
// message.
QString textOf(const RegistryData& value, const char* what)
{
    const auto text = regText(value);
    if (!text)
        throw TimeFormatError(std::string("The regional value ") + what + " is not text");
    return *text;
}

// Where neither the user's locale nor its language is known.
const char* const fallbackLocale = "en-US";

// The list has exactly `count` entries whatever the platform supplied: missing names become empty
// strings and surplus ones are dropped.
QStringList listOf(const std::vector<std::string>& names, std::size_t count)
{
    QStringList list;
    for (std::size_t i = 0; i < count; ++i)
        list << (i < names.size() ? QString::fromStdString(names[i]) : QString());
    return list;
}

LocaleNames namesOf(const LocaleTexts& texts)
{
    LocaleNames names;
    names.longDays = listOf(texts.longDays, 7);
    names.shortDays = listOf(texts.shortDays, 7);
    names.longMonths = listOf(texts.longMonths, 12);
    names.shortMonths = listOf(texts.shortMonths, 12);
    names.longMonthsWithDay = listOf(texts.longMonthsWithDay, 12);
    names.shortMonthsWithDay = listOf(texts.shortMonthsWithDay, 12);
    names.am = QString::fromStdString(texts.am);
    names.pm = QString::fromStdString(texts.pm);
    return names;
}

// The last resort, for a system that knows not even en-US: the clocks still
// show a time, and names in the language the program falls back to anyway.
LocaleNames englishNames()
{
    LocaleTexts texts;
    texts.longDays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    texts.shortDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    texts.longMonths = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    texts.shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    texts.longMonthsWithDay = texts.longMonths;
    texts.shortMonthsWithDay = texts.shortMonths;
    texts.am = "AM";
    texts.pm = "PM";
    return namesOf(texts);
}

// 7 gives "07"; a number with more than two digits is not cut.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A regional pattern is pattern letters with literal text between
// apostrophes ("HH 'h' mm", "d 'de' MMMM"). Only the unquoted parts are
// converted; a quote left open runs to the end.
struct Segment {
    QString text;
    // The text is held without its apostrophes; joinSegments() puts them back.
    bool quoted = false;
};

QVector<Segment> splitQuoted(const QString& pattern)
{
    QVector<Segment> segments;
    const QStringList parts = pattern.split(QLatin1Char('\''));
    // Parts at odd positions stood between apostrophes: "HH 'h' mm" splits into "HH ", "h" and "
    // mm". Closed quotes give an odd number of parts. "HH 'h" gives two, and by that even number
    // joinSegments() knows that the last apostrophe it wrote has to go again.
    for (int i = 0; i < parts.size(); ++i)
        segments.append({parts.at(i), i % 2 == 1});
    return segments;
}

// Quoted text keeps its apostrophes (the time text drops them when it is
// cleaned) and has its "%" doubled, so the formatter copies it as it stands.
QString joinSegments(const QVector<Segment>& segments)
{
    QString out;
    for (const Segment& segment : segments) {
        if (!segment.quoted) {
            out += segment.text;
            continue;
        }
        QString literal = segment.text;
        literal.replace(QLatin1Char('%'), QStringLiteral("%%"));
        out += QLatin1Char('\'') + literal + QLatin1Char('\'');
    }
    // An apostrophe that opened a quote without closing it stays where it was.
    if (segments.size() % 2 == 0)
        out.chop(1);
    return out;
}

// Seconds, when the pattern has none, follow the minutes with the first
// separator that the pattern's own letters use; literal text never supplies
// the separator, and a pattern without one, or without minutes, gets none.
void insertSeconds(QVector<Segment>& segments)
{
    QString separator;
    bool hasSeconds = false;
    // The segments are already converted here, so a capital "S" stands for both "%S" and "%#S".
    for (const Segment& segment : segments) {
        if (!segment.quoted && segment.text.contains(QLatin1Char('S')))
            hasSeconds = true;
    }
    if (hasSeconds)
        return;
    // The outer loop runs over the separators, so a ":" in a late segment wins over a "." in an
    // early one. The isEmpty() test keeps the first hit.
    for (const char* sep : secondSeparators) {
        for (const Segment& segment : segments) {
            if (separator.isEmpty() && !segment.quoted && segment.text.contains(QLatin1String(sep)))
                separator = QLatin1String(sep);
        }
    }
    if (separator.isEmpty())
        return;
    const QString field = separator + QStringLiteral("%S");
    // Going backwards puts the seconds behind the last minutes of the pattern, and the return
    // after the insertion keeps it to one place.
    for (int i = segments.size() - 1; i >= 0; --i) {
        Segment& segment = segments[i];
        if (segment.quoted)
            continue;
        const int padded = segment.text.lastIndexOf(QLatin1String("%M"));
        const int unpadded = segment.text.lastIndexOf(QLatin1String("%#M"));
        if (padded >= 0 || unpadded >= 0) {
            // The position just behind the minutes token, which is two characters long, or three
            // with "#". In "%#I:%M %p" the token starts at 4, so ":%S" goes in at 6 and the result
            // is "%#I:%M:%S %p".
            const int end = padded > unpadded ? padded + 2 : unpadded + 3;
            segment.text.insert(end, field);
            return;
        }
    }
    // Without minutes there is nothing for seconds to follow.
}

}  // namespace

// A stored 1 shows seconds whatever the flag says, and a stored 0 leaves it to the flag. Another
// number, or a value that is no number, means no seconds even with the flag on.
bool secondsWanted(const RegistryData& showSecondsInSystemClock, bool enableSeconds)
{
    if (regEquals(showSecondsInSystemClock, 0))
        return enableSeconds;
    return regEquals(showSecondsInSystemClock, 1);
}

QString layoutTemplate(bool disableTime, bool disableDate, bool enableWeekDay)
{
    // Time and date are taken out while "%A" still stands between them, each with the line break
    // on its inner side. With the week day gone first, no break would be left for the second of
    // them to match when both are disabled.
    QString layout = QStringLiteral("%HH:%M\n%A\n%d/%m/%Y");
    if (disableTime)
        layout.remove(QStringLiteral("%HH:%M\n"));
    if (disableDate)
        layout.remove(QStringLiteral("\n%d/%m/%Y"));
    if (!enableWeekDay) {
        layout.remove(QStringLiteral("%A"));
        // Without "%A" its line is empty: in the full layout two breaks meet and become one. With
        // the time or the date disabled as well, a single break is left at the start or the end,
        // and the next two steps remove it.
        layout.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        if (layout.endsWith(QLatin1Char('\n')))
            layout.chop(1);
        if (layout.startsWith(QLatin1Char('\n')))
            layout.remove(0, 1);
    }
    return layout;
}

QString convertDatePattern(QString pattern)
{
    // "dd/MM/yyyy" becomes "%d/%m/%Y" and "d.M.yy" becomes "%#d.%#m.%y". For "yy" the steps go
    // through "%$", which the "y" rule cannot touch, and then turn "$" into "y". The months need
    // no such shield, because their tokens hold no capital "M".
    QVector<Segment> segments = splitQuoted(pattern);
    for (Segment& segment : segments) {
        if (segment.quoted)
            continue;
        // "dd" is shielded as "%$" so the one-letter rule cannot hit it again;
        // so are "yy" and the era ("g", "gg"), which would otherwise stay as
        // raw letters in the text (a Japanese era pattern is "ggy/M/d").
        segment.text = applyInOrder(std::move(segment.text), {{"ddd", "%a"},
                                                              {"dd", "%$"},
                                                              {"d", "%#d"},
                                                              {"$", "d"},
                                                              {"MMMM", "%B"},
                                                              {"MMM", "%b"},
                                                              {"MM", "%m"},
                                                              {"M", "%#m"},
                                                              {"yyyy", "%Y"},
                                                              {"yy", "%$"},
                                                              {"y", "%#y"},
                                                              {"$", "y"},
                                                              {"gg", "%$"},
                                                              {"g", "%$"},
                                                              {"$", "g"}});
    }
    return joinSegments(segments);
}

QString convertTimePattern(QString pattern, bool seconds)
{
    // "HH:mm" becomes "%H:%M" and "h:mm tt" becomes "%#I:%M %p". The match is case-sensitive,
    // which keeps hours of the 24-hour clock ("H") apart from those of the 12-hour clock ("h").
    // "HH" is shielded as "%$", as the date rules do with "dd".
    QVector<Segment> segments = splitQuoted(pattern);
    for (Segment& segment : segments) {
        if (segment.quoted)
            continue;
        // An unquoted "Uhr" is kept away from the hour and minute rules as "~".
        segment.text = applyInOrder(std::move(segment.text), {{"Uhr", "~"},
                                                              {"HH", "%$"},
                                                              {"H", "%#H"},
                                                              {"$", "H"},
                                                              {"hh", "%I"},
                                                              {"h", "%#I"},
                                                              {"mm", "%M"},
                                                              {"m", "%#M"},
                                                              {"tt", "%p"},
                                                              {"t", "%p"},
                                                              {"ss", "%S"},
                                                              {"s", "%#S"}});
    }
    if (seconds)
        insertSeconds(segments);
    // Seconds have to be in before this point: once joined, the text no longer tells which parts
    // were quoted.
    QString p = joinSegments(segments);
    // A designator in front of seconds that follow it goes behind them.
    for (const char* sep : secondSeparators) {
        const QString s = QLatin1String(sep);
        // A regional "h:mm tt:ss" is "%#I:%M %p:%S" by now and leaves as "%#I:%M:%S %p".
        p.replace(QStringLiteral(" %p") + s + QStringLiteral("%S"), s + QStringLiteral("%S %p"));
        p.replace(QStringLiteral(" %p") + s + QStringLiteral("%#S"), s + QStringLiteral("%#S %p"));
    }
    return p;
}

QString buildTimeFormat(const TimeFormatInputs& in)
{
    const FlagSet& flags = in.flags;
    const bool seconds = secondsWanted(in.showSecondsInSystemClock, flags.isOn(Setting::EnableSeconds));
    QString layout = layoutTemplate(flags.isOn(Setting::DisableTime), flags.isOn(Setting::DisableDate),
                                    flags.isOn(Setting::EnableWeekDay));
    // Both patterns are converted even if their line is disabled, so a date that is not text
    // throws with DisableDate on too.
    const QString date = convertDatePattern(textOf(in.shortDate, "sShortDate"));
    const QString time = convertTimePattern(textOf(in.shortTime, "sShortTime"), seconds);
    // The placeholders have to match the text in layoutTemplate() to the letter. Where the layout
    // has dropped a line, its placeholder is not found and the replacement does nothing.
    layout.replace(datePlaceholder, date);
    layout.replace(timePlaceholder, time);
    return layout;
}

LocaleNames localeNamesFor(Platform& platform, const RegistryData& localeName)
{
    const auto asText = regText(localeName);
    const std::string name = asText ? asText->toStdString() : std::string();
    std::vector<std::string> candidates;
    if (!name.empty())
        candidates.push_back(name);
    // Either sign may divide language and region: "prs-AF" gives the candidates "prs-AF", "prs"
    // and "en-US", in this order. A value that is not text leaves `name` empty, and only "en-US"
    // is tried.
    const auto languageEnd = name.find_first_of("-_");
    if (languageEnd != std::string::npos && languageEnd > 0)
        candidates.push_back(name.substr(0, languageEnd));
    candidates.emplace_back(fallbackLocale);

    std::optional<LocaleTexts> texts;
    std::string used;
    for (const std::string& candidate : candidates) {
        texts = platform.localeTexts(candidate);
        if (texts) {
            used = candidate;
            break;
        }
    }
    const QString shown = asText ? QStringLiteral("\"%1\"").arg(*asText) : QStringLiteral("(not text)");
    if (!texts) {
        diag(QStringLiteral("Unknown locale %1: using built-in English names").arg(shown));
        return englishNames();
    }
    // This also holds for a value that is empty or not text, since the name used is then "en-US"
    // and `name` is empty.
    if (used != name)
        diag(QStringLiteral("Unknown locale %1: using the names of %2").arg(shown, QString::fromStdString(used)));
    return namesOf(*texts);
}

QString formatTime(const TimeFormat& format, const QDateTime& moment)
{
    const QString& p = format.pattern;
    const LocaleNames& names = format.names;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // A month next to a day number takes the form the language uses there.
    const bool withDay = p.contains(QLatin1String("%d")) || p.contains(QLatin1String("%#d"));
    const QStringList& shortMonths = withDay ? names.shortMonthsWithDay : names.shortMonths;
    const QStringList& longMonths = withDay ? names.longMonthsWithDay : names.longMonths;
    // Qt counts days and months from 1 and gives 0 for an invalid date, which yields an empty name
    // here instead of a read outside the list.
    auto name = [](const QStringList& list, int oneBased) {
        return oneBased >= 1 && oneBased <= list.size() ? list.at(oneBased - 1) : QString();
    };
    // The calendar is asked only when a year or era is shown.
    bool calendarAsked = false;
    std::optional<CalendarYearTexts> calendarTexts;
    // The calendar is asked at most once for each formatted moment. `calendarAsked` is kept apart
    // from the result because an empty result is an answer too and must not lead to asking again.
    auto calendarYear = [&]() -> const std::optional<CalendarYearTexts>& {
        if (!calendarAsked && format.calendar)
            calendarTexts = format.calendar->of(date);
        calendarAsked = true;
        return calendarTexts;
    };

    QString out;
    out.reserve(p.size() + 16);
    for (int i = 0; i < p.size(); ++i) {
        // A "%" at the very end has no letter to go with it and is copied like other text.
        if (p.at(i) != QLatin1Char('%') || i + 1 >= p.size()) {
            out += p.at(i);
            continue;
        }
        // "#" counts as a modifier only when a letter follows; in a closing "%#" it is taken as
        // the letter itself, which is unknown, so both characters are copied.
        const bool noPad = p.at(i + 1) == QLatin1Char('#') && i + 2 < p.size();
        const QChar letter = p.at(noPad ? i + 2 : i + 1);
        auto number = [noPad](int n) { return noPad ? QString::number(n) : twoDigits(n); };
        QString field;
        bool known = true;
        switch (letter.unicode()) {
        case 'a':
            field = name(names.shortDays, date.dayOfWeek());
            break;
        case 'A':
            field = name(names.longDays, date.dayOfWeek());
            break;
        case 'b':
            field = name(shortMonths, date.month());
            break;
        case 'B':
            field = name(longMonths, date.month());
            break;
        case 'd':
            field = number(date.day());
            break;
        case 'm':
            field = number(date.month());
            break;
        case 'Y':
            field = calendarYear() ? QString::fromStdString(calendarYear()->fullYear) : QString::number(date.year());
            break;
        case 'y':
            // The calendar supplies a text of its own for each width. Without one, 2005 gives "05"
            // for "%y" and "5" for "%#y".
            if (calendarYear())
                field = QString::fromStdString(noPad ? calendarYear()->shortYear : calendarYear()->twoDigitYear);
            else
                field = number(date.year() % 100);
            break;
        case 'g':
            field = calendarYear() ? QString::fromStdString(calendarYear()->era) : QString();
            break;
        case 'H':
            field = number(time.hour());
            break;
        case 'I':
            field = number(hour12);
            break;
        case 'M':
            field = number(time.minute());
            break;
        case 'S':
            field = number(time.second());
            break;
        case 'p':
            field = time.hour() < 12 ? names.am : names.pm;
            break;
        case '%':
            // Undoes the doubling that joinSegments() applies to quoted text.
            field = QStringLiteral("%");
            break;
        default:
            known = false;
        }
        if (!known) {
            // Only the "%" is copied here; the characters after it follow in the next rounds as
            // ordinary text.
            out += p.at(i);
            continue;
        }
        out += field;
        // Steps over the letter, and over "#" if there is one; the loop's own step accounts for
        // the "%".
        i += noPad ? 2 : 1;
    }
    return out;
}

void loadTimeFormat(Platform& platform, const Settings& settings, Guarded<std::shared_ptr<const TimeFormat>>& published)
{
    TimeFormatInputs in;
    in.flags = settings.flags();
    in.showSecondsInSystemClock =
        readRegistryValue(platform, reg::advanced, QStringLiteral("ShowSecondsInSystemClock"), std::uint64_t{0});

    auto format = std::make_shared<TimeFormat>();
    const RegistryData localeName =
        readRegistryValue(platform, reg::international, QStringLiteral("LocaleName"), std::string("en_US"));
    format->names = localeNamesFor(platform, localeName);
    // A locale name that is not text leaves the calendar null, and formatTime() then writes
    // Gregorian years and no era.
    if (const auto name = regText(localeName))
        format->calendar = std::make_shared<CalendarYears>(platform, name->toStdString());

    in.shortDate =
        readRegistryValue(platform, reg::international, QStringLiteral("sShortDate"), std::string("dd/MM/yyyy"));
    in.shortTime = readRegistryValue(platform, reg::international, QStringLiteral("sShortTime"), std::string("H:mm"));
    format->pattern = buildTimeFormat(in);
    format->hyphenFix = in.flags.isOn(Setting::EnableHyphenFix);

    // Both regional patterns have been converted by now, so no TimeFormatError can come after this
    // point. The new format replaces the old one whole, and whoever still holds the old pointer
    // keeps that format alive.
    KillableThread::stopPoint();
    published.set(std::move(format));
}

}  // namespace tarnwick
