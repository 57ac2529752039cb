// SPDX-License-Identifier: MIT
// Instance markers: the copy started last wins, and the wake-up watch.
#include "app/App.h"
#include "app/InstanceSupervision.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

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

    void markerTimeRejectsNonNumbers()
    {
        QVERIFY(!markerTime("-old"));
        QVERIFY(!markerTime(""));
        QVERIFY(!markerTime("12abc"));
        QCOMPARE(*markerTime("1e3"), 1000.0);
    }

    void newerCopyWins()
    {
        TestHome home;
        FakePlatform platform;
        StdoutCapture out;
        touch(home.settingsFile("TarnwickRunning-old"));      // a stray file
        touch(home.settingsFile("TarnwickRunning5.0"));       // an ended copy
        touch(home.settingsFile("TarnwickRunning999999.0"));  // a copy from a clock set ahead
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
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning999999.0")));
        QVERIFY(QFileInfo::exists(home.settingsFile("TarnwickRunning-old")));
        older.app.stopWorkersAndWait();
        newer.app.stopWorkersAndWait();
        const QStringList lines = out.lines();
        QVERIFY(lines.contains("KILLING, NEWER VERSION RUNNING"));
        // The stray file is reported once per copy, not at every pass.
        QCOMPARE(lines.filter("TarnwickRunning-old").size(), 2);
    }

    void wakeUpRelaunches()
    {
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        app.executable = "/opt/tarnwick/tarnwick";
        // Only the worker reads this clock. Every second read jumps 10 s: a
        // pass that "slept".
        double clock = 1000.0;
        int reads = 0;
        app.epochSeconds = [&clock, &reads] { return ++reads % 2 == 0 ? clock += 10.0 : clock; };
        app.startDaemon([&app] { checkIfWokeUp(app); });
        QTRY_VERIFY_WITH_TIMEOUT(platform.countCalls("shellOpen /opt/tarnwick/tarnwick") >= 1, 5000);
        app.stopWorkersAndWait();
    }

    void noRelaunchWithoutAJump()
    {
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        double clock = 1000.0;                                 // only the worker reads it
        app.epochSeconds = [&clock] { return clock += 1.5; };  // a pass of 3 s sees +1.5 s
        app.startDaemon([&app] { checkIfWokeUp(app); });
        QTest::qWait(3300);
        app.stopWorkersAndWait();
        QCOMPARE(platform.countCalls("shellOpen"), 0);
    }
};

QTEST_GUILESS_MAIN(SupervisionTest)
#include "tst_supervision.moc"
