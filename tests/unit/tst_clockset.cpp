// SPDX-License-Identifier: MIT
// The clock set on one offscreen screen: which screens get a clock, what a
// rebuild replaces, the screen signatures and the restart-loop guard.
#include "app/App.h"
#include "app/Startup.h"
#include "clock/Clock.h"
#include "clock/ClockSet.h"
#include "clock/Label.h"
#include "core/SettingsFolderWatch.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/GuiCounter.h"
#include "support/TestHome.h"
#include "tray/TaskbarIconTray.h"

#include <QScreen>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::GuiCounter;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

Q_DECLARE_METATYPE(std::optional<Rect>)

namespace {
QList<int> repeated(int count, int gap)
{
    QList<int> gaps;
    for (int i = 0; i < count; ++i)
        gaps << gap;
    return gaps;
}

struct Fixture {
    Fixture() : app(platform, home.path())
    {
        app.resourceFolder = QStringLiteral(":/resources");
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        app.executable = "/opt/tarnwick/tarnwick";
        app.exitProgram = [this](int code) { exitCodes << code; };
        // The restart-loop guard sees time pass only when a test says so.
        app.clockSet.guardClock = [this] { return now; };
    }
    void flag(Setting setting)
    {
        QFile f(home.settingsFile(setting));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TestHome home;
    FakePlatform platform;
    QList<int> exitCodes;
    std::chrono::steady_clock::time_point now;
    App app;
};
}  // namespace

class ClockSetTest : public QObject {
    Q_OBJECT
private slots:
    void theyMatchComparesInOrder()
    {
        const ScreenSignature a{1920, 1080, 0, 0, 96, 96};
        ScreenSignature b{1920, 1080, 1920, 0, 96, 96};
        QVERIFY(theyMatch({a, b}, {a, b}));
        QVERIFY(!theyMatch({a, b}, {b, a}));
        QVERIFY(!theyMatch({a, b}, {a}));
        b.dpiX = 96.0001;
        QVERIFY(!theyMatch({a, ScreenSignature{1920, 1080, 1920, 0, 96, 96}}, {a, b}));
        QVERIFY(theyMatch({}, {}));
    }

    void primaryScreenOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("clocks");
        QTest::newRow("primary skipped") << false << 0;
        QTest::newRow("on the primary screen too") << true << 1;
    }
    void primaryScreenOnlyWhenAsked()
    {
        QFETCH(bool, force);
        QFETCH(int, clocks);
        Fixture f;
        if (force)
            f.flag(Setting::ForceClockOnFirstMonitor);
        StdoutCapture out;
        f.app.clockSet.loadClocks();
        QCOMPARE(int(f.app.clockSet.clocks.size()), clocks);
        QCOMPARE(int(f.app.clockSet.oldScreens.size()), 1);
        QCOMPARE(f.app.clockSet.restartCount(), 1);
        QVERIFY(f.app.clockSet.isWatchingScreens());
        const QStringList lines = out.lines();
        QCOMPARE(lines.count("screenCheckThread"), 1);
        QCOMPARE(lines.contains("This is primay screen and is set to be skipped"), !force);
    }

    // The primary screen is the one the system names, when it names one
    // that Qt lists; else Qt's own. (The offscreen platform has one screen,
    // at 0,0, 800 x 600; the choice among several is tst_x11screens'.)
    void primaryAsTheSystemNamesIt_data()
    {
        QTest::addColumn<std::optional<Rect>>("systemPrimary");
        QTest::addColumn<int>("clocks");
        QTest::newRow("the system names this screen") << std::optional<Rect>(Rect{0, 0, 800, 600}) << 0;
        QTest::newRow("the system cannot say") << std::optional<Rect>() << 0;
        QTest::newRow("a monitor Qt does not list yet") << std::optional<Rect>(Rect{800, 0, 1600, 600}) << 0;
    }
    void primaryAsTheSystemNamesIt()
    {
        QFETCH(std::optional<Rect>, systemPrimary);
        QFETCH(int, clocks);
        Fixture f;
        f.platform.setPrimaryMonitor(systemPrimary);
        StdoutCapture out;
        f.app.clockSet.loadClocks();
        QCOMPARE(int(f.app.clockSet.clocks.size()), clocks);
        QCOMPARE(f.platform.countCalls("primaryMonitor"), 1);
        QCOMPARE(out.lines().count("This is primay screen and is set to be skipped"), 1);
    }

