// SPDX-License-Identifier: MIT
// Instance markers: the copy started last wins, and the wake-up watch.
#include "app/App.h"
#include "app/InstanceSupervision.h"
#include "app/Startup.h"
#include "app/WakeUpWatch.h"
#include "core/SettingsFolderWatch.h"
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
// One running "copy": its own App with a chosen start time, supervising
// through its own watch of the settings folder.
struct Copy {
    Copy(FakePlatform& platform, const QString& home, double startTime, bool watched = true)
        : app(platform, home),
          supervision(
              app.settings(), [this] { return app.epochSeconds(); }, [this] { emit app.quitSignal->quitRequested(); }),
          watch(app.settings().folder())
    {
        app.epochSeconds = [startTime] { return startTime; };
        app.quitSignal = std::make_unique<QuitSignal>();
        QObject::connect(app.quitSignal.get(), &QuitSignal::quitRequested, &receiver, [this] { ++quitRequests; });
        if (watched)
            QObject::connect(&watch, &SettingsFolderWatch::changed, &supervision, &InstanceSupervision::look);
    }
    void start() { supervision.start(); }
    QObject receiver;
    App app;
    InstanceSupervision supervision;
    SettingsFolderWatch watch;
    int quitRequests = 0;
};

// A little more than nothing, exactly (a binary fraction).
constexpr double workPerRead = 1.0 / 256;

// The wall clock and the steady clock of a wake-up watch, moved by the test.
struct Clocks {
    double wall = 1797323397.5, steady = 1000;
};

