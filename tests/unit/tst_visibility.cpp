// SPDX-License-Identifier: MIT
// When a clock shows and hides: the decision order with its strict cursor
// bounds, the full-screen scan, and the notices that drive them (the
// platform's window changes, the remote-desktop worker's answer, the cursor
// looked at only while an auto-hidden taskbar is followed).
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/Visibility.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/GuiCounter.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::GuiCounter;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

Q_DECLARE_METATYPE(tarnwick::VisibilityAction)
Q_DECLARE_METATYPE(tarnwick::Platform::TaskbarEdge)

namespace {
using A = VisibilityAction;

void setFlag(const TestHome& home, Setting flag)
{
    QFile f(home.settingsFile(flag));
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A screen at 0,0 800 x 600 with a 48-pixel taskbar.
VisibilityState screenState()
{
    VisibilityState s;
    s.screen = QRect(0, 0, 800, 600);
    s.taskbarThickness = 48;
    return s;
}
// A clock's show and hide requests in the order the window receives them.
struct Requests : QObject {
    explicit Requests(Clock& clock)
    {
        connect(&clock, &Clock::hideSignal, this, [this] { seen << "hide"; });
        connect(&clock, &Clock::refresh, this, [this] { seen << "show"; });
    }
    QStringList seen;
};

// The clock has made its first decision: it scanned the windows once.
bool decidedOnce(const FakePlatform& platform)
{
    return platform.countCalls("visitTopLevelWindows") >= 1;
}
}  // namespace

class VisibilityTest : public QObject {
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("hideOnFullScreen");
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<bool>("disableHideWithTaskbar");
        QTest::addColumn<bool>("rdp");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<VisibilityAction>("action");
        const QPoint any(400, 300);
        QTest::newRow("nothing special") << false << false << false << false << false << any << A::Show;
        QTest::newRow("full screen, flag") << true << true << false << false << false << any << A::Hide;
        QTest::newRow("full screen, no flag") << true << false << false << false << false << any << A::Show;
        QTest::newRow("auto-hide, last row") << false << false << true << false << false << QPoint(400, 599) << A::Show;
        QTest::newRow("auto-hide, left corner")
            << false << false << true << false << false << QPoint(0, 599) << A::Keep;
        QTest::newRow("auto-hide, next monitor's last row")
            << false << false << true << false << false << QPoint(800, 599) << A::Hide;
        QTest::newRow("auto-hide, threshold")
            << false << false << true << false << false << QPoint(400, 552) << A::Hide;
        QTest::newRow("auto-hide, band top") << false << false << true << false << false << QPoint(400, 553) << A::Keep;
        QTest::newRow("auto-hide, band bottom")
            << false << false << true << false << false << QPoint(400, 598) << A::Keep;
        QTest::newRow("auto-hide beats rdp") << false << false << true << false << true << QPoint(400, 599) << A::Show;
        QTest::newRow("auto-hide disabled") << false << false << true << true << false << QPoint(400, 100) << A::Show;
        QTest::newRow("rdp") << false << false << false << false << true << any << A::Hide;
        QTest::newRow("full screen beats auto-hide")
            << true << true << true << false << false << QPoint(400, 599) << A::Hide;
    }
    void decision()
    {
        QFETCH(bool, fullScreen);
        QFETCH(bool, hideOnFullScreen);
        QFETCH(bool, autoHide);
        QFETCH(bool, disableHideWithTaskbar);
        QFETCH(bool, rdp);
        QFETCH(QPoint, cursor);
        QFETCH(VisibilityAction, action);
        VisibilityState s = screenState();
        s.fullScreen = fullScreen;
        s.hideOnFullScreen = hideOnFullScreen;
        s.autoHide = autoHide;
        s.disableHideWithTaskbar = disableHideWithTaskbar;
        s.rdpRunning = rdp;
        s.hideOnRDP = true;
        int cursorReads = 0;
        QCOMPARE(decideVisibility(s,
                                  [&] {
                                      ++cursorReads;
                                      return cursor;
                                  }),
                 action);
        // The cursor is looked at only while the taskbar rule applies.
        QCOMPARE(cursorReads > 0, autoHide && !disableHideWithTaskbar && !(fullScreen && hideOnFullScreen));
    }