    // Another monitor made the primary one, with Qt's screens as they were
    // (Qt on Windows does not reorder them): the screen watch asks for a
    // rebuild all the same, once it has settled; the same primary again
    // asks for none.
    void aNewPrimaryAsksForARebuild_data()
    {
        QTest::addColumn<std::optional<Rect>>("newPrimary");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("the same") << std::optional<Rect>(Rect{0, 0, 800, 600}) << 0;
        QTest::newRow("another monitor") << std::optional<Rect>(Rect{-1920, 0, 0, 1080}) << 1;
        QTest::newRow("none any more") << std::optional<Rect>() << 1;
    }
    void aNewPrimaryAsksForARebuild()
    {
        QFETCH(std::optional<Rect>, newPrimary);
        QFETCH(int, rebuilds);
        Fixture f;
        GuiCounter restarts(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        f.platform.setPrimaryMonitor(Rect{0, 0, 800, 600});
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        f.platform.setPrimaryMonitor(newPrimary);
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        if (rebuilds) {
            QTRY_COMPARE(restarts.count(), rebuilds);
        } else {
            // Compared once settled, and nothing differs.
            QTRY_COMPARE(f.platform.countCalls("primaryMonitor"), 2);
        }
        QCOMPARE(restarts.count(), rebuilds);
        QCOMPARE(f.app.clockSet.isWatchingScreens(), rebuilds == 0);
    }

    // A clock that is no longer on its screen (moved off a monitor that
    // went, which came back before the screens were compared) asks for a
    // rebuild at the next screen report; one the user closed ("Hide
    // Tarnwick") stays closed.
    void aClockOffItsPlaceAsksForARebuild_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("in its place") << false << false << 0;
        QTest::newRow("moved off its screen") << true << false << 1;
        QTest::newRow("closed by the user") << false << true << 0;
    }
    void aClockOffItsPlaceAsksForARebuild()
    {
        QFETCH(bool, moved);
        QFETCH(bool, closed);
        QFETCH(int, rebuilds);
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        GuiCounter restarts(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        Clock* clock = f.app.clockSet.clocks.front().get();
        if (moved)  // onto a monitor to the right, as Windows moves a window off one that went
            clock->move(900, 100);
        if (closed)
            f.app.clockSet.closeClocks();
        f.platform.clearCalls();
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        if (rebuilds) {
            QTRY_COMPARE(restarts.count(), rebuilds);
        } else {
            QTRY_COMPARE(f.platform.countCalls("primaryMonitor"), 1);  // compared
        }
        QCOMPARE(restarts.count(), rebuilds);
        QCOMPARE(clock->isVisible(), !closed);
    }

    // A screen on its way out takes its clock with it at once, before Qt
    // moves the window to the primary screen.
    void aRemovedScreensClockGoesAtOnce()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        Clock* clock = f.app.clockSet.clocks.front().get();
        QVERIFY(clock->isVisible());
        emit qGuiApp->screenRemoved(QGuiApplication::primaryScreen());
        QVERIFY(!clock->isVisible());
        QVERIFY(!clock->visibility);  // nothing shows it again
    }

    void rebuildReplacesClocksAndWorkers_data()
    {
        QTest::addColumn<bool>("rdp");
        QTest::newRow("without remote-desktop hiding") << false;
        QTest::newRow("with it") << true;
    }
    void rebuildReplacesClocksAndWorkers()
    {
        QFETCH(bool, rdp);
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        if (rdp)
            f.flag(Setting::EnableHideOnRDP);
        f.app.clockSet.loadClocks();
        // The old objects may be released during the rebuild once their
        // workers end, so only their observable traces are checked.
        StdoutCapture out;
        f.app.clockSet.restartClocks("checkLoop");
        const QStringList lines = out.lines();
        QCOMPARE(lines.first(), QString("checkLoop"));
        QCOMPARE(lines.count("close"), 1);              // the old window was closed
        QCOMPARE(lines.count("screenCheckThread"), 1);  // a new watch
        QVERIFY(f.app.clockSet.isWatchingScreens());
        QCOMPARE(int(f.app.clockSet.clocks.size()), 1);
        QVERIFY(f.app.clockSet.clocks.front()->shouldBeVisible);
        QVERIFY(f.app.clockSet.timeText().isRunning());
        QCOMPARE(f.app.clockSet.remoteDesktopWorker()->isStarted(), rdp);
        QVERIFY(!f.app.dateTimeFormat.get()->pattern.isEmpty());
    }

