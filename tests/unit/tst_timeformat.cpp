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

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

Q_DECLARE_METATYPE(tarnwick::RegistryData)

namespace {
const QDateTime morning(QDate(2024, 12, 14), QTime(9, 5, 7));  // a Saturday
const QDateTime evening(QDate(2024, 12, 14), QTime(21, 5, 7));

QString textFor(FakePlatform& platform, const QDateTime& at)
{
    App app(platform, QDir::homePath());
    loadTimeFormat(app);
    return cleanTimeText(formatTime(*app.dateTimeFormat.get(), at), false);
}
}  // namespace

class TimeFormatTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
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
        QCOMPARE(layoutTemplate(disableTime, disableDate, weekDay), layout);
    }

    void datePattern_data()
    {
        QTest::addColumn<QString>("regional");
        QTest::addColumn<QString>("format");
        QTest::newRow("dd/MM/yyyy") << "dd/MM/yyyy"
                                    << "%d/%m/%Y";
        QTest::newRow("M/d/yyyy") << "M/d/yyyy"
                                  << "%#m/%#d/%Y";
        QTest::newRow("dd.MM.yyyy") << "dd.MM.yyyy"
                                    << "%d.%m.%Y";
        QTest::newRow("dddd") << "dddd"
                              << "%a%#d";
        QTest::newRow("names") << "ddd d MMMM yy"
                               << "%a %#d %B %y";
        QTest::newRow("MMM") << "d-MMM-yy"
                             << "%#d-%b-%y";
        QTest::newRow("dollar becomes d") << "$ dd"
                                          << "d %d";
        // Real Windows patterns with quoted text, which stays as it is.
        QTest::newRow("es d 'de' MMMM") << "d 'de' MMMM"
                                        << "%#d 'de' %B";
        QTest::newRow("es d 'de' MMMM 'de' yyyy") << "d 'de' MMMM 'de' yyyy"
                                                  << "%#d 'de' %B 'de' %Y";
        QTest::newRow("bg d.M.yyyy 'г.'") << "d.M.yyyy 'г.'"
                                          << "%#d.%#m.%Y 'г.'";
        QTest::newRow("percent in quotes") << "dd 'd%m'"
                                           << "%d 'd%%m'";
        QTest::newRow("quote left open") << "dd 'de MMMM"
                                         << "%d 'de MMMM";
    }
    void datePattern()
    {
        QFETCH(QString, regional);
        QFETCH(QString, format);
        QCOMPARE(convertDatePattern(regional), format);
    }

    void timePattern_data()
    {
        QTest::addColumn<QString>("regional");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<QString>("format");
        QTest::newRow("H:mm") << "H:mm" << false << "%#H:%M";
        QTest::newRow("H:mm seconds") << "H:mm" << true << "%#H:%M:%S";
        QTest::newRow("HH:mm") << "HH:mm" << false << "%H:%M";
        QTest::newRow("h:mm tt") << "h:mm tt" << false << "%#I:%M %p";
        QTest::newRow("h:mm tt seconds") << "h:mm tt" << true << "%#I:%M:%S %p";
        QTest::newRow("tt h:mm seconds") << "tt h:mm" << true << "%p %#I:%M:%S";
        QTest::newRow("H.mm seconds") << "H.mm" << true << "%#H.%M.%S";
        QTest::newRow("HH:mm:ss") << "HH:mm:ss" << true << "%H:%M:%S";
        QTest::newRow("HHmm") << "HHmm" << true << "%H%M";
        QTest::newRow("Uhr") << "HH:mm 'Uhr'" << false << "%H:%M 'Uhr'";
        QTest::newRow("Uhr unquoted") << "HH:mm Uhr" << false << "%H:%M ~";
        QTest::newRow("Uhr, seconds after the minutes") << "HH:mm 'Uhr'" << true << "%H:%M:%S 'Uhr'";
        QTest::newRow("two separators, one seconds field") << "H:mm-x" << true << "%#H:%M:%S-x";
        QTest::newRow("fr-CA HH 'h' mm") << "HH 'h' mm" << false << "%H 'h' %M";
        QTest::newRow("fr-CA, no separator for seconds") << "HH 'h' mm" << true << "%H 'h' %M";
        QTest::newRow("bg H:mm 'ч.'") << "H:mm 'ч.'" << false << "%#H:%M 'ч.'";
        QTest::newRow("bg, seconds before the literal") << "H:mm 'ч.'" << true << "%#H:%M:%S 'ч.'";
        QTest::newRow("separator only in quotes") << "H'.'mm" << true << "%#H'.'%M";
        QTest::newRow("designator in quotes") << "H:mm 'tt'" << true << "%#H:%M:%S 'tt'";
        QTest::newRow("no minutes") << "H:'h'" << true << "%#H:'h'";
        QTest::newRow("designator with h:mm:s") << "h:mm:s t" << true << "%#I:%M:%#S %p";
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
        const QDateTime early(QDate(2009, 3, 2), QTime(0, 4, 3));
        QTest::newRow("padded") << "%d.%m.%y %H:%M:%S" << early << "02.03.09 00:04:03";
        QTest::newRow("no leading zero") << "%#d.%#m %#H:%#M:%#S" << early << "2.3 0:4:3";
        QTest::newRow("12-hour midnight") << "%I %#I %p" << early << "12 12 AM";
        QTest::newRow("12-hour evening") << "%I:%M %p" << evening << "09:05 PM";
        QTest::newRow("12-hour noon") << "%I:%M %p" << QDateTime(QDate(2024, 12, 14), QTime(12, 30)) << "12:30 PM";
        QTest::newRow("quoted percent") << "%H '%%d'" << early << "00 '%d'";
        QTest::newRow("names") << "%a %A %b %B %Y" << morning << "Sat Saturday Dec December 2024";
        QTest::newRow("literals and unknown") << "x%%y %q %# ~'" << morning << "x%y %q %# ~'";
        QTest::newRow("line feed") << "%#H:%M\n%d/%m/%Y" << morning << "9:05\n14/12/2024";
    }
    void formatter()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        TimeFormat format{pattern, localeNamesFor(std::string("en_US"))};
        QCOMPARE(formatTime(format, at), text);
    }

    void cleanUp_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("hyphenFix");
        QTest::addColumn<QString>("text");
        QTest::newRow("Uhr back") << "13:05 '~'" << false << "13:05 Uhr";
        QTest::newRow("hyphen fix") << "Sat-14 Oct-" << true << "Sat -14 Oct -";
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
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("registry");  // name=value under International / Advanced
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing stored") << QStringList{} << QStringList{} << morning << "9:05\n14/12/2024";
        QTest::newRow("weekday") << QStringList{"EnableWeekDay"} << QStringList{} << morning
                                 << "9:05\nSaturday\n14/12/2024";
        QTest::newRow("empty") << QStringList{"DisableTime", "DisableDate"} << QStringList{} << morning << "";
        QTest::newRow("weekday and date")
            << QStringList{"DisableTime", "EnableWeekDay"} << QStringList{} << morning << "Saturday\n14/12/2024";
        QTest::newRow("12-hour with seconds")
            << QStringList{"EnableSeconds"} << QStringList{"sShortTime=h:mm tt"} << evening << "9:05:07 PM\n14/12/2024";
        QTest::newRow("system seconds without flag")
            << QStringList{} << QStringList{"ShowSecondsInSystemClock=1"} << morning << "9:05:07\n14/12/2024";
        QTest::newRow("seconds value 2 ignores the flag")
            << QStringList{"EnableSeconds"} << QStringList{"ShowSecondsInSystemClock=2"} << morning
            << "9:05\n14/12/2024";
        QTest::newRow("German with Uhr") << QStringList{"EnableSeconds", "EnableWeekDay"}
                                         << QStringList{"LocaleName=de-DE", "sShortTime=HH:mm 'Uhr'",
                                                        "sShortDate=dd.MM.yyyy"}
                                         << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7))
                                         << "13:05:07 Uhr\nSamstag\n14.12.2024";
        QTest::newRow("fr-CA") << QStringList{} << QStringList{"LocaleName=fr-CA", "sShortTime=HH 'h' mm"}
                               << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7)) << "13 h 05\n14/12/2024";
        QTest::newRow("bg with seconds") << QStringList{"EnableSeconds"}
                                         << QStringList{"LocaleName=bg-BG", "sShortTime=H:mm 'ч.'",
                                                        "sShortDate=d.M.yyyy 'г.'"}
                                         << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7))
                                         << "13:05:07 ч.\n14.12.2024 г.";
        QTest::newRow("es day and month")
            << QStringList{"DisableTime"} << QStringList{"LocaleName=es-ES", "sShortDate=d 'de' MMMM"}
            << QDateTime(QDate(2024, 12, 14), QTime(13, 5, 7)) << "14 de diciembre";
    }
    void derivedText()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, registry);
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        TestHome home;
        for (const QString& flag : flags)
            QVERIFY(QFile(home.settingsFile(flag)).open(QIODevice::WriteOnly));
        FakePlatform platform;
        for (const QString& entry : registry) {
            const QString name = entry.section('=', 0, 0);
            const QString value = entry.section('=', 1);
            if (name == "ShowSecondsInSystemClock")
                platform.setValue(reg::advanced.toStdString(), name.toStdString(), std::uint64_t(value.toUInt()));
            else
                platform.setValue(reg::international.toStdString(), name.toStdString(), value.toStdString());
        }
        QCOMPARE(textFor(platform, at), text);
    }

    void unknownLocaleKeepsTheFormat_data()
    {
        QTest::addColumn<RegistryData>("localeName");
        QTest::newRow("no such locale") << RegistryData(std::string("xx-YY"));
        QTest::newRow("not text") << RegistryData(std::uint64_t{1031});
    }
    void unknownLocaleKeepsTheFormat()
    {
        QFETCH(RegistryData, localeName);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        loadTimeFormat(app);
        const auto before = app.dateTimeFormat.get();
        platform.setValue(reg::international.toStdString(), "LocaleName", localeName);
        QVERIFY_EXCEPTION_THROWN(loadTimeFormat(app), TimeFormatError);
        QCOMPARE(app.dateTimeFormat.get(), before);
    }
};

QTEST_GUILESS_MAIN(TimeFormatTest)
#include "tst_timeformat.moc"
