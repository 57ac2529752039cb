// SPDX-License-Identifier: MIT
// The clocks and the monitors of the virtual desktop of
// scripts/virtual-desktop.sh (three 1920x1080 monitors side by side, DUMMY0
// primary): RandR's primary output as the platform reports it, the clocks
// kept off the primary the system names, and a monitor that drops out and
// comes back before the screens settle.

#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockSet.h"
#include "platform/x11/X11Platform.h"
#include "support/FakePlatform.h"
#include "support/GuiCounter.h"
#include "support/TestHome.h"

#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::GuiCounter;
using tarnwick::test::TestHome;

Q_DECLARE_METATYPE(std::optional<Rect>)

namespace {

const Rect monitor1{0, 0, 1920, 1080}, monitor2{1920, 0, 3840, 1080}, monitor3{3840, 0, 5760, 1080};

// Runs xrandr and waits for it: the server has made the change when it ends.
bool xrandr(const QStringList& arguments)
{
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.start(QStringLiteral("xrandr"), arguments);
    return run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

// The desktop as the script arranges it, whatever a check left behind.
bool restoreMonitors()
{
    return xrandr({"--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0", "--primary", "--output", "DUMMY1",
                   "--mode", "1920x1080", "--pos", "1920x0", "--output", "DUMMY2", "--mode", "1920x1080", "--pos",
                   "3840x0"}) &&
           xrandr({"--query"});
}

template <typename P> struct ClockFixture {
    ClockFixture() : app(platform, home.path())
    {
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        QObject::connect(app.rebuildClocksSignal.get(), &RestartSignal::restartSignal, &app.clockSet,
                         [this] { app.clockSet.restartClocks(QStringLiteral("checkLoop")); });
        app.timeStr.set(QStringLiteral("9:05 PM\n12/16/2026"));
    }
    // The left edge of each clock's screen, from left to right.
    QList<int> clockScreens() const
    {
        QList<int> lefts;
        for (const auto& clock : app.clockSet.clocks)
            lefts << clock->screenRect.x();
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }
    // Whether every clock is shown on a screen of Qt's that it was built
    // for, and stands on it.
    bool clocksOnTheirScreens() const
    {
        for (const auto& clock : app.clockSet.clocks) {
            const QWindow* window = clock->windowHandle();
            if (!clock->isVisible() || !clock->screen || !window || window->screen() != clock->screen ||
                !QGuiApplication::screens().contains(clock->screen) ||
                !clock->screen->geometry().contains(clock->geometry().center()))
                return false;
        }
        return true;
    }
    TestHome home;
    P platform;
    App app;
};

}  // namespace

class X11ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 3); }
    void cleanup()
    {
        QVERIFY(restoreMonitors());
        QTRY_COMPARE(QGuiApplication::screens().size(), 3);
        QTRY_COMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("DUMMY0"));
    }

    void primaryIsRandRsPrimaryOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<Rect>>("primary");
        QTest::newRow("DUMMY0") << QStringList{"--output", "DUMMY0", "--primary"} << std::optional<Rect>(monitor1);
        QTest::newRow("DUMMY1") << QStringList{"--output", "DUMMY1", "--primary"} << std::optional<Rect>(monitor2);
        QTest::newRow("DUMMY2") << QStringList{"--output", "DUMMY2", "--primary"} << std::optional<Rect>(monitor3);
        QTest::newRow("none") << QStringList{"--noprimary"} << std::optional<Rect>();
        QTest::newRow("DUMMY1, switched off")
            << QStringList{"--output", "DUMMY1", "--primary", "--output", "DUMMY1", "--off"} << std::optional<Rect>();
    }
    void primaryIsRandRsPrimaryOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<Rect>, primary);
        x11::X11Platform platform;
        QVERIFY(xrandr(arguments));
        QCOMPARE(platform.primaryMonitor(), primary);
    }

    // Whichever monitor the system names as the primary one has no clock;
    // where it names none, Qt's primary (the first) has none.
    void noClockOnTheSystemsPrimary_data()
    {
        QTest::addColumn<std::optional<Rect>>("primary");
        QTest::addColumn<QList<int>>("clockScreens");
        QTest::newRow("monitor 1") << std::optional<Rect>(monitor1) << QList<int>{1920, 3840};
        QTest::newRow("monitor 2") << std::optional<Rect>(monitor2) << QList<int>{0, 3840};
        QTest::newRow("monitor 3") << std::optional<Rect>(monitor3) << QList<int>{0, 1920};
        QTest::newRow("none named") << std::optional<Rect>() << QList<int>{1920, 3840};
    }
    void noClockOnTheSystemsPrimary()
    {
        QFETCH(std::optional<Rect>, primary);
        QFETCH(QList<int>, clockScreens);
        ClockFixture<FakePlatform> f;
        f.platform.setPrimaryMonitor(primary);
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockScreens(), clockScreens);
    }

    // `xrandr --primary` on a running program: the clocks follow.
    void clocksFollowANewPrimary()
    {
        ClockFixture<x11::X11Platform> f;
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockScreens(), (QList<int>{1920, 3840}));
        QVERIFY(xrandr({"--output", "DUMMY2", "--primary"}));
        QTRY_COMPARE(f.clockScreens(), (QList<int>{0, 1920}));
        QTRY_VERIFY(f.clocksOnTheirScreens());
    }

    // Clocks where they belong (also under a window manager, which frames
    // them and may nudge them) are no reason to rebuild: a screen report
    // that changes nothing is compared and asks for nothing.
    void clocksInPlaceAskForNothing()
    {
        ClockFixture<FakePlatform> f;
        GuiCounter rebuilds(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QTRY_VERIFY(f.clocksOnTheirScreens());
        f.platform.clearCalls();
        QScreen* screen = QGuiApplication::screens().constLast();
        emit screen->geometryChanged(screen->geometry());
        QTRY_COMPARE(f.platform.countCalls("primaryMonitor"), 1);  // compared
        QCOMPARE(rebuilds.count(), 0);
        QVERIFY(f.app.clockSet.isWatchingScreens());
    }

    // Monitor 3 off, and on again at once: Qt drops its screen (and moves
    // the windows on it to the primary screen) and makes a new one, and
    // the screens are compared once that has settled, when they look as at
    // the load. Its clock goes as its screen goes, and comes back on the
    // new screen. (Qt takes an output switched off and on within one look
    // at the events for a mode switch and keeps its screen: each change is
    // waited for here.)
    void aMonitorBackAtOnceGetsItsClockBack()
    {
        ClockFixture<x11::X11Platform> f;
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockScreens(), (QList<int>{1920, 3840}));
        QTRY_VERIFY(f.clocksOnTheirScreens());
        QPointer<Clock> third = f.app.clockSet.clocks.back().get();
        QCOMPARE(third->screenRect.x(), 3840);
        GuiCounter rebuilds(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        QVERIFY(xrandr({"--output", "DUMMY2", "--off"}));
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(third && !third->isVisible());
        QVERIFY(xrandr({"--output", "DUMMY2", "--mode", "1920x1080", "--pos", "3840x0"}));
        QVERIFY(xrandr({"--query"}));
        QTRY_COMPARE(QGuiApplication::screens().size(), 3);
        QTRY_VERIFY(rebuilds.count() >= 1);
        QTRY_COMPARE(f.clockScreens(), (QList<int>{1920, 3840}));
        QTRY_VERIFY(f.clocksOnTheirScreens());
    }
};

QTEST_MAIN(X11ScreensTest)
#include "tst_x11screens.moc"