    void oneDpiConnectionPerScreen()
    {
        Fixture f;
        f.app.clockSet.loadClocks();
        f.app.clockSet.loadClocks();
        f.app.clockSet.loadClocks();
        QScreen* screen = QGuiApplication::primaryScreen();
        StdoutCapture out;
        // Reported without a real change (as Qt on X11 does when a monitor
        // goes): nothing to rebuild.
        emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
        // A real change since the last load: one rebuild, which records the
        // new DPI, so the same report again rebuilds nothing.
        screen->setProperty(loadedDpiProperty, QSizeF(144, 144));
        emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
        emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
        emit screen->orientationChanged(Qt::LandscapeOrientation);
        const QStringList lines = out.lines();
        QCOMPARE(lines.count("logDots"), 1);
        QCOMPARE(lines.count("orientation"), 1);
    }

    // Each clock set has connections of its own, which end with it: a
    // second application object on the same screens rebuilds its own
    // clocks, once per report, and the first one hears nothing more.
    void screenConnectionsEndWithTheirClockSet()
    {
        // On the heap, so the second one (on the stack) cannot take over
        // its address.
        auto first = std::make_unique<Fixture>();
        first->app.clockSet.loadClocks();
        first.reset();

        Fixture f;
        f.app.clockSet.loadClocks();
        f.app.clockSet.loadClocks();
        QScreen* screen = QGuiApplication::primaryScreen();
        StdoutCapture out;
        emit screen->orientationChanged(Qt::LandscapeOrientation);
        QCOMPARE(out.lines().count("orientation"), 1);
        QCOMPARE(f.app.clockSet.restartCount(), 3);  // two loads, then the rebuild's
    }

