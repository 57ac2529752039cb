// SPDX-License-Identifier: MIT
// The time text: made when it changes, on one timer armed for the next whole
// second or minute of the injected clock, and at once after whatever else
// changes it.
#include "app/App.h"
#include "app/Startup.h"
#include "clock/TimeText.h"
#include "clock/TimeTextTimer.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {
// A timer over the values of `app`, as the clock set makes its own.
struct TimerOf : TimeTextTimer {
    explicit TimerOf(App& app)
        : TimeTextTimer(
              app.dateTimeFormat, [&app] { return app.now(); }, app.timeStr)
    {
    }
};

// Members are built in the order they are declared, and the App takes both the platform and the
// home path, so it must stay last. It is also the first to be destroyed, while the two it uses
// still exist.
struct Fixture {
    Fixture() : app(platform, home.path()) {}
    void format(const QString& pattern)
    {
        // Sets a finished format directly, with no registry values or flags involved, so that a
        // test controls the exact pattern.
        app.dateTimeFormat.set(
            std::make_shared<const TimeFormat>(TimeFormat{pattern, localeNamesFor(platform, std::string("en_US"))}));
    }
    TestHome home;
    FakePlatform platform;
    App app;
};

// Takes a wall clock time in 2026, the year of both changes tested below.
QDateTime berlin(int month, int day, const QTime& time)
{
    return QDateTime(QDate(2026, month, day), time, QTimeZone("Europe/Berlin"));
}
}  // namespace

