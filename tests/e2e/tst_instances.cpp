// SPDX-License-Identifier: MIT
// Two real copies of the program in one home: the copy started last makes
// the older one quit and leaves only its own instance marker, whatever else
// lies in the settings folder.
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QtTest>

using tarnwick::Setting;
using tarnwick::test::ProgramRun;
using tarnwick::test::TestHome;

namespace {

QStringList markers(const TestHome& home)
{
    return QDir(home.settingsFolder()).entryList({"TarnwickRunning*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

void prepare(ProgramRun& run)
{
    run.env().insert("TARNWICK_REGISTRY_FILE", TARNWICK_FIXTURES "/clocks-dark.reg");
}

}  // namespace

class InstancesTest : public QObject {
    Q_OBJECT
private slots:
    void newerCopyEndsTheOlderOne_data()
    {
        QTest::addColumn<QStringList>("extras");  // entries already in the folder
        QTest::addColumn<QStringList>("kept");    // those of them no copy removes
        QTest::newRow("alone") << QStringList{} << QStringList{};
        // A marker that is there before a copy starts is an older copy's,
        // whatever its number says (a copy that ran with the clock set
        // ahead): it goes, and the new copy numbers its own after it.
        QTest::newRow("marker with a later start time") << QStringList{"TarnwickRunning99999999999.5"} << QStringList{};
        // A name that is no marker must not stop the supervision.
        QTest::newRow("stray file") << QStringList{"TarnwickRunning-old"} << QStringList{"TarnwickRunning-old"};
    }
    void newerCopyEndsTheOlderOne()
    {
        QFETCH(QStringList, extras);
        QFETCH(QStringList, kept);
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly));
        for (const QString& e : extras)
            QVERIFY(QFile(home.settingsFile(e)).open(QIODevice::WriteOnly));

        ProgramRun first(home.path());
        prepare(first);
        first.start();
        QVERIFY(first.waitForLine("screenCheckThread", 20000));
        QTRY_COMPARE_WITH_TIMEOUT(markers(home).size(), kept.size() + 1, 10000);
        QStringList firstMarker = markers(home);
        for (const QString& e : kept)
            firstMarker.removeOne(e);
        QCOMPARE(firstMarker.size(), 1);

        ProgramRun second(home.path());
        prepare(second);
        QElapsedTimer sinceSecondStart;
        sinceSecondStart.start();
        second.start();
        // Supervision looks every 2 s; the generous bound only keeps a
        // broken build from hanging here.
        QVERIFY(first.waitForExit(20000));
        qInfo("the first copy quit %lld ms after the second was started", sinceSecondStart.elapsed());
        QVERIFY(!first.crashed());
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(first.lines().contains("KILLING, NEWER VERSION RUNNING"));

        QVERIFY(second.running());
        QStringList left = markers(home);
        QVERIFY(!left.contains(firstMarker.first()));
        for (const QString& e : kept)
            QVERIFY2(left.removeOne(e), qPrintable(e));
        QCOMPARE(left.size(), 1);  // the second copy's own
        QVERIFY(left.first() > firstMarker.first());
        QVERIFY(!second.lines().contains("KILLING, NEWER VERSION RUNNING"));
    }
};

QTEST_GUILESS_MAIN(InstancesTest)
#include "tst_instances.moc"