    // A rebuild inside the clock's own menu (the tray's real menu, opened
    // by a right click on the label) leaves that clock alone until the menu
    // has returned into its label; the next load then releases it.
    void clockStaysWhileItsMenuIsOpen()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        TaskbarIconTray tray(trayUsesOf(f.app));
        f.app.menu = &tray;
        f.app.clockSet.loadClocks();
        QPointer<Clock> clock = f.app.clockSet.clocks.front().get();
        QPointer<Label> label = clock->label;
        QMenu* menu = tray.contextMenu();
        bool insideTheMenu = false;
        bool closedQuietly = false;
        bool aliveAfterTwoReloads = false;
        // Whatever happens inside, the menu closes, so the click returns.
        QTimer::singleShot(0, menu, [&] {
            insideTheMenu = menu->isVisible();
            tray.reloadAction->trigger();  // the clock goes to the closed ones
            closedQuietly = !clock.isNull() && !clock->visibility && !clock->isVisible();
            tray.reloadAction->trigger();  // a load that releases what it may
            aliveAfterTwoReloads = !clock.isNull();
            menu->close();
        });
        QTest::mouseClick(label, Qt::RightButton);
        QVERIFY(insideTheMenu);
        QVERIFY(closedQuietly);
        QVERIFY(aliveAfterTwoReloads);
        QVERIFY(!label.isNull());
        QVERIFY(!clock->isVisible());
        f.app.clockSet.loadClocks();
        QVERIFY(clock.isNull());
        f.app.menu = nullptr;
    }

    void hideEntryClosesTheWindowsButKeepsClocksAndScreenWatch()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        f.app.clockSet.loadClocks();
        f.app.clockSet.closeClocks();
        QCOMPARE(int(f.app.clockSet.clocks.size()), 1);
        QVERIFY(!f.app.clockSet.clocks.front()->isVisible());
        QVERIFY(f.app.clockSet.isWatchingScreens());
    }

    void sixthQuickLoadEndsTheProgram()
    {
        Fixture f;
        StdoutCapture out;
        for (int i = 0; i < 5; ++i)
            f.app.clockSet.loadClocks();  // no time passes: every load stays in the window
        QCOMPARE(f.app.clockSet.restartCount(), 5);
        QVERIFY(f.exitCodes.isEmpty());
        f.app.clockSet.loadClocks();
        QCOMPARE(f.exitCodes, QList<int>{1});
        QCOMPARE(f.platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), 1);
        QVERIFY(out.lines().contains("overloading system, killing!"));
        QVERIFY(f.app.clockSet.clocks.empty());
    }

    // The guard counts the loads of the last 1.5 s: a load that finds five
    // there ends the program. The gaps are the time before each load.
    void guardTripsOnLoadsInARow_data()
    {
        QTest::addColumn<QList<int>>("gapsMs");
        QTest::addColumn<int>("tripsAt");  // the load that ends the program, from 1; 0: none does
        QTest::newRow("six back to back") << repeated(6, 0) << 6;
        QTest::newRow("one every 100 ms") << repeated(20, 100) << 6;
        QTest::newRow("one every 299 ms") << repeated(20, 299) << 6;
        QTest::newRow("one every 300 ms, however many") << repeated(40, 300) << 0;
        QTest::newRow("five, then one just inside the window") << repeated(5, 0) + QList<int>{1499} << 6;
        QTest::newRow("five, a pause of 1.5 s, five") << repeated(5, 0) + QList<int>{1500} + repeated(4, 0) << 0;
        QTest::newRow("five, a pause of 1.5 s, six") << repeated(5, 0) + QList<int>{1500} + repeated(5, 0) << 11;
    }
    void guardTripsOnLoadsInARow()
    {
        QFETCH(QList<int>, gapsMs);
        QFETCH(int, tripsAt);
        Fixture f;
        StdoutCapture out;
        int loads = 0;
        for (int gap : gapsMs) {
            f.now += std::chrono::milliseconds(gap);
            f.app.clockSet.loadClocks();
            ++loads;
            if (!f.exitCodes.isEmpty())
                break;
            QVERIFY(f.app.clockSet.restartCount() >= 1 && f.app.clockSet.restartCount() <= 5);
        }
        const QStringList lines = out.lines();
        QCOMPARE(loads, tripsAt ? tripsAt : int(gapsMs.size()));
        QCOMPARE(f.exitCodes, tripsAt ? QList<int>{1} : QList<int>{});
        QCOMPARE(f.platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), tripsAt ? 1 : 0);
        QCOMPARE(lines.count("overloading system, killing!"), tripsAt ? 1 : 0);
        // Every load but the refused one built (and skipped the primary screen).
        QCOMPARE(lines.count("This is primay screen and is set to be skipped"), tripsAt ? tripsAt - 1 : loads);
        QCOMPARE(bool(f.app.clockSet.oldScreens.empty()), bool(tripsAt));
    }

    // A storm of screen changes, each one rebuilding the clocks at once (a
    // rebuild taking 50 ms here): start-up's load and four rebuilds fill the
    // window, and the fifth rebuild starts a fresh copy instead of building.
    void stormOfScreenChangesTripsTheGuard()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        f.app.clockSet.loadClocks();
        QScreen* screen = QGuiApplication::primaryScreen();
        StdoutCapture out;
        int rebuilds = 0;
        while (f.exitCodes.isEmpty() && rebuilds < 20) {
            f.now += std::chrono::milliseconds(50);
            emit screen->orientationChanged(Qt::LandscapeOrientation);
            ++rebuilds;
        }
        const QStringList lines = out.lines();
        QCOMPARE(rebuilds, 5);
        QCOMPARE(lines.count("orientation"), 5);
        QCOMPARE(f.exitCodes, QList<int>{1});
        QCOMPARE(f.platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), 1);
        QCOMPARE(lines.count("overloading system, killing!"), 1);
        QVERIFY(f.app.clockSet.clocks.empty());
    }

    // A load leaves the count when it leaves the window, with a line that
    // tells the count before it went; then nothing more happens.
    void countFallsAsLoadsLeaveTheWindow()
    {
        Fixture f;
        f.app.clockSet.guardClock = [] { return std::chrono::steady_clock::now(); };
        StdoutCapture out;
        for (int i = 0; i < 3; ++i)
            f.app.clockSet.loadClocks();
        QCOMPARE(f.app.clockSet.restartCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(f.app.clockSet.restartCount(), 0, 5000);
        QTest::qWait(400);
        QCOMPARE(out.lines().filter("Restart loop:"),
                 QStringList({"Restart loop: 3", "Restart loop: 2", "Restart loop: 1"}));
    }

    // The screen watch follows Qt's screen signals: a report that changes
    // nothing asks for nothing; a real difference from the last load asks
    // for one rebuild, once it has settled, and no more until the next load.
    void screenWatchAsksOnceForARebuild()
    {
        Fixture f;
        GuiCounter restarts(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        QTest::qWait(1200);
        QCOMPARE(restarts.count(), 0);
        // The screens differ from the last load's (as after a monitor was
        // plugged in): several reports, one request.
        f.app.clockSet.oldScreens = {ScreenSignature{1024, 768, 0, 0, 96, 96}};
        emit screen->geometryChanged(screen->geometry());
        emit qGuiApp->primaryScreenChanged(screen);
        emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
        QCOMPARE(restarts.count(), 0);  // not before it settled
        QTRY_COMPARE(restarts.count(), 1);
        QVERIFY(!f.app.clockSet.isWatchingScreens());
        emit screen->geometryChanged(screen->geometry());
        QTest::qWait(1200);
        QCOMPARE(restarts.count(), 1);
        // The next load watches again.
        f.app.clockSet.loadClocks();
        f.app.clockSet.oldScreens = {};
        emit screen->geometryChanged(screen->geometry());
        QTRY_COMPARE(restarts.count(), 2);
    }

    // Screen reports that keep coming (a monitor that keeps flickering)
    // are still compared, once the settle time since the first has passed:
    // a report does not put the comparison off again. Counted in reports,
    // five times as frequent as the settle time is long.
    void reportsThatKeepComingAreCompared()
    {
        Fixture f;
        GuiCounter restarts(f.app.rebuildClocksSignal.get(), &RestartSignal::restartSignal);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        f.app.clockSet.oldScreens = {ScreenSignature{1024, 768, 0, 0, 96, 96}};
        QScreen* screen = QGuiApplication::primaryScreen();
        constexpr int reportsInAll = 40;
        int reports = 0;
        QTimer reporting;
        reporting.setInterval(100);
        connect(&reporting, &QTimer::timeout, &reporting, [&] {
            emit screen->geometryChanged(screen->geometry());
            if (++reports == reportsInAll)
                reporting.stop();
        });
        reporting.start();
        QTRY_COMPARE_WITH_TIMEOUT(restarts.count(), 1, 10000);
        QVERIFY2(reports < reportsInAll, qPrintable(QStringLiteral("compared after %1 reports").arg(reports)));
        reporting.stop();
    }

    // One notice of the work area: the taskbars are looked at once it has
    // settled and once more a second later, and then no more, however long
    // things stay quiet.
    void oneTaskbarNoticeIsTwoLooks()
    {
        Fixture f;
        f.app.clockSet.loadClocks();
        f.platform.clearCalls();
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->availableGeometryChanged(screen->availableGeometry());
        QTRY_COMPARE(f.platform.countCalls("taskbars"), 2);
        QTest::qWait(2500);  // two more seconds' worth of looks, were they repeated
        QCOMPARE(f.platform.countCalls("taskbars"), 2);
        QCOMPARE(f.app.clockSet.restartCount(), 1);  // nothing changed, nothing rebuilt
    }

    // The text reaches every clock when it changes, and only then.
    void clocksShowTheTextHandedToThem()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        QDateTime now(QDate(2024, 12, 14), QTime(9, 5, 7));
        f.app.now = [&now] { return now; };
        f.app.dateTimeFormat.set(
            std::make_shared<const TimeFormat>(TimeFormat{"%#H:%M", localeNamesFor(f.platform, std::string("en_US"))}));
        f.app.clockSet.timeText().start();
        f.app.clockSet.loadClocks();
        Label* label = f.app.clockSet.clocks.front()->label;
        QCOMPARE(label->text(), QString("9:05"));  // the text at its making
        now = now.addSecs(53);
        f.app.clockSet.timeText().update();
        QCOMPARE(label->text(), QString("9:06"));
    }

    // A change the platform announces reaches what depends on it: the
    // theme the clocks show, the text after the wall clock was set back.
    void announcedChangesReachTheClocks()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        const std::string personalize = reg::personalize.toStdString();
        f.platform.setValue(personalize, "SystemUsesLightTheme", std::uint64_t{0});
        f.platform.watchSystemChanges([&f](Platform::SystemChange c) { f.app.clockSet.systemChanged(c); });
        QDateTime now(QDate(2024, 12, 14), QTime(10, 0, 30));
        f.app.now = [&now] { return now; };
        f.app.dateTimeFormat.set(
            std::make_shared<const TimeFormat>(TimeFormat{"%#H:%M", localeNamesFor(f.platform, std::string("en_US"))}));
        f.app.clockSet.timeText().start();
        f.app.clockSet.loadClocks();
        Clock* clock = f.app.clockSet.clocks.front().get();
        QVERIFY(clock->darkThemeApplied);

        f.platform.setValue(personalize, "SystemUsesLightTheme", std::uint64_t{1});
        QVERIFY(clock->darkThemeApplied);  // nobody looks until it is announced
        f.platform.announce(Platform::SystemChange::Theme);
        QVERIFY(!clock->darkThemeApplied);
        QVERIFY(clock->label->styleSheet().contains("color: black"));

        now = QDateTime(QDate(2024, 12, 14), QTime(9, 0, 45, 500));  // set back an hour
        f.platform.announce(Platform::SystemChange::Time);
        QCOMPARE(clock->label->text(), QString("9:00"));
        QCOMPARE(f.app.clockSet.timeText().armedInterval(), 14500);  // from the new time
    }

    // Flags made or removed by hand in the settings folder: one the clocks
    // were built with rebuilds them; EnableSeconds makes the text anew;
    // ForceDarkTheme changes the theme; a marker changes nothing. A write
    // the program made itself (and rebuilt for) is not rebuilt again.
    void settingsFolderChangesTriggerWhatTheyNeed()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        wireSettingsHooks(f.app);
        QDateTime now(QDate(2024, 12, 14), QTime(9, 5, 7, 250));
        f.app.now = [&now] { return now; };
        f.app.clockSet.restartClocks();
        f.app.clockSet.timeText().start();
        SettingsFolderWatch watch(f.app.settings().folder());
        connect(&watch, &SettingsFolderWatch::changed, &f.app.settings(), &Settings::lookAtFolder);
        QCOMPARE(f.app.clockSet.timeText().text(), QString("9:05\n14/12/2024"));
        QCOMPARE(f.app.clockSet.restartCount(), 1);

        QVERIFY(QFile(f.home.settingsFile(QStringLiteral("TarnwickRunning5.0"))).open(QIODevice::WriteOnly));
        QTest::qWait(300);
        QCOMPARE(f.app.clockSet.restartCount(), 1);

        f.flag(Setting::EnableSeconds);
        QTRY_COMPARE(f.app.clockSet.timeText().text(), QString("9:05:07\n14/12/2024"));
        QCOMPARE(f.app.clockSet.timeText().armedInterval(), 750);
        QCOMPARE(f.app.clockSet.restartCount(), 1);  // no rebuild for the text

        Clock* clock = f.app.clockSet.clocks.front().get();
        QVERIFY(!clock->darkThemeApplied);
        f.flag(Setting::ForceDarkTheme);
        QTRY_VERIFY(clock->darkThemeApplied);
        QCOMPARE(f.app.clockSet.restartCount(), 1);

        f.flag(Setting::ClockOnTheLeft);
        QTRY_COMPARE(f.app.clockSet.restartCount(), 2);
        QVERIFY(f.app.clockSet.clocks.front()->label->alignment() & Qt::AlignLeft);

        f.app.settings().writeFlag(Setting::ForceOnBottom, true);  // rebuilds by itself
        QCOMPARE(f.app.clockSet.restartCount(), 3);
        QTest::qWait(300);
        QCOMPARE(f.app.clockSet.restartCount(), 3);
    }

    // Nothing is looked at while nothing changes: no registry read (the
    // theme, the formats) and no look at the taskbars over a quiet second.
    void nothingIsDecidedWhileNothingChanges()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        SettingsFolderWatch watch(f.app.settings().folder());
        connect(&watch, &SettingsFolderWatch::changed, &f.app.settings(), &Settings::lookAtFolder);
        f.platform.watchSystemChanges([&f](Platform::SystemChange c) { f.app.clockSet.systemChanged(c); });
        f.app.clockSet.watchScreens();
        f.app.clockSet.restartClocks();
        QVERIFY(f.platform.countCalls("openKey") > 0);  // the load read what it needed
        f.platform.clearCalls();
        QTest::qWait(1000);
        QCOMPARE(f.platform.countCalls("openKey"), 0);
        QCOMPARE(f.platform.countCalls("taskbars"), 0);
        // One announced change, one look.
        f.platform.announce(Platform::SystemChange::Theme);
        QCOMPARE(f.platform.countCalls("openKey " + reg::personalize.toStdString()), 1);
    }
};

QTEST_MAIN(ClockSetTest)
#include "tst_clockset.moc"