    // The taskbar rule on screens placed anywhere on the desktop, and with
    // the taskbar at the top, where it slides in from the first row.
    void taskbarRuleOnPlacedScreens_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<VisibilityAction>("action");
        const QRect right(1920, 0, 1920, 1080);
        QTest::newRow("right: last row") << right << false << QPoint(2000, 1079) << A::Show;
        QTest::newRow("right: left edge") << right << false << QPoint(1920, 1079) << A::Keep;
        QTest::newRow("right: next monitor's last row") << right << false << QPoint(3840, 1079) << A::Hide;
        QTest::newRow("right: last row, screen to the left") << right << false << QPoint(1000, 1079) << A::Hide;
        QTest::newRow("right: in the band, screen to the left") << right << false << QPoint(1919, 1050) << A::Hide;
        QTest::newRow("right: threshold") << right << false << QPoint(2000, 1032) << A::Hide;
        QTest::newRow("right: band top") << right << false << QPoint(2000, 1033) << A::Keep;
        const QRect negative(-1280, -200, 1280, 1024);  // bottom row -> y 823
        QTest::newRow("negative: last row") << negative << false << QPoint(-640, 823) << A::Show;
        QTest::newRow("negative: last row, x -1") << negative << false << QPoint(-1, 823) << A::Show;
        QTest::newRow("negative: left edge") << negative << false << QPoint(-1280, 823) << A::Keep;
        QTest::newRow("negative: next monitor") << negative << false << QPoint(0, 823) << A::Hide;
        QTest::newRow("negative: below the screen") << negative << false << QPoint(-640, 824) << A::Hide;
        QTest::newRow("negative: threshold") << negative << false << QPoint(-640, 776) << A::Hide;
        QTest::newRow("negative: band top") << negative << false << QPoint(-640, 777) << A::Keep;
        const QRect above(0, -1080, 1920, 1080);
        QTest::newRow("above: last row") << above << false << QPoint(100, -1) << A::Show;
        QTest::newRow("above: threshold") << above << false << QPoint(100, -48) << A::Hide;
        QTest::newRow("above: band top") << above << false << QPoint(100, -47) << A::Keep;
        const QRect plain(0, 0, 800, 600);
        QTest::newRow("top: first row") << plain << true << QPoint(400, 0) << A::Show;
        QTest::newRow("top: left corner") << plain << true << QPoint(0, 0) << A::Keep;
        QTest::newRow("top: next monitor's first row") << plain << true << QPoint(800, 0) << A::Hide;
        QTest::newRow("top: band") << plain << true << QPoint(400, 1) << A::Keep;
        QTest::newRow("top: band bottom") << plain << true << QPoint(400, 46) << A::Keep;
        QTest::newRow("top: threshold") << plain << true << QPoint(400, 47) << A::Hide;
        QTest::newRow("top: bottom row") << plain << true << QPoint(400, 599) << A::Hide;
        QTest::newRow("top, negative: first row") << negative << true << QPoint(-640, -200) << A::Show;
        QTest::newRow("top, negative: band bottom") << negative << true << QPoint(-640, -154) << A::Keep;
        QTest::newRow("top, negative: threshold") << negative << true << QPoint(-640, -153) << A::Hide;
        QTest::newRow("top, negative: bottom row") << negative << true << QPoint(-640, 823) << A::Hide;
        QTest::newRow("top, right: first row") << right << true << QPoint(2000, 0) << A::Show;
        QTest::newRow("top, right: first row, left edge") << right << true << QPoint(1920, 0) << A::Keep;
    }
    void taskbarRuleOnPlacedScreens()
    {
        QFETCH(QRect, screen);
        QFETCH(bool, atTop);
        QFETCH(QPoint, cursor);
        QFETCH(VisibilityAction, action);
        VisibilityState s = screenState();
        s.screen = screen;
        s.autoHide = true;
        s.taskbarEdge = atTop ? Platform::TaskbarEdge::Top : Platform::TaskbarEdge::Bottom;
        QCOMPARE(decideVisibility(s, [&] { return cursor; }), action);
    }

    // The rule at each edge of a bar of its own thickness: shown on the
    // outermost row or column (not in a corner), hidden from the bar's
    // inner edge on, unchanged in between. The screen is at 1920,0.
    void taskbarRuleAtEachEdge_data()
    {
        QTest::addColumn<Platform::TaskbarEdge>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<VisibilityAction>("action");
        const auto b = Platform::TaskbarEdge::Bottom, t = Platform::TaskbarEdge::Top;
        const auto l = Platform::TaskbarEdge::Left, r = Platform::TaskbarEdge::Right;
        // A 72-pixel bar at 150 %: the clock stays while the cursor is on it.
        QTest::newRow("bottom 72: last row") << b << 72 << QPoint(2500, 1079) << A::Show;
        QTest::newRow("bottom 72: where 48 pixels ended") << b << 72 << QPoint(2500, 1032) << A::Keep;
        QTest::newRow("bottom 72: band top") << b << 72 << QPoint(2500, 1009) << A::Keep;
        QTest::newRow("bottom 72: threshold") << b << 72 << QPoint(2500, 1008) << A::Hide;
        QTest::newRow("top 30: first row") << t << 30 << QPoint(2500, 0) << A::Show;
        QTest::newRow("top 30: band") << t << 30 << QPoint(2500, 28) << A::Keep;
        QTest::newRow("top 30: threshold") << t << 30 << QPoint(2500, 29) << A::Hide;
        QTest::newRow("left 60: first column") << l << 60 << QPoint(1920, 500) << A::Show;
        QTest::newRow("left 60: top corner") << l << 60 << QPoint(1920, 0) << A::Keep;
        QTest::newRow("left 60: band") << l << 60 << QPoint(1978, 500) << A::Keep;
        QTest::newRow("left 60: threshold") << l << 60 << QPoint(1979, 500) << A::Hide;
        QTest::newRow("left 60: last row is no edge") << l << 60 << QPoint(2500, 1079) << A::Hide;
        QTest::newRow("right 60: last column") << r << 60 << QPoint(3839, 500) << A::Show;
        QTest::newRow("right 60: top corner") << r << 60 << QPoint(3839, 0) << A::Keep;
        QTest::newRow("right 60: band") << r << 60 << QPoint(3781, 500) << A::Keep;
        QTest::newRow("right 60: threshold") << r << 60 << QPoint(3780, 500) << A::Hide;
        QTest::newRow("right 60: next monitor") << r << 60 << QPoint(3840, 500) << A::Hide;
        // The cursor on a monitor beside, above or below, where this bar
        // would count it as in its band: the bar has slid away.
        QTest::newRow("left 60: monitor to the left") << l << 60 << QPoint(1900, 500) << A::Hide;
        QTest::newRow("left 60: monitor to the left, far") << l << 60 << QPoint(100, 500) << A::Hide;
        QTest::newRow("right 60: monitor to the right, far") << r << 60 << QPoint(5000, 500) << A::Hide;
        QTest::newRow("bottom 72: monitor below") << b << 72 << QPoint(2500, 1100) << A::Hide;
        QTest::newRow("bottom 72: monitor to the left, last row") << b << 72 << QPoint(1000, 1079) << A::Hide;
        QTest::newRow("top 30: monitor above") << t << 30 << QPoint(2500, -10) << A::Hide;
        QTest::newRow("top 30: monitor to the right, first row") << t << 30 << QPoint(4000, 0) << A::Hide;
    }
    void taskbarRuleAtEachEdge()
    {
        QFETCH(Platform::TaskbarEdge, edge);
        QFETCH(int, thickness);
        QFETCH(QPoint, cursor);
        QFETCH(VisibilityAction, action);
        VisibilityState s = screenState();
        s.screen = QRect(1920, 0, 1920, 1080);
        s.autoHide = true;
        s.taskbarEdge = edge;
        s.taskbarThickness = thickness;
        QCOMPARE(decideVisibility(s, [&] { return cursor; }), action);
    }

    void fullScreenScan_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QRect>("rect");  // left, top, right, bottom as x, y, w, h fields
        QTest::addColumn<bool>("vanished");
        QTest::addColumn<bool>("onFirstMonitor");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("kind");  // "", "cloaked", "desktop" or "own"
        QTest::addColumn<bool>("found");
        const QRect full(0, 0, 800, 600);
        QTest::newRow("covers the screen") << true << full << false << false << QString() << QString() << true;
        QTest::newRow("one pixel short") << true << QRect(0, 0, 800, 599) << false << false << QString() << QString()
                                         << false;
        QTest::newRow("invisible") << false << full << false << false << QString() << QString() << false;
        QTest::newRow("vanished mid-scan") << true << full << true << false << QString() << QString() << false;
        QTest::newRow("text input host") << true << full << false << true << "TextInputHost.exe" << QString() << false;
        QTest::newRow("other process") << true << full << false << true << "game.exe" << QString() << true;
        QTest::newRow("process gone") << true << full << false << true << QString() << QString() << false;
        // Shown to the system but not to the user: a film on another
        // virtual desktop, the desktop's wallpaper window, our own window.
        QTest::newRow("cloaked") << true << full << false << false << QString() << "cloaked" << false;
        QTest::newRow("cloaked, on the first monitor") << true << full << false << true << "player.exe"
                                                       << "cloaked" << false;
        QTest::newRow("desktop window") << true << full << false << false << QString() << "desktop" << false;
        QTest::newRow("desktop window, on the first monitor") << true << full << false << true << "explorer.exe"
                                                              << "desktop" << false;
        QTest::newRow("own window") << true << full << false << false << QString() << "own" << false;
        QTest::newRow("own window, on the first monitor") << true << full << false << true << "tarnwick.exe"
                                                          << "own" << false;
    }
    void fullScreenScan()
    {
        QFETCH(bool, visible);
        QFETCH(QRect, rect);
        QFETCH(bool, vanished);
        QFETCH(bool, onFirstMonitor);
        QFETCH(QString, process);
        QFETCH(QString, kind);
        QFETCH(bool, found);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        FakePlatform::FakeWindow w;
        w.handle = 77;
        w.visible = visible;
        w.rect = {rect.x(), rect.y(), rect.width(), rect.height()};
        w.vanished = vanished;
        w.pid = kind == "own" ? static_cast<std::uint32_t>(QCoreApplication::applicationPid()) : 4242;
        w.title = "Film";
        w.cloaked = kind == "cloaked";
        w.desktop = kind == "desktop";
        FakePlatform::FakeWindow other{78, true, {0, 0, 10, 10}, "small", 1, false};
        platform.setWindows({other, w});
        if (!process.isEmpty())
            platform.setProcessName(w.pid, process.toStdString());
        QCOMPARE(fullScreenWindowCoversClock(platform, clock, onFirstMonitor), found);
    }

    // With ForceClockOnFirstMonitor the clock shares the primary monitor
    // with the desktop's wallpaper window, which covers it for good: the
    // clock must stay, and a real full-screen window must still hide it.
    void desktopWindowOnThePrimaryNeverHidesItsClock()
    {
        TestHome home;
        setFlag(home, Setting::EnableHideOnFullScreen);
        setFlag(home, Setting::ForceClockOnFirstMonitor);
        FakePlatform platform;
        FakePlatform::FakeWindow wallpaper{5, true, {0, 0, 800, 600}, "Program Manager", 300, false};
        wallpaper.desktop = true;
        platform.setProcessName(300, "explorer.exe");
        platform.setWindows({wallpaper});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        Requests requests(clock);
        QTRY_VERIFY(decidedOnce(platform));
        platform.announceWindowChange(5);
        QTRY_COMPARE(platform.countCalls("visitTopLevelWindows"), 2);
        QVERIFY(clock.isVisible());
        QVERIFY2(!requests.seen.contains("hide"), qPrintable(requests.seen.join(' ')));
        FakePlatform::FakeWindow film{6, true, {0, 0, 800, 600}, "Film", 301, false};
        platform.setProcessName(301, "player.exe");
        platform.setWindows({wallpaper, film});
        platform.announceWindowChange(6);
        QTRY_VERIFY(!clock.isVisible());
        // (The hide may cost the window its focus, which asks for a refresh
        // that the rules refuse; the window's own hide runs before this
        // test's slot.)
        QCOMPARE(requests.seen.count("hide"), 1);
    }

    void hidesUnderAFullScreenWindowOnlyWithTheFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("with the flag") << true;
        QTest::newRow("without it") << false;
    }
    void hidesUnderAFullScreenWindowOnlyWithTheFlag()
    {
        QFETCH(bool, flag);
        TestHome home;
        if (flag)
            setFlag(home, Setting::EnableHideOnFullScreen);
        FakePlatform platform;
        platform.setWindows({{9, true, {0, 0, 800, 600}, "Film", 1, false}});
        App app(platform, home.path());
        app.timeStr.set("9:05");
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        GuiCounter hides(&clock, &Clock::hideSignal);
        QTRY_VERIFY(decidedOnce(platform));
        QCOMPARE(hides.count(), flag ? 1 : 0);
        QCOMPARE(clock.isVisible(), !flag);
        QCOMPARE(clock.visibility->keepsHidden(), flag);
    }

    // What the platform tells of a window reaches the decision: a window
    // that comes to cover the clock's screen hides the clock, its end
    // shows it again; a window elsewhere on the desktop costs this clock
    // nothing; one that changes over it makes the clock ask whether it is
    // covered, and raise itself only then.
    void windowChangeReachesTheDecision_data()
    {
        QTest::addColumn<QRect>("rect");  // as left, top, right, bottom
        QTest::addColumn<bool>("scans");
        QTest::addColumn<bool>("hides");
        QTest::newRow("covers the clock's screen") << QRect(0, 0, 800, 600) << true << true;
        QTest::newRow("over part of its screen") << QRect(100, 100, 300, 200) << true << false;
        QTest::newRow("on another screen") << QRect(2000, 0, 3920, 1080) << false << false;
        QTest::newRow("covers another screen") << QRect(800, 0, 1600, 600) << false << false;
    }
    void windowChangeReachesTheDecision()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, scans);
        QFETCH(bool, hides);
        TestHome home;
        setFlag(home, Setting::EnableHideOnFullScreen);
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        QVERIFY(clock.isVisible());
        platform.clearCalls();
        const FakePlatform::FakeWindow window{40,  true, {rect.x(), rect.y(), rect.width(), rect.height()},
                                              "W", 7,    false};
        platform.setWindows({window});
        platform.setShouldRaise(false);
        platform.announceWindowChange(40);
        if (scans)
            QTRY_COMPARE(platform.countCalls("visitTopLevelWindows"), 1);
        else
            QTest::qWait(200);  // the notice's burst is long over
        QCOMPARE(platform.countCalls("visitTopLevelWindows"), scans ? 1 : 0);
        QCOMPARE(clock.isVisible(), !hides);
        // Still shown: asked whether something came over it.
        QCOMPARE(platform.countCalls("shouldRaiseWindow"), scans && !hides ? 1 : 0);
        if (!hides)
            return;
        platform.setWindows({});
        platform.announceWindowChange(40);  // it went: its rectangle is no more
        QTRY_VERIFY(clock.isVisible());
    }

    // A window dragged about brings dozens of notices a second: those that
    // come together are answered with one scan.
    void burstOfNoticesIsOneScan()
    {
        TestHome home;
        FakePlatform platform;
        platform.setWindows({{9, true, {10, 10, 300, 200}, "Dragged", 1, false}});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        platform.clearCalls();
        for (int i = 0; i < 50; ++i)
            platform.announceWindowChange(9);
        platform.announceWindowChange(0);
        QTRY_COMPARE(platform.countCalls("visitTopLevelWindows"), 1);
        QTest::qWait(200);
        QCOMPARE(platform.countCalls("visitTopLevelWindows"), 1);
    }

    // A burst naming more than 16 windows is answered as a change of any
    // window: every clock looks again, even when each window named lies on
    // another screen. Up to 16 are asked for their rectangles, and windows
    // elsewhere wake no clock.
    void manyWindowsInABurstWakeEveryClock_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("scans");
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("16, the most that are asked about") << 16 << 0;
        QTest::newRow("17") << 17 << 1;
        QTest::newRow("40") << 40 << 1;
    }
    void manyWindowsInABurstWakeEveryClock()
    {
        QFETCH(int, windows);
        QFETCH(int, scans);
        TestHome home;
        FakePlatform platform;
        std::vector<FakePlatform::FakeWindow> elsewhere;
        for (int i = 0; i < windows; ++i)
            elsewhere.push_back({WindowHandle(100 + i), true, {2000 + i, 0, 2300 + i, 200}, "Elsewhere", 1, false});
        platform.setWindows(elsewhere);
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        platform.clearCalls();
        for (const FakePlatform::FakeWindow& window : elsewhere)
            platform.announceWindowChange(window.handle);
        QTest::qWait(200);  // the burst is long over
        QCOMPARE(platform.countCalls("visitTopLevelWindows"), scans);
    }

    // The wait that gathers a burst runs from its first notice: a window
    // dragged over the clock's screen, with a notice far more often than
    // the wait is long, is answered while the drag goes on and not only
    // once it stops. The drag is counted in notices.
    void draggedWindowIsAnsweredDuringTheDrag()
    {
        TestHome home;
        FakePlatform platform;
        platform.setWindows({{9, true, {10, 10, 300, 200}, "Dragged", 1, false}});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        platform.clearCalls();
        constexpr int dragNotices = 100;
        int notices = 0;
        QTimer drag;
        drag.setInterval(5);  // a sixth of the wait
        connect(&drag, &QTimer::timeout, &drag, [&] {
            platform.announceWindowChange(9);
            if (++notices == dragNotices)
                drag.stop();
        });
        drag.start();
        QTRY_VERIFY_WITH_TIMEOUT(platform.countCalls("visitTopLevelWindows") > 0, 10000);
        QVERIFY2(notices < dragNotices, qPrintable(QStringLiteral("first answer after %1 notices").arg(notices)));
        drag.stop();
    }

    // Where every question about a window is a round trip to a server
    // (Wine's), the clocks share one walk of the windows: a notice that
    // names no window (the slow safety look) or one that concerns them all
    // is one walk, from which each clock decides for its own screen.
    void oneWalkServesEveryClock_data()
    {
        QTest::addColumn<WindowHandle>("named");
        QTest::newRow("any window") << WindowHandle{0};
        QTest::newRow("a window over both") << WindowHandle{40};
    }
    void oneWalkServesEveryClock()
    {
        QFETCH(WindowHandle, named);
        TestHome home;
        setFlag(home, Setting::EnableHideOnFullScreen);
        FakePlatform platform;
        App app(platform, home.path());
        Clock first(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        Clock second(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_COMPARE(platform.countCalls("visitTopLevelWindows"), 2);  // each one's first decision
        QVERIFY(first.isVisible() && second.isVisible());
        platform.clearCalls();
        platform.setWindows({{40, true, {0, 0, 800, 600}, "Film", 7, false}});
        platform.announceWindowChange(named);
        QTRY_VERIFY(!first.isVisible() && !second.isVisible());
        QTest::qWait(200);  // long after any burst
        QCOMPARE(platform.countCalls("visitTopLevelWindows"), 1);
        QVERIFY(first.visibility->keepsHidden() && second.visibility->keepsHidden());

        platform.setWindows({});
        platform.announceWindowChange(named);
        QTRY_VERIFY(first.isVisible() && second.isVisible());
        QTest::qWait(200);
        QCOMPARE(platform.countCalls("visitTopLevelWindows"), 2);
    }

    // Nothing changes, nothing is decided: no scan, no cursor, no question
    // whether to raise, whichever rules are on, as long as no taskbar hides
    // itself.
    void quietSecondAsksNothing_data()
    {
        QTest::addColumn<QList<Setting>>("flags");
        QTest::newRow("no flags") << QList<Setting>();
        QTest::newRow("every rule") << QList<Setting>{Setting::EnableHideOnFullScreen, Setting::EnableHideOnRDP};
        QTest::newRow("on the first monitor")
            << QList<Setting>{Setting::EnableHideOnFullScreen, Setting::ForceClockOnFirstMonitor};
    }
    void quietSecondAsksNothing()
    {
        QFETCH(QList<Setting>, flags);
        TestHome home;
        for (const Setting flag : flags)
            setFlag(home, flag);
        FakePlatform platform;
        platform.setWindows({{9, true, {0, 0, 300, 200}, "Editor", 1, false}});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        QTest::qWait(100);
        platform.clearCalls();
        QTest::qWait(1000);
        // What the rules ask (the theme and the time text are not theirs).
        QStringList calls;
        for (const std::string& call : platform.calls()) {
            for (const char* asked : {"visitTopLevelWindows", "cursorPos", "shouldRaiseWindow", "processName"})
                if (call.rfind(asked, 0) == 0)
                    calls << QString::fromStdString(call);
        }
        QVERIFY2(calls.isEmpty(), qPrintable(calls.join(", ")));
        QVERIFY(clock.isVisible());
    }

    // The cursor is looked at only while an auto-hidden taskbar is followed:
    // not without one, not with DisableHideWithTaskbar, not while a
    // full-screen window hides the clock anyway.
    void cursorIsFollowedOnlyForAnAutoHiddenTaskbar_data()
    {
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<bool>("fullScreenWindow");
        QTest::addColumn<bool>("follows");
        QTest::newRow("auto-hidden taskbar") << true << QList<Setting>() << false << true;
        QTest::newRow("taskbar always shown") << false << QList<Setting>() << false << false;
        QTest::newRow("the flag keeps it shown")
            << true << QList<Setting>{Setting::DisableHideWithTaskbar} << false << false;
        QTest::newRow("under a full-screen window")
            << true << QList<Setting>{Setting::EnableHideOnFullScreen} << true << false;
        QTest::newRow("full-screen window, flag off") << true << QList<Setting>() << true << true;
    }
    void cursorIsFollowedOnlyForAnAutoHiddenTaskbar()
    {
        QFETCH(bool, autoHide);
        QFETCH(QList<Setting>, flags);
        QFETCH(bool, fullScreenWindow);
        QFETCH(bool, follows);
        TestHome home;
        for (const Setting flag : flags)
            setFlag(home, flag);
        FakePlatform platform;
        if (fullScreenWindow)
            platform.setWindows({{9, true, {0, 0, 800, 600}, "Film", 1, false}});
        App app(platform, home.path());
        const auto bar = Platform::Taskbar{{0, 0, 800, 600}, Platform::TaskbarEdge::Bottom, 48, autoHide, {}, false};
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen(), bar);
        QTRY_VERIFY(decidedOnce(platform));
        platform.clearCalls();
        QTest::qWait(500);
        QCOMPARE(clock.visibility->followsCursor(), follows);
        QCOMPARE(platform.countCalls("cursorPos") > 0, follows);
        if (!fullScreenWindow || follows)
            return;
        // The full-screen window goes: now the cursor is followed.
        platform.setWindows({});
        platform.announceWindowChange(9);
        QTRY_VERIFY(clock.visibility->followsCursor());
    }

    void remoteDesktopHidesTheClock()
    {
        TestHome home;
        setFlag(home, Setting::EnableHideOnRDP);
        FakePlatform platform;
        platform.setProcesses({"explorer.exe", "mstsc.exe"});
        App app(platform, home.path());
        app.startDaemon([&app, turned = app.clockSet.desktop().remoteDesktopTeller()] {
            checkRDP(app.platform(), app.isRDPRunning, turned);
        });
        QTRY_VERIFY(app.isRDPRunning.load());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(!clock.isVisible());
        QVERIFY(clock.isRDPRunning.load());
        GuiCounter shows(&clock, &Clock::refresh);
        clock.refreshAndShow();  // kept hidden whoever asks
        QTest::qWait(300);
        QCOMPARE(shows.count(), 0);
        QVERIFY(!clock.isVisible());
    }

    // The window built from the taskbar record itself: an auto-hidden
    // taskbar at either edge, the cursor moved as a user would.
    void clockFollowsAnAutoHiddenTaskbar_data()
    {
        QTest::addColumn<int>("edgeByte");
        QTest::addColumn<QPoint>("onTheEdge");
        QTest::newRow("bottom") << 3 << QPoint(400, 599);
        QTest::newRow("top") << 1 << QPoint(400, 0);
    }
    void clockFollowsAnAutoHiddenTaskbar()
    {
        QFETCH(int, edgeByte);
        QFETCH(QPoint, onTheEdge);
        TestHome home;
        FakePlatform platform;
        RegistryBytes stuck = windowsDefaultStuckRects();
        stuck[8] = 123;
        stuck[12] = std::uint8_t(edgeByte);
        platform.setValue(reg::stuckRects3.toStdString(), "Settings", stuck);
        platform.setCursor({400, 300});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QVERIFY(clock.autoHide);
        QTRY_VERIFY(!clock.isVisible());
        platform.setCursor({onTheEdge.x(), onTheEdge.y()});
        QTRY_VERIFY(clock.isVisible());
        platform.setCursor({400, 300});
        QTRY_VERIFY(!clock.isVisible());
    }

    // A clock's own rules with what its construction learnt: a found bar's
    // edge and thickness, or without one the design height as the screen
    // shows it (72 pixels at 150 %, where 48 would hide the clock while the
    // cursor is still on the bar).
    void clockFollowsTheBarItWasBuiltFor_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("onTheEdge");
        QTest::addColumn<QPoint>("onTheBar");
        QTest::addColumn<QPoint>("offTheBar");
        QTest::newRow("found right bar, 60 pixels")
            << true << 1.0 << QPoint(799, 300) << QPoint(742, 300) << QPoint(740, 300);
        QTest::newRow("registry, bottom at 150 %")
            << false << 1.5 << QPoint(400, 599) << QPoint(400, 540) << QPoint(400, 528);
    }
    void clockFollowsTheBarItWasBuiltFor()
    {
        QFETCH(bool, found);
        QFETCH(double, scale);
        QFETCH(QPoint, onTheEdge);
        QFETCH(QPoint, onTheBar);
        QFETCH(QPoint, offTheBar);
        TestHome home;
        FakePlatform platform;
        RegistryBytes stuck = windowsDefaultStuckRects();
        stuck[8] = 123;
        platform.setValue(reg::stuckRects3.toStdString(), "Settings", stuck);
        platform.setCursor({onTheEdge.x(), onTheEdge.y()});
        App app(platform, home.path());
        std::optional<Platform::Taskbar> bar;
        if (found)
            bar = Platform::Taskbar{{0, 0, 800, 600}, Platform::TaskbarEdge::Right, 60, true, {}, false};
        Clock clock(app.clockSet.clockUses(), scale, scale, QGuiApplication::primaryScreen(), bar);
        Requests requests(clock);
        QTRY_VERIFY(platform.countCalls("cursorPos") >= 2);
        QVERIFY(clock.isVisible());
        // Into the bar: the clock stays as it is, however long.
        platform.setCursor({onTheBar.x(), onTheBar.y()});
        const int looked = platform.countCalls("cursorPos");
        QTRY_VERIFY(platform.countCalls("cursorPos") >= looked + 5);
        QVERIFY2(requests.seen.isEmpty(), qPrintable(requests.seen.join(' ')));
        QVERIFY(clock.isVisible());
        platform.setCursor({offTheBar.x(), offTheBar.y()});
        QTRY_VERIFY(!clock.isVisible());
        QCOMPARE(requests.seen.count("hide"), 1);
    }

    void processListFailureIsOneLineAndTheWorkerGoesOn()
    {
        TestHome home;
        FakePlatform platform;
        platform.setProcesses({"explorer.exe", "mstsc.exe"});
        platform.failProcessList(2);
        App app(platform, home.path());
        StdoutCapture out;
        KillableThread& remoteDesktopWorker =
            app.startDaemon([&app, turned = app.clockSet.desktop().remoteDesktopTeller()] {
                checkRDP(app.platform(), app.isRDPRunning, turned, 0.01);
            });
        QTRY_VERIFY(app.isRDPRunning.load());  // the third look reads the list
        QVERIFY(!remoteDesktopWorker.hasEnded());
        remoteDesktopWorker.kill();
        QTRY_VERIFY(remoteDesktopWorker.hasEnded());
        QCOMPARE(out.lines(), QStringList({"start RDP thread", "process list refused", "process list refused"}));
    }

    // The remote-desktop answer turns back: the client ends, the clock
    // comes back, told by the worker rather than looking.
    void remoteDesktopEndsAndTheClockShowsAgain()
    {
        TestHome home;
        setFlag(home, Setting::EnableHideOnRDP);
        FakePlatform platform;
        platform.setProcesses({"mstsc.exe"});
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QTRY_VERIFY(decidedOnce(platform));
        QVERIFY(clock.isVisible());  // nobody has looked for the client yet
        app.startDaemon([&app, turned = app.clockSet.desktop().remoteDesktopTeller()] {
            checkRDP(app.platform(), app.isRDPRunning, turned, 0.01);
        });
        QTRY_VERIFY(!clock.isVisible());
        QVERIFY(clock.isRDPRunning.load());
        platform.setProcesses({"explorer.exe"});
        QTRY_VERIFY(clock.isVisible());
        QVERIFY(!clock.isRDPRunning.load());
        app.stopWorkersAndWait();
    }

    void processNameMustMatchExactly()
    {
        TestHome home;
        FakePlatform platform;
        platform.setProcesses({"MSTSC.EXE", "mstsc.exe.bak"});
        App app(platform, home.path());
        app.isRDPRunning = true;
        app.startDaemon([&app, turned = app.clockSet.desktop().remoteDesktopTeller()] {
            checkRDP(app.platform(), app.isRDPRunning, turned);
        });
        QTRY_VERIFY(!app.isRDPRunning.load());
    }
};

QTEST_MAIN(VisibilityTest)
#include "tst_visibility.moc"
