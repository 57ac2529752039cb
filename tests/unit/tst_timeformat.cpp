// SPDX-License-Identifier: MIT
// The time format derived from the regional patterns and the line flags, and
// the text our own formatter makes of it.
#include "app/App.h"
#include "clock/TimeText.h"
#include "core/SystemSettings.h"
#include "core/TimeFormat.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

#include <optional>
#include <string>
#include <tuple>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

// Lets RegistryData travel through Qt Test data tables. The addColumn and QFETCH calls in
// secondsRule and unknownLocaleFallsBack need the type to be known to QVariant.
Q_DECLARE_METATYPE(tarnwick::RegistryData)

namespace {
// Hour, minute and second are all single digits, so a padded field and an unpadded one give
// different text: %H is 09 where %#H is 9.
const QDateTime morning(QDate(2024, 12, 14), QTime(9, 5, 7));  // a Saturday
const QDateTime evening(QDate(2024, 12, 14), QTime(21, 5, 7));

// What a calendar writes for an era and a year, in the fake system.
CalendarYearTexts yearTexts(const std::string& era, int year)
{
    // The last two digits serve both short forms. Year 2569 gives "2569", "69" and "69"; year 8
    // gives "8", "08" and "8", so only the third text carries the leading zero.
    const int lastTwo = year % 100;
    return {era, std::to_string(year), (lastTwo < 10 ? "0" : "") + std::to_string(lastTwo), std::to_string(lastTwo)};
}

// The Thai solar calendar counts from 543 BC; the Japanese era calendar
// from each emperor's accession (Reiwa from 1 May 2019).
std::optional<CalendarYearTexts> thaiYear(int year, int, int)
{
    // Month and day play no part because this year starts on 1 January as the Gregorian one does:
    // any day of 2026 gives 2569.
    return yearTexts("", year + 543);
}
std::optional<CalendarYearTexts> japaneseEraYear(int year, int month, int day)
{
    // Tuples compare from left to right, so 2019-4-30 is still before the change (4 is less than
    // 5) and 2019-5-1 is the first day on or after it. The first year counts as 1: 2019 - 2018.
    if (std::make_tuple(year, month, day) >= std::make_tuple(2019, 5, 1))
        return yearTexts("令和", year - 2018);
    // Every earlier date lands here, so the helper holds only for days within this era; 30 April
    // 2019 gives year 31.
    return yearTexts("平成", year - 1988);
}

// Runs the derivation and the formatting once, as the tests of the whole road need them. Registry
// values, calendars and flag files must be in place before the call, because the format is loaded
// a single time from what is there. Callers keep a TestHome alive around it, since the App is
// opened on the current home directory.
QString textFor(FakePlatform& platform, const QDateTime& at)
{
    App app(platform, QDir::homePath());
    loadTimeFormat(app.platform(), app.settings(), app.dateTimeFormat);
    // The hyphen fix is passed as off, so hyphens in the expected texts stay as the pattern has
    // them. Quotes kept by the conversion disappear only in this last step.
    return cleanTimeText(formatTime(*app.dateTimeFormat.get(), at), false);
}
}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, then the test once for each row. The early tests check one conversion step at a time on
// plain strings; the later ones go through an App on a fake platform, so a failure in both points
// at the step and not at the wiring.
class TimeFormatTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        // The rows cover all eight combinations of the three flags. Time, weekday and date keep
        // this order, and a line feed stands only between parts that are present, so a lone part
        // has none before or after it.
        QTest::addColumn<bool>("disableTime");
        QTest::addColumn<bool>("disableDate");
        QTest::addColumn<bool>("weekDay");
        QTest::addColumn<QString>("layout");
        QTest::newRow("all three") << false << false << true << "%HH:%M\n%A\n%d/%m/%Y";
        QTest::newRow("default") << false << false << false << "%HH:%M\n%d/%m/%Y";
        QTest::newRow("time, weekday") << false << true << true << "%HH:%M\n%A";
        QTest::newRow("time") << false << true << false << "%HH:%M";
        QTest::newRow("weekday, date") << true << false << true << "%A\n%d/%m/%Y";
        QTest::newRow("date") << true << false << false << "%d/%m/%Y";
        QTest::newRow("weekday") << true << true << true << "%A";
        QTest::newRow("nothing") << true << true << false << "";
    }
    void layout()
    {
        QFETCH(bool, disableTime);
        QFETCH(bool, disableDate);
        QFETCH(bool, weekDay);
        QFETCH(QString, layout);
        // The template is compared as text and is not run through the formatter here.
        QCOMPARE(layoutTemplate(disableTime, disableDate, weekDay), layout);
    }

    void datePattern_data()
    {
        // The length of a run of letters picks the field: d is %#d, dd is %d and ddd is %a; M and
        // MM are numbers, MMM and MMMM are names; y, yy and yyyy are %#y, %y and %Y. The # marks a
        // number without a leading zero.
        QTest::addColumn<QString>("regional");
        QTest::addColumn<QString>("format");
        QTest::newRow("dd/MM/yyyy") << "dd/MM/yyyy"
                                    << "%d/%m/%Y";
        QTest::newRow("M/d/yyyy") << "M/d/yyyy"
                                  << "%#m/%#d/%Y";
        QTest::newRow("dd.MM.yyyy") << "dd.MM.yyyy"
                                    << "%d.%m.%Y";
        // A run of four is taken as ddd followed by a single d, so Saturday the 14th would read
        // Sat14 and not the full weekday name.
        QTest::newRow("dddd") << "dddd"
                              << "%a%#d";
        QTest::newRow("names") << "ddd d MMMM yy"
                               << "%a %#d %B %y";
        QTest::newRow("MMM") << "d-MMM-yy"
                             << "%#d-%b-%y";
        // A dollar sign comes out as the plain letter d, which is not converted again into a day
        // field.
        QTest::newRow("dollar becomes d") << "$ dd"
                                          << "d %d";
        // Real Windows patterns with quoted text, which stays as it is.
        QTest::newRow("es d 'de' MMMM") << "d 'de' MMMM"
                                        << "%#d 'de' %B";
        QTest::newRow("es d 'de' MMMM 'de' yyyy") << "d 'de' MMMM 'de' yyyy"
                                                  << "%#d 'de' %B 'de' %Y";
        QTest::newRow("bg d.M.yyyy 'г.'") << "d.M.yyyy 'г.'"
                                          << "%#d.%#m.%Y 'г.'";
        // A percent sign in quoted text is doubled, because the formatter would otherwise read %m
        // as the month. It turns %% back into one percent sign.
        QTest::newRow("percent in quotes") << "dd 'd%m'"
                                           << "%d 'd%%m'";
        // Without a closing quote the rest of the pattern counts as quoted, so MMMM stays as
        // letters.
        QTest::newRow("quote left open") << "dd 'de MMMM"
                                         << "%d 'de MMMM";
        // The era and a one-letter year become fields, never raw letters.
        QTest::newRow("ja era ggy/M/d") << "ggy/M/d"
                                        << "%g%#y/%#m/%#d";
        // One g and two give the same single %g field.
        QTest::newRow("era once, yy") << "g yy"
                                      << "%g %y";
        QTest::newRow("one-letter year") << "d.M.y"
                                         << "%#d.%#m.%#y";
    }
    void datePattern()
    {
        QFETCH(QString, regional);
        QFETCH(QString, format);
        QCOMPARE(convertDatePattern(regional), format);
    }

    void timePattern_data()
    {
        // When seconds are wanted, %S is put right after the minutes field, joined by the
        // separator the pattern itself uses, a colon or a dot. It is left out when the pattern has
        // no minutes, no such separator outside quotes, or a seconds field of its own.
        QTest::addColumn<QString>("regional");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<QString>("format");
        QTest::newRow("H:mm") << "H:mm" << false << "%#H:%M";
        QTest::newRow("H:mm seconds") << "H:mm" << true << "%#H:%M:%S";
        QTest::newRow("HH:mm") << "HH:mm" << false << "%H:%M";
        // Unpadded minutes: the seconds come after the whole minutes token,
        // and they are padded all the same.
        QTest::newRow("H:m") << "H:m" << false << "%#H:%#M";
        QTest::newRow("H:m seconds") << "H:m" << true << "%#H:%#M:%S";
        QTest::newRow("h:m tt seconds") << "h:m tt" << true << "%#I:%#M:%S %p";
        QTest::newRow("H.m 'h' seconds") << "H.m 'h'" << true << "%#H.%#M.%S 'h'";
        QTest::newRow("h:mm tt") << "h:mm tt" << false << "%#I:%M %p";
        QTest::newRow("h:mm tt seconds") << "h:mm tt" << true << "%#I:%M:%S %p";
        QTest::newRow("tt h:mm seconds") << "tt h:mm" << true << "%p %#I:%M:%S";
        QTest::newRow("H.mm seconds") << "H.mm" << true << "%#H.%M.%S";
        // The pattern already has seconds, so the flag must not add a second field.
        QTest::newRow("HH:mm:ss") << "HH:mm:ss" << true << "%H:%M:%S";
        // With no separator between hours and minutes there is nothing to join the seconds with,
        // and the pattern stays without them.
        QTest::newRow("HHmm") << "HHmm" << true << "%H%M";
        QTest::newRow("Uhr") << "HH:mm 'Uhr'" << false << "%H:%M 'Uhr'";
        // The unquoted word is replaced by a tilde, since the h in it would otherwise be read as
        // an hour letter. cleanTimeText puts the word back.
        QTest::newRow("Uhr unquoted") << "HH:mm Uhr" << false << "%H:%M ~";
        QTest::newRow("Uhr, seconds after the minutes") << "HH:mm 'Uhr'" << true << "%H:%M:%S 'Uhr'";
        // The seconds take the colon that stands before the minutes, and the hyphen after them
        // stays where it was.
        QTest::newRow("two separators, one seconds field") << "H:mm-x" << true << "%#H:%M:%S-x";
        QTest::newRow("fr-CA HH 'h' mm") << "HH 'h' mm" << false << "%H 'h' %M";
        // Only spaces and quoted text stand between the fields, so the wish for seconds has no
        // effect here.
        QTest::newRow("fr-CA, no separator for seconds") << "HH 'h' mm" << true << "%H 'h' %M";
        QTest::newRow("bg H:mm 'ч.'") << "H:mm 'ч.'" << false << "%#H:%M 'ч.'";
        QTest::newRow("bg, seconds before the literal") << "H:mm 'ч.'" << true << "%#H:%M:%S 'ч.'";
        // A dot inside quotes is text and does not count as a separator.
        QTest::newRow("separator only in quotes") << "H'.'mm" << true << "%#H'.'%M";
        // Quoted letters are not a designator, so they stay as text and the seconds go in front of
        // them.
        QTest::newRow("designator in quotes") << "H:mm 'tt'" << true << "%#H:%M:%S 'tt'";
        QTest::newRow("no minutes") << "H:'h'" << true << "%#H:'h'";
        // A single t gives the same %p as tt. The pattern's own one-letter seconds stay unpadded,
        // and no padded field is added beside them.
        QTest::newRow("designator with h:mm:s") << "h:mm:s t" << true << "%#I:%M:%#S %p";
        // In a time pattern the dollar sign becomes a plain H, where a date pattern makes it d.
        QTest::newRow("dollar becomes H") << "$ h" << false << "H %#I";
    }
    void timePattern()
    {
        QFETCH(QString, regional);
        QFETCH(bool, seconds);
        QFETCH(QString, format);
        QCOMPARE(convertTimePattern(regional, seconds), format);
    }

    void secondsRule_data()
    {
        // The registry value comes before the flag. Only the number 0 leaves the choice to the
        // flag; 1 shows seconds even with the flag off, and 2 hides them even with it on. A value
        // that is not a number hides them too, so the text "1" does not act like the number 1.
        QTest::addColumn<RegistryData>("registry");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("0, flag off") << RegistryData(std::uint64_t{0}) << false << false;
        QTest::newRow("0, flag on") << RegistryData(std::uint64_t{0}) << true << true;
        QTest::newRow("1, flag off") << RegistryData(std::uint64_t{1}) << false << true;
        QTest::newRow("2, flag on") << RegistryData(std::uint64_t{2}) << true << false;
        QTest::newRow("text 1, flag on") << RegistryData(std::string("1")) << true << false;
        QTest::newRow("bytes, flag on") << RegistryData(RegistryBytes{1}) << true << false;
    }
    void secondsRule()
    {
        QFETCH(RegistryData, registry);
        QFETCH(bool, flag);
        QFETCH(bool, wanted);
        QCOMPARE(secondsWanted(registry, flag), wanted);
    }

    void formatter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        // Day, month, minute and second have one digit and the hour is zero, which tries the
        // padding and the midnight case with one value.
        const QDateTime early(QDate(2009, 3, 2), QTime(0, 4, 3));
        QTest::newRow("padded") << "%d.%m.%y %H:%M:%S" << early << "02.03.09 00:04:03";
        // Dropping the leading zero must leave one digit: hour 0 shows as 0, not as nothing.
        QTest::newRow("no leading zero") << "%#d.%#m %#H:%#M:%#S" << early << "2.3 0:4:3";
        // On the 12-hour clock hour 0 is 12 AM. Noon, further down, is 12 PM, so the 12 is never
        // shown as 0.
        QTest::newRow("12-hour midnight") << "%I %#I %p" << early << "12 12 AM";
        QTest::newRow("12-hour evening") << "%I:%M %p" << evening << "09:05 PM";
        QTest::newRow("12-hour noon") << "%I:%M %p" << QDateTime(QDate(2024, 12, 14), QTime(12, 30)) << "12:30 PM";
        // The doubled percent sign gives one, and the d after it is then plain text. The quotes
        // are still there because the formatter leaves them to cleanTimeText.
        QTest::newRow("quoted percent") << "%H '%%d'" << early << "00 '%d'";
        QTest::newRow("names") << "%a %A %b %B %Y" << morning << "Sat Saturday Dec December 2024";
        // A percent sign before an unknown letter, or with a # and no field after it, is copied
        // unchanged. Tilde and apostrophe also pass through, as they mean something only to
        // cleanTimeText.
        QTest::newRow("literals and unknown") << "x%%y %q %# ~'" << morning << "x%y %q %# ~'";
        QTest::newRow("line feed") << "%#H:%M\n%d/%m/%Y" << morning << "9:05\n14/12/2024";
        // Without a calendar of the system's the year is Gregorian and no
        // era is named.
        QTest::newRow("short year, no era") << "%g%#y|%y|%Y" << early << "9|09|2009";
    }
    void formatter()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        FakePlatform platform;
        // Only the pattern and the names are given; the calendar member keeps its default, so the
        // years come from the date itself.
        TimeFormat format{pattern, localeNamesFor(platform, std::string("en_US"))};
        QCOMPARE(formatTime(format, at), text);
    }

    void cleanUp_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("hyphenFix");
        QTest::addColumn<QString>("text");
        // The quotes go and the tilde becomes the word it stood for, undoing what
        // convertTimePattern did.
        QTest::newRow("Uhr back") << "13:05 '~'" << false << "13:05 Uhr";
        // The fix puts a space before each hyphen, also before one at the very end of the text.
        QTest::newRow("hyphen fix") << "Sat-14 Oct-" << true << "Sat -14 Oct -";
        // The apostrophe vanishes and exactly one space stands before the hyphen, the same result
        // as without the apostrophe.
        QTest::newRow("apostrophe before hyphen") << "Sat'-14" << true << "Sat -14";
        QTest::newRow("no fix") << "Sat-14" << false << "Sat-14";
    }
    void cleanUp()
    {
        QFETCH(QString, raw);
        QFETCH(bool, hyphenFix);
        QFETCH(QString, text);
        QCOMPARE(cleanTimeText(raw, hyphenFix), text);
    }

    // The whole road from registry values and flags to the shown text.
    void derivedText_data()
    {
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<QStringList>("registry");  // name=value under International / Advanced
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        // With no registry values and no flags the text still has both lines. Rows below that set
        // only the time pattern rely on this same date line.
        QTest::newRow("nothing stored") << QList<Setting>{} << QStringList{} << morning << "9:05\n14/12/2024";
        QTest::newRow("weekday") << QList<Setting>{Setting::EnableWeekDay} << QStringList{} << morning
                                 << "9:05\nSaturday\n14/12/2024";
        // Both lines are switched off and no weekday is asked for, so the result is an empty text
        // and not a lone line feed.
        QTest::newRow("empty") << QList<Setting>{Setting::DisableTime, Setting::DisableDate} << QStringList{} << morning
                               << "";
        QTest::newRow("weekday and date") << QList<Setting>{Setting::DisableTime, Setting::EnableWeekDay}
                                          << QStringList{} << morning << "Saturday\n14/12/2024";
        QTest::newRow("12-hour with seconds")
            << QList<Setting>{Setting::EnableSeconds} << QStringList{"sShortTime=h:mm tt"} << evening
            << "9:05:07 PM\n14/12/2024";
        // The registry number 1 brings the seconds although no flag file exists.
        QTest::newRow("system seconds without flag")
            << QList<Setting>{} << QStringList{"ShowSecondsInSystemClock=1"} << morning << "9:05:07\n14/12/2024";
        QTest::newRow("unpadded minutes with seconds")
            << QList<Setting>{Setting::EnableSeconds} << QStringList{"sShortTime=H:m"}
            << QDateTime(QDate(2024, 12, 14), QTime(9, 5, 7)) << "9:5:07\n14/12/2024";
        // The number 2 wins over the flag, as in secondsRule.
        QTest::newRow("seconds value 2 ignores the flag")
            << QList<Setting>{Setting::EnableSeconds} << QStringList{"ShowSecondsInSystemClock=2"} << morning
            << "9:05\n14/12/2024";
        // The time pattern becomes %H:%M:%S 'Uhr', the formatter gives 13:05:07 'Uhr' and the
        // clean-up drops the quotes. The weekday comes from LocaleName, and the date takes its
        // dots from sShortDate.
        QTest::newRow("German with Uhr") << QList<Setting>{Setting::EnableSeconds, Setting::EnableWeekDay}
                                         << QStringList{"LocaleName=de-DE", "sShortTime=HH:mm 'Uhr'",
                                                        "sShortDate=dd.MM.yyyy"}
                                         << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7))
                                         << "13:05:07 Uhr\nSamstag\n14.12.2024";
        QTest::newRow("fr-CA") << QList<Setting>{} << QStringList{"LocaleName=fr-CA", "sShortTime=HH 'h' mm"}
                               << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7)) << "13 h 05\n14/12/2024";
        QTest::newRow("bg with seconds") << QList<Setting>{Setting::EnableSeconds}
                                         << QStringList{"LocaleName=bg-BG", "sShortTime=H:mm 'ч.'",
                                                        "sShortDate=d.M.yyyy 'г.'"}
                                         << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7))
                                         << "13:05:07 ч.\n14.12.2024 г.";
        // The time is disabled so that the date pattern is the whole text. The quoted word passes
        // through the conversion untouched and loses its quotes at the end.
        QTest::newRow("es day and month")
            << QList<Setting>{Setting::DisableTime} << QStringList{"LocaleName=es-ES", "sShortDate=d 'de' MMMM"}
            << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7)) << "14 de diciembre";
    }
    void derivedText()
    {
        QFETCH(QList<Setting>, flags);
        QFETCH(QStringList, registry);
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        TestHome home;
        // A flag counts as set when its file exists. Opening for writing creates an empty file,
        // and the temporary QFile closes it at the end of the statement.
        for (const Setting flag : flags)
            QVERIFY(QFile(home.settingsFile(flag)).open(QIODevice::WriteOnly));
        FakePlatform platform;
        for (const QString& entry : registry) {
            // The name ends at the first equals sign and the value is everything after it, so a
            // value may itself contain one.
            const QString name = entry.section('=', 0, 0);
            const QString value = entry.section('=', 1);
            // This one must be stored as a number and under another key than the regional
            // patterns; as text it would hide the seconds whatever it said.
            if (name == "ShowSecondsInSystemClock")
                platform.setValue(reg::advanced.toStdString(), name.toStdString(), std::uint64_t(value.toUInt()));
            else
                platform.setValue(reg::international.toStdString(), name.toStdString(), value.toStdString());
        }
        QCOMPARE(textFor(platform, at), text);
    }

    // Names as a reader expects them on their own and next to a day number,
    // from the locale data of the Linux build.
    void namesInTheirForms_data()
    {
        // Several languages change the month name beside a day number. The pattern decides: %B
        // alone takes the standalone form, and a day field in the same pattern brings the form
        // used in dates. Languages such as German, where both are alike, guard against the choice
        // changing anything else.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // Tuesday 17 December 2024, 21:05.
        QTest::newRow("fi weekday alone") << "fi-FI"
                                          << "%A"
                                          << "tiistai";
        QTest::newRow("fi month alone") << "fi-FI"
                                        << "%B"
                                        << "joulukuu";
        QTest::newRow("ca month alone") << "ca-ES"
                                        << "%B"
                                        << "desembre";
        QTest::newRow("ca weekday alone") << "ca-ES"
                                          << "%A"
                                          << "dimarts";
        QTest::newRow("ru month alone") << "ru-RU"
                                        << "%B"
                                        << "декабрь";
        // The day field turns the nominative of the row above into the genitive.
        QTest::newRow("ru month with day") << "ru-RU"
                                           << "%#d %B %Y"
                                           << "17 декабря 2024";
        QTest::newRow("ru weekday alone") << "ru-RU"
                                          << "%A"
                                          << "вторник";
        QTest::newRow("pl month alone") << "pl-PL"
                                        << "%B"
                                        << "grudzień";
        // A padded %d must select the date form just as %#d does.
        QTest::newRow("pl month with padded day") << "pl-PL"
                                                  << "%d %B"
                                                  << "17 grudnia";
        QTest::newRow("de weekday and month") << "de-DE"
                                              << "%A, %#d. %B"
                                              << "Dienstag, 17. Dezember";
        // The abbreviations are expected without a trailing dot.
        QTest::newRow("de abbreviated") << "de-DE"
                                        << "%a %b"
                                        << "Di Dez";
        // Names with an underscore and names with a hyphen must find the same locale.
        QTest::newRow("underscore name") << "de_DE"
                                         << "%A"
                                         << "Dienstag";
    }
    void namesInTheirForms()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        FakePlatform platform;
        const TimeFormat format{pattern, localeNamesFor(platform, locale.toStdString())};
        // The formatter's result is compared directly, without cleanTimeText, so the patterns in
        // the table have no quotes.
        QCOMPARE(formatTime(format, QDateTime(QDate(2024, 12, 17), QTime(21, 5))), text);
    }

    // A locale whose calendar is not the Gregorian one shows the year (and
    // era) the system's calendar gives for the day shown.
    void calendarYears_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("date");
        QTest::newRow("th-TH Buddhist year") << "th-TH"
                                             << "d/M/yyyy" << QDate(2026, 12, 16) << "16/12/2569";
        // The two digits come from the calendar's year, 2569, and not from 2026.
        QTest::newRow("th-TH two-digit year") << "th-TH"
                                              << "dd/MM/yy" << QDate(2026, 1, 5) << "05/01/69";
        // The pattern becomes %g%#y/%#m/%#d, and the year is 2026 - 2018 = 8. Only era and year
        // come from the calendar; month and day stay those of the date.
        QTest::newRow("ja-JP era") << "ja-JP"
                                   << "ggy/M/d" << QDate(2026, 12, 16) << "令和8/12/16";
        // This row and the next are one day apart and lie on either side of the change of era:
        // year 31 of one, then year 1 of the other.
        QTest::newRow("ja-JP last day of an era") << "ja-JP"
                                                  << "ggyy/MM/dd" << QDate(2019, 4, 30) << "平成31/04/30";
        QTest::newRow("ja-JP first day of the next") << "ja-JP"
                                                     << "ggy/M/d" << QDate(2019, 5, 1) << "令和1/5/1";
        // A locale the system gives no calendar for keeps the Gregorian year.
        QTest::newRow("en-US") << "en-US"
                               << "M/d/yyyy" << QDate(2026, 12, 16) << "12/16/2026";
    }
    void calendarYears()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shortDate);
        QFETCH(QDate, day);
        QFETCH(QString, date);
        TestHome home;
        // With the time off, the date is the whole text and can be compared on its own.
        QVERIFY(QFile(home.settingsFile(Setting::DisableTime)).open(QIODevice::WriteOnly));
        FakePlatform platform;
        // Both calendars are there for every row, so it is LocaleName that must pick the right
        // one, or none for en-US.
        platform.setCalendar("th-TH", thaiYear);
        platform.setCalendar("ja-JP", japaneseEraYear);
        platform.setValue(reg::international.toStdString(), "LocaleName", locale.toStdString());
        platform.setValue(reg::international.toStdString(), "sShortDate", shortDate.toStdString());
        QCOMPARE(textFor(platform, QDateTime(day, QTime(9, 5))), date);
    }

    // The time text is made ten times a second; the system's calendar is
    // asked once for each day shown, and again when the day changes.
    void calendarAskedOncePerDay()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::DisableTime)).open(QIODevice::WriteOnly));
        FakePlatform platform;
        platform.setCalendar("th-TH", thaiYear);
        platform.setValue(reg::international.toStdString(), "LocaleName", std::string("th-TH"));
        platform.setValue(reg::international.toStdString(), "sShortDate", std::string("d/M/yyyy"));
        App app(platform, home.path());
        loadTimeFormat(app.platform(), app.settings(), app.dateTimeFormat);
        // One format object serves all the calls below. Loading it anew for each tick would not
        // show whether an answer is kept between ticks.
        const auto format = app.dateTimeFormat.get();
        // Forgets the calls made while loading, so that the counts below belong to formatting
        // alone.
        platform.clearCalls();
        const QDateTime lastTenth(QDate(2026, 12, 31), QTime(23, 59, 59, 900));
        // The ticks run backwards from 23:59:59.900 to 23:59:55.000, so all fifty fall on the same
        // day and one question must do.
        for (int tick = 0; tick < 50; ++tick)
            QCOMPARE(formatTime(*format, lastTenth.addMSecs(-100 * tick)), QStringLiteral("31/12/2569"));
        QCOMPARE(platform.countCalls("calendarYear"), 1);
        // A tenth of a second later it is midnight and 1 January 2027, so the kept answer no
        // longer holds: 2027 + 543 = 2570.
        QCOMPARE(formatTime(*format, lastTenth.addMSecs(100)), QStringLiteral("1/1/2570"));
        QCOMPARE(platform.calls().back(), std::string("calendarYear th-TH 2027-1-1"));
        // A pattern without a year never asks.
        platform.clearCalls();
        // It shares the calendar of the format above, and the day asked for, 3 January, is one not
        // seen before. A count of zero therefore cannot come from a kept answer.
        const TimeFormat timeOnly{QStringLiteral("%H:%M"), format->names, format->calendar};
        formatTime(timeOnly, lastTenth.addDays(3));
        QCOMPARE(platform.countCalls("calendarYear"), 0);
    }

    // A locale the names' source does not know: its language, then en-US,
    // and the clocks go on showing a time.
    void unknownLocaleFallsBack_data()
    {
        // The registry type is used instead of text so that a row can store a value of the wrong
        // kind.
        QTest::addColumn<RegistryData>("localeName");
        QTest::addColumn<QStringList>("unknown");  // besides what the locale data lacks
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("text");
        // The language alone answers, so the search stops there and en-US is not asked.
        QTest::newRow("region unknown, language known") << RegistryData(std::string("de-AT")) << QStringList{"de-AT"}
                                                        << QStringList{"de-AT", "de"} << "9:05\nSamstag\n14/12/2024";
        QTest::newRow("language unknown too") << RegistryData(std::string("prs-AF")) << QStringList{}
                                              << QStringList{"prs-AF", "prs", "en-US"} << "9:05\nSaturday\n14/12/2024";
        // Everything after the first hyphen is dropped at once; language with script is not tried
        // in between.
        QTest::newRow("script and region")
            << RegistryData(std::string("quz-Latn-PE")) << QStringList{} << QStringList{"quz-Latn-PE", "quz", "en-US"}
            << "9:05\nSaturday\n14/12/2024";
        QTest::newRow("no such locale") << RegistryData(std::string("xx-YY")) << QStringList{}
                                        << QStringList{"xx-YY", "xx", "en-US"} << "9:05\nSaturday\n14/12/2024";
        // A number cannot name a locale, so en-US is asked straight away.
        QTest::newRow("not text") << RegistryData(std::uint64_t{1031}) << QStringList{} << QStringList{"en-US"}
                                  << "9:05\nSaturday\n14/12/2024";
        QTest::newRow("empty") << RegistryData(std::string()) << QStringList{} << QStringList{"en-US"}
                               << "9:05\nSaturday\n14/12/2024";
        // Even when all three questions fail, an English weekday is shown, so the last resort does
        // not depend on the platform's answers.
        QTest::newRow("not even en-US") << RegistryData(std::string("xx-YY")) << QStringList{"en-US"}
                                        << QStringList{"xx-YY", "xx", "en-US"} << "9:05\nSaturday\n14/12/2024";
    }
    void unknownLocaleFallsBack()
    {
        QFETCH(RegistryData, localeName);
        QFETCH(QStringList, unknown);
        QFETCH(QStringList, asked);
        QFETCH(QString, text);
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::EnableWeekDay)).open(QIODevice::WriteOnly));
        FakePlatform platform;
        // No texts for a name makes the fake platform answer as if it did not know that locale.
        for (const QString& name : unknown)
            platform.setLocaleTexts(name.toStdString(), std::nullopt);
        platform.setValue(reg::international.toStdString(), "LocaleName", localeName);
        App app(platform, home.path());
        // The App is already built here, so only the questions asked by loadTimeFormat are
        // compared.
        platform.clearCalls();
        loadTimeFormat(app.platform(), app.settings(), app.dateTimeFormat);
        QStringList calls;
        for (const std::string& call : platform.calls()) {
            // Keeps the calls that begin with this word and its space, 12 characters in all; what
            // follows is the locale name.
            if (call.rfind("localeTexts ", 0) == 0)
                calls << QString::fromStdString(call.substr(12));
        }
        // Comparing whole lists checks the order too, and that no name is asked twice.
        QCOMPARE(calls, asked);
        QCOMPARE(cleanTimeText(formatTime(*app.dateTimeFormat.get(), morning), false), text);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TimeFormatTest)
#include "tst_timeformat.moc"
