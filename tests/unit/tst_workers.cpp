// SPDX-License-Identifier: MIT
// Workers: the stop request, failures that end one worker, signals carried
// into the GUI thread.
#include "app/App.h"
#include "app/InstanceSupervision.h"
#include "app/Startup.h"
#include "clock/ClockSet.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"
#include "update/UpdateSchedule.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {
bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
}  // namespace

class WorkersTest : public QObject {
    Q_OBJECT
private slots:
    void stopDuringSleepEndsAfterItWithoutFurtherWork()
    {
        std::atomic<int> writes{0};
        std::atomic<bool> asleep{false};
        KillableThread worker([&] {
            for (;;) {
                KillableThread::stopPoint();
                ++writes;
                asleep = true;
                KillableThread::sleep(0.3);
                asleep = false;
            }
        });
        worker.start();
        QVERIFY(waitFor([&] { return asleep.load(); }));
        worker.kill();
        QVERIFY(!worker.shouldBeRuning());
        QVERIFY(!worker.hasEnded());  // still inside the sleep: kill never waits
        worker.join();
        QCOMPARE(writes.load(), 1);
        QVERIFY(asleep.load());  // it ended at the stop point right after the sleep
    }

    void killBeforeStartAndAfterEnd()
    {
        // A request made before the start: nothing runs then, and the worker
        // honours it before the first statement of its target once started.
        std::atomic<int> neverRuns{0};
        KillableThread never([&] { ++neverRuns; });
        never.kill();
        never.start();
        QVERIFY(waitFor([&] { return never.hasEnded(); }));
        never.join();
        QCOMPARE(neverRuns.load(), 0);

        // A request after the end changes nothing, and a second start of the
        // same worker runs nothing: join would wait for a new run.
        std::atomic<int> runs{0};
        KillableThread once([&] { ++runs; }, true);
        once.start();
        QVERIFY(waitFor([&] { return once.hasEnded(); }));
        once.kill();
        once.start();
        once.join();
        QCOMPARE(runs.load(), 1);
        QVERIFY(once.hasEnded());
    }

    void failureEndsOnlyThatWorker()
    {
        StdoutCapture out;
        std::atomic<int> ticks{0};
        KillableThread failing([] { throw std::runtime_error("disk on fire"); });
        KillableThread steady([&] {
            for (;;) {
                ++ticks;
                KillableThread::sleep(0.01);
            }
        });
        failing.start();
        steady.start();
        QVERIFY(waitFor([&] { return failing.hasEnded() && ticks > 3; }));
        steady.kill();
        steady.join();
        failing.join();
        QCOMPARE(out.lines().size(), 1);
        QVERIFY(out.lines().first().contains("disk on fire"));
    }

    void signalsArriveInTheGuiThreadInOrder()
    {
        InfoSignal info;
        RestartSignal restart;
        QStringList received;
        QObject receiver;
        const auto gui = QThread::currentThread();
        bool allInGui = true;
        connect(&info, &InfoSignal::infoSignal, &receiver, [&](const QString& t, const QString& m) {
            allInGui = allInGui && QThread::currentThread() == gui;
            received << t + "|" + m;
        });
        connect(&restart, &RestartSignal::restartSignal, &receiver, [&] {
            allInGui = allInGui && QThread::currentThread() == gui;
            received << "restart";
        });
        KillableThread worker([&] {
            emit info.infoSignal("a", "1");
            emit restart.restartSignal();
            emit info.infoSignal("b", "2");
        });
        worker.start();
        worker.join();
        QVERIFY(received.isEmpty());  // queued until the GUI thread runs its loop
        QTRY_COMPARE(received, QStringList({"a|1", "restart", "b|2"}));
        QVERIFY(allInGui);
    }

    // The periodic update check runs in a worker of its own that ends with
    // the check; the two hours until the next one are a timer, armed when
    // the check has ended.
    void updateCheckWaitsOnATimerBetweenChecks()
    {
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        QVERIFY(QFile(home.settingsFile(Setting::DisableAutoCheckForUpdates)).open(QIODevice::WriteOnly));
        StdoutCapture out;
        UpdateSchedule schedule(updateCheckUsesOf(app));
        QVERIFY(!schedule.nextCheck().isActive());
        schedule.start();
        QTRY_VERIFY(schedule.nextCheck().isActive());
        QVERIFY(!schedule.isChecking());
        QCOMPARE(schedule.nextCheck().interval(), 7200 * 1000);
        QVERIFY(schedule.nextCheck().isSingleShot());
        QCOMPARE(out.lines(), QStringList{"update checking disabled"});
    }
};

QTEST_GUILESS_MAIN(WorkersTest)
#include "tst_workers.moc"