// A supervised copy's wake-up watch reading those two clocks.
struct WakeUpFixture {
    WakeUpFixture() : app(platform, home.path())
    {
        app.executable = "/opt/tarnwick/tarnwick";
        app.instancesSupervised = true;
        app.epochSeconds = [this] { return clocks.wall; };
        watch = makeWakeUpWatch(app);
        watch->steadySeconds = [this] { return clocks.steady; };
    }
    TestHome home;
    FakePlatform platform;
    App app;
    Clocks clocks;
    std::unique_ptr<WakeUpWatch> watch;
};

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
        // Finite, but the marker numbered after it would need a name of
        // some 300 digits, longer than any file system allows.
        QTest::newRow("beyond any start time") << "1e300" << false << 0.0;
        QTest::newRow("largest taken") << "10000000000000" << true << 1e13;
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
        // The older copy notices as its marker goes, despite the stray file.
        QTRY_VERIFY_WITH_TIMEOUT(older.quitRequests >= 1, 4000);
        QCOMPARE(newer.quitRequests, 0);
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning200.5")));
        // A marker with a later number that appears while a copy runs (a
        // copy from a clock set ahead) is never removed by it and makes it
        // not quit.
        touch(home.settingsFile("TarnwickRunning999999.0"));
        QTest::qWait(500);  // both copies look at it
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning999999.0")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning200.5")));
        QCOMPARE(newer.quitRequests, 0);
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning-old")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunningnan")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning-inf")));
        const QStringList lines = out.lines();
        QVERIFY(lines.contains("KILLING, NEWER VERSION RUNNING"));
        // Each stray file is reported once per copy, not at every pass.
        for (const char* stray : {"TarnwickRunning-old", "TarnwickRunningnan", "TarnwickRunning-inf"})
            QCOMPARE(lines.filter(QLatin1String(stray)).size(), 2);
    }

    // A copy that cannot write its marker (a read-only settings folder, one
    // without free inodes, a name the file system refuses) runs on without
    // stored state instead of taking the missing marker for a newer copy's
    // doing; it still ends the copies started before it. A stray marker of
    // a huge number must not make the next marker's name impossible.
    void copyRunsOnWithoutItsMarker_data()
    {
        QTest::addColumn<double>("startTime");
        QTest::addColumn<QString>("stray");      // a file left in the folder, or none
        QTest::addColumn<QString>("ownMarker");  // empty: none can be written
        QTest::newRow("name too long to write") << 1e250 << QString() << QString();
        QTest::newRow("stray huge number")
            << 100.0 << QString("TarnwickRunning1e300") << QString("TarnwickRunning100.0");
    }
    void copyRunsOnWithoutItsMarker()
    {
        QFETCH(double, startTime);
        QFETCH(QString, stray);
        QFETCH(QString, ownMarker);
        TestHome home;
        FakePlatform platform;
        StdoutCapture out;
        touch(home.settingsFile("TarnwickRunning5.0"));  // an older copy's
        if (!stray.isEmpty())
            touch(home.settingsFile(stray));
        Copy copy(platform, home.path(), startTime);
        QCOMPARE(copy.supervision.start(), !ownMarker.isEmpty());
        copy.supervision.look();
        QCOMPARE(copy.quitRequests, 0);
        QVERIFY(!QFileInfo::exists(home.settingsFile("TarnwickRunning5.0")));
        QStringList left = QDir(home.settingsFolder()).entryList(QDir::Files);
        left.removeAll(stray);
        QCOMPARE(left, ownMarker.isEmpty() ? QStringList() : QStringList{ownMarker});
        const QStringList lines = out.lines();
        QVERIFY(!lines.contains("KILLING, NEWER VERSION RUNNING"));
        QCOMPARE(lines.contains("Running without an instance marker: a copy started later will not end this one"),
                 ownMarker.isEmpty());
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

    // Only a marker with a smaller number is an older copy's. One with
    // exactly this copy's number (written by another copy at the same
    // moment, here as another text for the same number) is left alone:
    // were it taken for older, two such copies would remove each other's
    // markers and both quit.
    void markerWithTheSameNumberIsNotAnOlderCopys()
    {
        TestHome home;
        FakePlatform platform;
        Copy copy(platform, home.path(), 100.0, false);
        copy.start();
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning100.0")));
        touch(home.settingsFile("TarnwickRunning100.00"));
        touch(home.settingsFile("TarnwickRunning99.5"));
        copy.supervision.look();
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning100.00")));
        QVERIFY(!QFileInfo::exists(home.settingsFile("TarnwickRunning99.5")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning100.0")));
        QCOMPARE(copy.quitRequests, 0);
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
        QTRY_VERIFY_WITH_TIMEOUT(older.quitRequests >= 1, 4000);
        touch(home.settingsFile("TarnwickRunning5.0"));
        QTest::qWait(500);  // the older copy's looks leave the newer marker alone
        QCOMPARE(newer.quitRequests, 0);
        const QStringList left = QDir(home.settingsFolder()).entryList({"TarnwickRunning*"}, QDir::Files);
        QCOMPARE(left.size(), 1);
        QVERIFY(*markerTime(left.first().mid(15)) > 1797323397.5);
    }

    // Where the folder reports no changes, the safety look (what its timer
    // runs) still finds the marker gone; until then nothing is looked at.
    void safetyLookWithoutNotifications()
    {
        TestHome home;
        FakePlatform platform;
        Copy older(platform, home.path(), 100.0, false);
        older.start();
        QVERIFY(QFile::remove(home.settingsFile("TarnwickRunning100.0")));
        QTest::qWait(300);
        QCOMPARE(older.quitRequests, 0);
        older.supervision.look();
        QCOMPARE(older.quitRequests, 1);
    }

    // With instance markers the new copy ends this one. Without them it
    // never would: every wake would add a copy, so the clocks are rebuilt in
    // place instead. The system's notice comes through the platform.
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
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        QObject receiver;
        int rebuilds = 0;
        QObject::connect(app.rebuildClocksSignal.get(), &RestartSignal::restartSignal, &receiver,
                         [&rebuilds] { ++rebuilds; });
        const auto watch = makeWakeUpWatch(app);
        followSystemChanges(app, *watch);
        StdoutCapture out;
        platform.announce(Platform::SystemChange::Theme);  // no wake-up
        QCOMPARE(platform.countCalls("shellOpen") + rebuilds, 0);
        platform.announce(Platform::SystemChange::Resumed);
        QCOMPARE(platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), supervised ? 1 : 0);
        QCOMPARE(rebuilds, supervised ? 0 : 1);
        QVERIFY(out.lines().contains(supervised ? "Woke up from sleep, restarting"
                                                : "Woke up from sleep, reloading the clocks"));
    }

    // Where the system gives no notice, a look (at a timer of the program,
    // or when the wall clock was set) compares the wall clock with the
    // steady clock, which stands still while the computer sleeps. Each
    // entry is one look after a minute of steady time, the wall clock
    // `ahead` seconds further than that. Only more than 3 s counts.
    void wakeUpThreshold_data()
    {
        QTest::addColumn<QList<double>>("ahead");
        QTest::addColumn<int>("relaunches");
        QTest::newRow("normal looks") << QList<double>{0, 0, 0, 0} << 0;
        QTest::newRow("exactly 3 s ahead") << QList<double>{0, 3} << 0;
        QTest::newRow("just over 3 s ahead") << QList<double>{0, 3 + workPerRead} << 1;
        QTest::newRow("a little ahead at every look") << QList<double>{2.5, 2.5, 2.5} << 0;
        QTest::newRow("a night's sleep among normal looks") << QList<double>{0, 8 * 3600, 0} << 1;
        QTest::newRow("clock set forward 10 s") << QList<double>{10} << 1;
        QTest::newRow("clock set back 10 s") << QList<double>{-10, 0} << 0;
        QTest::newRow("two wake-ups") << QList<double>{60, 0, 60} << 2;
    }
    void wakeUpThreshold()
    {
        QFETCH(QList<double>, ahead);
        QFETCH(int, relaunches);
        WakeUpFixture f;
        FakePlatform& platform = f.platform;
        Clocks& clocks = f.clocks;
        WakeUpWatch* const watch = f.watch.get();
        StdoutCapture out;
        watch->look();
        for (const double a : ahead) {
            clocks.steady += 60;
            clocks.wall += 60 + a;
            watch->look();
        }
        QCOMPARE(platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), relaunches);
        QCOMPARE(out.lines().count("Woke up from sleep, restarting"), relaunches);
    }

    // The system's notice and the look that follows it report one wake-up,
    // in either order.
    void oneWakeUpIsHandledOnce()
    {
        WakeUpFixture f;
        FakePlatform& platform = f.platform;
        Clocks& clocks = f.clocks;
        WakeUpWatch* const watch = f.watch.get();
        watch->look();
        clocks.wall += 3600;  // slept an hour
        clocks.steady += 0.5;
        watch->resumed();
        clocks.steady += 0.5;
        watch->look();
        QCOMPARE(platform.countCalls("shellOpen"), 1);
        clocks.steady += 60;
        clocks.wall += 3660;  // and again, the other way round
        watch->look();
        clocks.steady += 0.5;
        watch->resumed();
        QCOMPARE(platform.countCalls("shellOpen"), 2);
    }

    // The system's notice of a wake-up starts the comparison afresh: the
    // look a minute later must not find the night's sleep again and start
    // yet another copy.
    void wakeUpNoticeIsNotFoundAgainByTheNextLook()
    {
        WakeUpFixture f;
        FakePlatform& platform = f.platform;
        Clocks& clocks = f.clocks;
        WakeUpWatch* const watch = f.watch.get();
        watch->look();  // a timer before the sleep
        clocks.wall += 8 * 3600;
        clocks.steady += 0.5;
        watch->resumed();
        QCOMPARE(platform.countCalls("shellOpen"), 1);
        clocks.wall += 60;
        clocks.steady += 60;
        watch->look();
        QCOMPARE(platform.countCalls("shellOpen"), 1);
    }
};

QTEST_GUILESS_MAIN(SupervisionTest)
#include "tst_supervision.moc"
