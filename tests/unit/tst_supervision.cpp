// SPDX-License-Identifier: MIT
// Instance markers: the copy started last wins, and the wake-up watch.
#include "app/App.h"
#include "app/InstanceSupervision.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {
// One running "copy": its own App with a chosen start time.
struct Copy {
    Copy(FakePlatform& platform, const QString& home, double startTime) : app(platform, home)
    {
        app.epochSeconds = [startTime] { return startTime; };
        app.killSignal = std::make_unique<InfoSignal>();
        QObject::connect(app.killSignal.get(), &InfoSignal::infoSignal, &receiver, [this] { ++kills; });
    }
    void start()
    {
        app.startDaemon([this] { superviseInstances(app); });
    }
    QObject receiver;
    App app;
    int kills = 0;
};

// What one read of the clock costs a pass (1/256 s: a binary fraction).
constexpr double workPerRead = 1.0 / 256;

void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
}  // namespace

class SupervisionTest : public QObject {
    Q_OBJECT
private slots:
    void startTimeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 1.5 << "1.5";
        QTest::newRow("whole") << 20.0 << "20.0";
        QTest::newRow("today") << 1797323397.6243136 << "1797323397.6243136";
        QTest::newRow("shortest") << 1797323397.1 << "1797323397.1";
    }
    void startTimeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(tarnwick::startTimeText(seconds), text);
        QCOMPARE(*markerTime(text), seconds);  // reads back exactly
    }

    void markerTimeRejectsNonNumbers_data()
    {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("stray name") << "-old" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("trailing text") << "12abc" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // Numbers that no start time can be: NaN compares false with
        // everything, so it would pass for "older" and be removed.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NAN") << "NAN" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("infinity") << "infinity" << false << 0.0;
        QTest::newRow("overflows to infinity") << "1e400" << false << 0.0;
    }
    void markerTimeRejectsNonNumbers()
    {
        QFETCH(QString, rest);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        const auto time = markerTime(rest);
        QCOMPARE(time.has_value(), accepted);
        if (accepted)
            QCOMPARE(*time, value);
    }

    void newerCopyWins()
    {
        TestHome home;
        FakePlatform platform;
        StdoutCapture out;
        touch(home.settingsFile("TarnwickRunning-old"));  // a stray file
        touch(home.settingsFile("TarnwickRunningnan"));   // not a start time
        touch(home.settingsFile("TarnwickRunning-inf"));  // nor this
        touch(home.settingsFile("TarnwickRunning5.0"));   // an ended copy
        Copy older(platform, home.path(), 100.0);
        older.start();
        QTRY_VERIFY(!QFileInfo::exists(home.settingsFile("TarnwickRunning5.0")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning100.0")));

        Copy newer(platform, home.path(), 200.5);
        newer.start();
        QTRY_VERIFY(!QFileInfo::exists(home.settingsFile("TarnwickRunning100.0")));
        // The older copy notices within one pass despite the stray file.
        QTRY_VERIFY_WITH_TIMEOUT(older.kills >= 1, 4000);
        QCOMPARE(newer.kills, 0);
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning200.5")));
        // A marker with a later number that appears while a copy runs (a
        // copy from a clock set ahead) is never removed by it and makes it
        // not quit.
        touch(home.settingsFile("TarnwickRunning999999.0"));
        QTest::qWait(2500);  // more than one pass
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning999999.0")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning200.5")));
        QCOMPARE(newer.kills, 0);
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning-old")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunningnan")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning-inf")));
        older.app.stopWorkersAndWait();
        newer.app.stopWorkersAndWait();
        const QStringList lines = out.lines();
        QVERIFY(lines.contains("KILLING, NEWER VERSION RUNNING"));
        // Each stray file is reported once per copy, not at every pass.
        for (const char* stray : {"TarnwickRunning-old", "TarnwickRunningnan", "TarnwickRunning-inf"})
            QCOMPARE(lines.filter(QLatin1String(stray)).size(), 2);
    }

    // A marker's number comes after every marker already there, so the
    // order of the numbers is the order of the starts whatever the wall
    // clock said.
    void markerNumberAfter_data()
    {
        QTest::addColumn<double>("wallClock");
        QTest::addColumn<QList<double>>("existing");
        QTest::newRow("nothing there") << 1797323397.5 << QList<double>{};
        QTest::newRow("older markers") << 1797323397.5 << QList<double>{5.0, 1797323000.25};
        QTest::newRow("clock set back") << 1797320000.0 << QList<double>{1797323397.6243136};
        QTest::newRow("same time") << 1797323397.5 << QList<double>{1797323397.5};
        QTest::newRow("the largest of several") << 100.0 << QList<double>{999999.0, 200.5, 1e12};
        QTest::newRow("no number above it") << 100.0 << QList<double>{std::numeric_limits<double>::max()};
    }
    void markerNumberAfter()
    {
        QFETCH(double, wallClock);
        QFETCH(QList<double>, existing);
        const double number = tarnwick::markerNumberAfter(wallClock, {existing.begin(), existing.end()});
        QVERIFY(number >= wallClock);
        QVERIFY(std::isfinite(number));
        bool takesTheWallClock = true;
        for (const double e : existing) {
            if (e == std::numeric_limits<double>::max())
                continue;
            QVERIFY2(number > e, qPrintable(QString::number(e, 'f')));
            takesTheWallClock = takesTheWallClock && e < wallClock;
        }
        if (takesTheWallClock)
            QCOMPARE(number, wallClock);
        else  // just above the largest, not further
            QVERIFY(std::nextafter(number, 0.0) <= *std::max_element(existing.begin(), existing.end()));
        // Written into the marker's name and read back, it stays the same.
        QCOMPARE(*markerTime(tarnwick::startTimeText(number)), number);
    }

    // The wall clock stepped back between two starts (a time sync after
    // waking up, another system on the same disk): the copy started last
    // still wins, and the older one quits.
    void newerCopyWinsAfterTheClockWentBack()
    {
        TestHome home;
        FakePlatform platform;
        Copy older(platform, home.path(), 1797323397.5);
        older.start();
        QTRY_VERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning1797323397.5")));

        Copy newer(platform, home.path(), 1797320000.0);  // an hour earlier
        newer.start();
        QTRY_VERIFY(!QFileInfo::exists(home.settingsFile("TarnwickRunning1797323397.5")));
        QTRY_VERIFY_WITH_TIMEOUT(older.kills >= 1, 4000);
        QTest::qWait(2500);  // the older copy's passes leave the newer marker alone
        QCOMPARE(newer.kills, 0);
        const QStringList left = QDir(home.settingsFolder()).entryList({"TarnwickRunning*"}, QDir::Files);
        QCOMPARE(left.size(), 1);
        QVERIFY(*markerTime(left.first().mid(15)) > 1797323397.5);
        older.app.stopWorkersAndWait();
        newer.app.stopWorkersAndWait();
    }

    // With instance markers the new copy ends this one. Without them it
    // never would: every wake would add a copy, so the clocks are rebuilt in
    // place instead.
    void wakeUpRelaunches_data()
    {
        QTest::addColumn<bool>("supervised");
        QTest::newRow("supervised: a new copy") << true;
        QTest::newRow("unsupervised: a rebuild") << false;
    }
    void wakeUpRelaunches()
    {
        QFETCH(bool, supervised);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        app.executable = "/opt/tarnwick/tarnwick";
        app.instancesSupervised = supervised;
        app.signal = std::make_unique<RestartSignal>();
        QObject receiver;
        int rebuilds = 0;  // counted in this thread
        QObject::connect(app.signal.get(), &RestartSignal::restartSignal, &receiver, [&rebuilds] { ++rebuilds; });
        // Only the worker reads this clock. Every second read jumps 10 s: a
        // pass that "slept".
        double clock = 1000.0;
        int reads = 0;
        app.epochSeconds = [&clock, &reads] { return ++reads % 2 == 0 ? clock += 10.0 : clock; };
        StdoutCapture out;
        app.startDaemon([&app] { checkIfWokeUp(app); });
        if (supervised)
            QTRY_VERIFY_WITH_TIMEOUT(platform.countCalls("shellOpen /opt/tarnwick/tarnwick") >= 1, 5000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(rebuilds >= 1, 5000);
        app.stopWorkersAndWait();
        QCoreApplication::processEvents();
        if (supervised)
            QCOMPARE(rebuilds, 0);
        else
            QCOMPARE(platform.countCalls("shellOpen"), 0);
        QVERIFY(out.lines().contains(supervised ? "Woke up from sleep, restarting"
                                                : "Woke up from sleep, reloading the clocks"));
    }

    // The watch's passes as they really go, on a clock of the test's own:
    // each pass notes the time, sleeps 3 s and reads the time again, and
    // every read comes a little work later. A pass that was held up takes
    // longer than its sleep by `held` seconds. Only a pass of more than 6 s
    // relaunches. The times are binary fractions, so that a pass of exactly
    // 6 s is exactly that.
    void wakeUpThreshold_data()
    {
        QTest::addColumn<QList<double>>("held");  // one entry per pass
        QTest::addColumn<int>("relaunches");
        QTest::newRow("normal passes") << QList<double>{0, 0, 0, 0} << 0;
        QTest::newRow("a pass of exactly 6 s") << QList<double>{0, 3 - workPerRead} << 0;
        QTest::newRow("a pass just over 6 s") << QList<double>{0, 3} << 1;
        QTest::newRow("held just under a pass") << QList<double>{2.5, 0} << 0;
        QTest::newRow("a night's sleep among normal passes") << QList<double>{0, 8 * 3600, 0} << 1;
        QTest::newRow("clock set forward 10 s") << QList<double>{10} << 1;
        QTest::newRow("clock set back 10 s") << QList<double>{-10, 0} << 0;
        QTest::newRow("two wake-ups") << QList<double>{60, 0, 60} << 2;
    }
    void wakeUpThreshold()
    {
        QFETCH(QList<double>, held);
        QFETCH(int, relaunches);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        app.executable = "/opt/tarnwick/tarnwick";
        app.instancesSupervised = true;
        double clock = 1024;
        app.epochSeconds = [&clock] { return clock += workPerRead; };
        // The watch runs here, in the test's thread, until its passes are
        // used up.
        struct PassesDone {};
        const auto sleep = [&clock, &held](double seconds) {
            if (held.isEmpty())
                throw PassesDone{};
            clock += seconds + held.takeFirst();
        };
        StdoutCapture out;
        try {
            checkIfWokeUp(app, sleep);
        } catch (const PassesDone&) {
        }
        QVERIFY(held.isEmpty());
        QCOMPARE(platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), relaunches);
        QCOMPARE(out.lines().count("Woke up from sleep, restarting"), relaunches);
    }
};

QTEST_GUILESS_MAIN(SupervisionTest)
#include "tst_supervision.moc"