class TimeTextTest : public QObject {
    Q_OBJECT
private slots:
    // The timer is armed for the next moment the text changes; when it
    // fires (the injected clock moved on by what it was armed with), the
    // text is the next one.
    void armedForTheNextChange_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("next");
        const QDate day(2024, 12, 14);
        const QString seconds = "%#H:%M:%S", minutes = "%#H:%M";
        // 250 ms of the second are gone, so 750 remain.
        QTest::newRow("seconds") << QDateTime(day, QTime(9, 5, 7, 250)) << seconds << 750 << "9:05:07"
                                 << "9:05:08";
        QTest::newRow("seconds, a moment before the second")
            << QDateTime(day, QTime(9, 5, 7, 999)) << seconds << 1 << "9:05:07"
            << "9:05:08";
        // Exactly on the second the wait is a full 1000 ms, never 0, which would fire again at
        // once for the same text.
        QTest::newRow("seconds, on the second") << QDateTime(day, QTime(9, 5, 8)) << seconds << 1000 << "9:05:08"
                                                << "9:05:09";
        QTest::newRow("seconds without leading zero")
            << QDateTime(day, QTime(9, 5, 59, 500)) << "%#H:%M:%#S" << 500 << "9:05:59"
            << "9:06:0";
        // 7250 ms of the minute are gone: 60000 - 7250 = 52750.
        QTest::newRow("minutes") << QDateTime(day, QTime(9, 5, 7, 250)) << minutes << 52750 << "9:05"
                                 << "9:06";
        QTest::newRow("minutes, on the minute") << QDateTime(day, QTime(9, 6)) << minutes << 60000 << "9:06"
                                                << "9:07";
        // A pattern without seconds is armed for the next whole minute even if it shows no time;
        // here that minute is midnight, so the date changes with it.
        QTest::newRow("date only") << QDateTime(day, QTime(23, 59, 30)) << "%d/%m/%Y" << 30000 << "14/12/2024"
                                   << "15/12/2024";
        QTest::newRow("across midnight, seconds") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 900))
                                                  << "%#H:%M:%S %d/%m/%Y" << 100 << "23:59:59 31/12/2024"
                                                  << "0:00:00 01/01/2025";
        QTest::newRow("across midnight, minutes")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)) << "%#H:%M %d/%m/%Y" << 30000 << "23:59 31/12/2024"
            << "0:00 01/01/2025";
        // Europe/Berlin: 2:00 becomes 3:00 on 29 March 2026, 3:00 becomes
        // 2:00 again on 25 October.
        QTest::newRow("summer time begins") << berlin(3, 29, QTime(1, 59, 30)) << minutes << 30000 << "1:59"
                                            << "3:00";
        QTest::newRow("summer time begins, seconds")
            << berlin(3, 29, QTime(1, 59, 59, 600)) << seconds << 400 << "1:59:59"
            << "3:00:00";
        // 2:59:45 of summer time, the first of the two.
        const QDateTime beforeTheEnd =
            QDateTime(QDate(2026, 10, 25), QTime(0, 59, 45), Qt::UTC).toTimeZone(QTimeZone("Europe/Berlin"));
        QTest::newRow("summer time ends") << beforeTheEnd << minutes << 15000 << "2:59"
                                          << "2:00";
    }
    void armedForTheNextChange()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, pattern);
        QFETCH(int, interval);
        QFETCH(QString, text);
        QFETCH(QString, next);
        Fixture f;
        f.format(pattern);
        // Captured by reference, so changing the local variable moves the clock for the App and
        // the timer.
        f.app.now = [&now] { return now; };
        TimerOf timer(f.app);
        QSignalSpy handed(&timer, &TimeTextTimer::textChanged);
        timer.start();
        QCOMPARE(timer.text(), text);
        QCOMPARE(timer.armedInterval(), interval);
        QCOMPARE(f.app.timeStr.get(), text);
        // start() makes the first text itself and hands it out once, before any timer has fired.
        QCOMPARE(handed.count(), 1);
        // Moving the clock by the armed interval and calling update() stands in for the firing. No
        // event loop runs here, so the real timer cannot add a signal of its own.
        now = now.addMSecs(interval);
        timer.update();
        QCOMPARE(timer.text(), next);
        QCOMPARE(handed.count(), 2);
        QCOMPARE(handed.last().first().toString(), next);
    }

    // Looking again at the same text hands nothing out.
    void anUnchangedTextIsNotHandedOut()
    {
        Fixture f;
        f.format("%#H:%M");
        QDateTime now(QDate(2024, 12, 14), QTime(9, 5, 7));
        f.app.now = [&now] { return now; };
        TimerOf timer(f.app);
        QSignalSpy handed(&timer, &TimeTextTimer::textChanged);
        timer.start();
        // The clock goes from 9:05:07 to 9:05:47, still the same minute; the one signal counted
        // below is that of start().
        now = now.addMSecs(40000);
        timer.update();
        QCOMPARE(handed.count(), 1);
        QCOMPARE(timer.armedInterval(), 13000);  // 9:05:47 to 9:06
    }

    // The timer really fires, and the text changes at its moment.
    void theTimerFires()
    {
        Fixture f;
        f.format("%#H:%M:%S");
        // The App's clock is not replaced here, so the timer is armed against real time.
        TimerOf timer(f.app);
        QSignalSpy ticks(&timer, &TimeTextTimer::ticked);
        timer.start();
        const QString first = timer.text();
        // wait() runs the event loop. A whole second is at most 1000 ms away, which leaves 500 ms
        // for a slow machine.
        QVERIFY(ticks.wait(1500));
        QVERIFY(timer.text() != first);
        // After firing it must be armed again, for no more than the next second.
        QVERIFY(timer.armedInterval() >= 1 && timer.armedInterval() <= 1000);
    }

    // update() before start() must neither make a text nor set the timer running, so changes that
    // arrive early have no effect.
    void nothingBeforeTheStart()
    {
        Fixture f;
        f.format("%#H:%M");
        TimerOf timer(f.app);
        QSignalSpy handed(&timer, &TimeTextTimer::textChanged);
        timer.update();
        QVERIFY(!timer.isRunning());
        QCOMPARE(handed.count(), 0);
    }

    // A new format is made into text at once (EnableSeconds written from the
    // settings window: the derivation that follows the write).
    void aNewFormatIsShownAtOnce()
    {
        Fixture f;
        wireSettingsHooks(f.app);
        QDateTime now(QDate(2024, 12, 14), QTime(9, 5, 7, 250));
        f.app.now = [&now] { return now; };
        loadTimeFormat(f.app.platform(), f.app.settings(), f.app.dateTimeFormat);
        f.app.clockSet.timeText().start();
        QCOMPARE(f.app.clockSet.timeText().text(), QString("9:05\n14/12/2024"));
        QCOMPARE(f.app.clockSet.timeText().armedInterval(), 52750);
        f.app.settings().writeFlag(Setting::EnableSeconds, true);
        QCOMPARE(f.app.clockSet.timeText().text(), QString("9:05:07\n14/12/2024"));
        QCOMPARE(f.app.clockSet.timeText().armedInterval(), 750);
    }

    // A text that cannot be made (the system's calendar fails for the new
    // day) leaves the clocks showing the last one, not a blank; the next
    // change that succeeds is shown.
    void aFailedFormattingKeepsTheLastText()
    {
        Fixture f;
        bool calendarFails = false;
        f.platform.setCalendar("th-TH", [&calendarFails](int year, int, int) -> std::optional<CalendarYearTexts> {
            if (calendarFails)
                throw PlatformError("The calendar cannot be read.");
            const std::string buddhist = std::to_string(year + 543);
            return CalendarYearTexts{"", buddhist, buddhist.substr(2), buddhist.substr(2)};
        });
        f.app.dateTimeFormat.set(std::make_shared<const TimeFormat>(
            TimeFormat{QStringLiteral("%#H:%M %Y"), localeNamesFor(f.platform, std::string("en_US")),
                       std::make_shared<CalendarYears>(f.platform, "th-TH")}));
        QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 30));
        f.app.now = [&now] { return now; };
        TimerOf timer(f.app);
        QSignalSpy handed(&timer, &TimeTextTimer::textChanged);
        timer.start();
        QCOMPARE(timer.text(), QString("23:59 2569"));
        calendarFails = true;
        now = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        tarnwick::test::StdoutCapture out;
        timer.update();
        QCOMPARE(timer.text(), QString("23:59 2569"));
        QCOMPARE(f.app.timeStr.get(), QString("23:59 2569"));
        QCOMPARE(handed.count(), 1);
        QVERIFY(out.lines().contains("The calendar cannot be read."));
        calendarFails = false;
        now = now.addSecs(60);
        timer.update();
        QCOMPARE(timer.text(), QString("0:01 2570"));
        QCOMPARE(handed.count(), 2);
    }

    // The hyphen fix comes with the format, read with the flags it is made
    // from: the flag alone changes nothing until the format is derived anew,
    // and then the text follows at once, as it does for EnableSeconds.
    void hyphenFixComesWithTheFormat()
    {
        Fixture f;
        wireSettingsHooks(f.app);
        f.platform.setValue(reg::international.toStdString(), "sShortDate", std::string("ddd-dd"));
        f.app.now = [] { return QDateTime(QDate(2024, 12, 14), QTime(9, 5)); };
        loadTimeFormat(f.app.platform(), f.app.settings(), f.app.dateTimeFormat);
        TimeTextTimer& timer = f.app.clockSet.timeText();
        timer.start();
        QCOMPARE(timer.text(), QString("9:05\nSat-14"));
        QVERIFY(QFile(f.home.settingsFile(Setting::EnableHyphenFix)).open(QIODevice::WriteOnly));
        timer.start();
        QCOMPARE(timer.text(), QString("9:05\nSat-14"));
        f.app.settings().writeFlag(Setting::EnableHyphenFix, true);
        QVERIFY(f.app.dateTimeFormat.get()->hyphenFix);
        QCOMPARE(timer.text(), QString("9:05\nSat -14"));
        f.app.settings().writeFlag(Setting::EnableHyphenFix, false);
        QCOMPARE(timer.text(), QString("9:05\nSat-14"));
    }

    void formatShowsSeconds_data()
    {
        // The answer decides whether the timer is armed for seconds or minutes. A plain S is not
        // enough; it must belong to a %S or %#S field.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("seconds");
        QTest::newRow("%S") << "%H:%M:%S" << true;
        QTest::newRow("%#S") << "%#H:%M:%#S" << true;
        QTest::newRow("minutes") << "%#H:%M %p" << false;
        QTest::newRow("a capital S elsewhere") << "%#H:%M Sat" << false;
        QTest::newRow("%S alone") << "%S" << true;
        QTest::newRow("%# before another letter") << "%#H %#M S" << false;
        QTest::newRow("%% then S") << "%H%%S" << true;
        QTest::newRow("empty") << "" << false;
    }
    void formatShowsSeconds()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, seconds);
        // The namespace is spelled out because this slot has the same name and would hide the free
        // function.
        QCOMPARE(tarnwick::formatShowsSeconds(pattern), seconds);
    }
};

QTEST_GUILESS_MAIN(TimeTextTest)
#include "tst_timetext.moc"
