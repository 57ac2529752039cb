// SPDX-License-Identifier: MIT
// Clocks on the taskbars the platform finds: where a clock goes on a bar of
// each edge, thickness and scale, which monitors get one at all, and the
// clock set that follows the taskbars when they change.
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockPlacement.h"
#include "clock/ClockSet.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QAbstractEventDispatcher>
#include <QScreen>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;
using Taskbar = Platform::Taskbar;
using Edge = Platform::TaskbarEdge;

Q_DECLARE_METATYPE(tarnwick::Platform::TaskbarEdge)

namespace {

// The second of three monitors side by side: coordinates that are not the
// monitor's own catch a clock placed as if it were alone.
const QRect monitor(1920, 0, 1920, 1080);
const QRect firstMonitor(0, 0, 1920, 1080);

Rect toRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

Taskbar bar(const QRect& on, Edge edge, int thickness, bool autoHide = false)
{
    return {toRect(on), edge, thickness, autoHide};
}

// A message as the fake platform sees it: anything that is not null.
int someMessage = 0;

struct Fixture {
    Fixture() : app(platform, home.path())
    {
        QFile(home.settingsFile("ForceClockOnFirstMonitor")).open(QIODevice::WriteOnly);
        app.signal = std::make_unique<RestartSignal>();
        app.remoteDesktopWorker = std::make_unique<KillableThread>([] {}, true);
    }
    QList<QRect> clockRects() const
    {
        QList<QRect> rects;
        for (const auto& clock : app.clockSet.clocks)
            rects << clock->geometry();
        return rects;
    }
    TestHome home;
    FakePlatform platform;
    App app;
};

}  // namespace

class TaskbarPlacementTest : public QObject {
    Q_OBJECT
private slots:
    // Windows 10's bar is 40 pixels at 100 % (30 with small buttons),
    // Windows 11's 48; both grow with the scale.
    void onTheBar_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("smallTaskbar");
        QTest::addColumn<bool>("onTheLeft");
        QTest::addColumn<bool>("forceOnBottom");
        QTest::addColumn<QRect>("clock");
        const Edge b = Edge::Bottom, t = Edge::Top, l = Edge::Left, r = Edge::Right;
        // Bottom: cut to the bar where it is thinner than the design height.
        QTest::newRow("bottom 30 at 100 %") << b << 30 << 1.0 << false << false << false << QRect(3682, 1050, 150, 30);
        QTest::newRow("bottom 40 at 100 %") << b << 40 << 1.0 << false << false << false << QRect(3682, 1040, 150, 40);
        QTest::newRow("bottom 48 at 100 %") << b << 48 << 1.0 << false << false << false << QRect(3682, 1032, 150, 48);
        QTest::newRow("bottom 72 at 100 %") << b << 72 << 1.0 << false << false << false << QRect(3682, 1032, 150, 48);
        QTest::newRow("bottom 45 at 150 %") << b << 45 << 1.5 << false << false << false << QRect(3603, 1035, 225, 45);
        QTest::newRow("bottom 60 at 150 %") << b << 60 << 1.5 << false << false << false << QRect(3603, 1020, 225, 60);
        QTest::newRow("bottom 72 at 150 %") << b << 72 << 1.5 << false << false << false << QRect(3603, 1008, 225, 72);
        QTest::newRow("bottom 80 at 200 %") << b << 80 << 2.0 << false << false << false << QRect(3524, 1000, 300, 80);
        QTest::newRow("bottom 96 at 200 %") << b << 96 << 2.0 << false << false << false << QRect(3524, 984, 300, 96);
        QTest::newRow("small layout, bottom 30")
            << b << 30 << 1.0 << true << false << false << QRect(3632, 1050, 200, 30);
        QTest::newRow("small layout, bottom 40")
            << b << 40 << 1.0 << true << false << false << QRect(3632, 1048, 200, 32);
        QTest::newRow("left corner, bottom 40 at 125 %")
            << b << 40 << 1.25 << false << true << false << QRect(1930, 1040, 187, 40);
        // Top: against the monitor's top edge.
        QTest::newRow("top 30 at 100 %") << t << 30 << 1.0 << false << false << false << QRect(3682, 0, 150, 30);
        QTest::newRow("top 40 at 150 %") << t << 40 << 1.5 << false << false << false << QRect(3603, 0, 225, 40);
        QTest::newRow("top 72 at 200 %") << t << 72 << 2.0 << false << false << false << QRect(3524, 0, 300, 72);
        QTest::newRow("top, forced to the bottom")
            << t << 40 << 1.0 << false << false << true << QRect(3682, 1032, 150, 48);
        // Left and right: at the bottom end, as wide as the bar; the corner
        // setting and the forced bottom change nothing there.
        QTest::newRow("left 62 at 100 %") << l << 62 << 1.0 << false << false << false << QRect(1920, 1032, 62, 48);
        QTest::newRow("left 124 at 200 %") << l << 124 << 2.0 << false << true << true << QRect(1920, 984, 124, 96);
        QTest::newRow("right 60 at 100 %") << r << 60 << 1.0 << false << false << false << QRect(3780, 1032, 60, 48);
        QTest::newRow("right 90 at 150 %") << r << 90 << 1.5 << false << true << false << QRect(3750, 1008, 90, 72);
        QTest::newRow("right 40 at 100 %, small layout")
            << r << 40 << 1.0 << true << false << false << QRect(3800, 1048, 40, 32);
    }
    void onTheBar()
    {
        QFETCH(Edge, edge);
        QFETCH(int, thickness);
        QFETCH(double, scale);
        QFETCH(bool, smallTaskbar);
        QFETCH(bool, onTheLeft);
        QFETCH(bool, forceOnBottom);
        QFETCH(QRect, clock);
        const ClockLayout layout = clockLayout(smallTaskbar, false);
        // A bar that hides itself keeps its place for the clock.
        for (const bool autoHide : {false, true}) {
            const std::vector<Taskbar> found{bar(firstMonitor, Edge::Bottom, 40),
                                             bar(monitor, edge, thickness, autoHide)};
            const std::optional<Taskbar> own = taskbarOfMonitor(found, monitor);
            QVERIFY(own && monitorGetsClock(found, monitor));
            QCOMPARE(own->edge, edge);
            QCOMPARE(clockGeometryOnTaskbar(monitor, *own, scale, scale, layout.preferredWidth, layout.preferredHeight,
                                            onTheLeft, forceOnBottom),
                     clock);
        }
    }

    // Without any taskbar window (no Explorer, no panel) every monitor gets
    // its clock by the registry's record, as before; once taskbars are
    // found, a monitor without one gets none.
    void whichMonitorsGetAClock()
    {
        QVERIFY(monitorGetsClock({}, monitor));
        QVERIFY(!taskbarOfMonitor({}, monitor));
        const std::vector<Taskbar> elsewhere{bar(firstMonitor, Edge::Bottom, 40)};
        QVERIFY(!monitorGetsClock(elsewhere, monitor));
        QVERIFY(!taskbarOfMonitor(elsewhere, monitor));
        // The same size elsewhere on the desktop is another monitor.
        QVERIFY(!monitorGetsClock({bar(QRect(1920, 1080, 1920, 1080), Edge::Bottom, 40)}, monitor));
        // The first bar of a monitor is its taskbar.
        const std::optional<Taskbar> first =
            taskbarOfMonitor({bar(monitor, Edge::Top, 30), bar(monitor, Edge::Bottom, 40)}, monitor);
        QVERIFY(first && first->edge == Edge::Top);
    }

    // A bar thinner than two lines of text gets the one-line layout.
    void thinBarsTakeTheOneLineLayout()
    {
        const struct {
            Edge edge;
            int thickness;
            double scale;
            bool oneLine;
        } cases[] = {
            {Edge::Bottom, 30, 1.0, true}, {Edge::Bottom, 39, 1.0, true},  {Edge::Bottom, 40, 1.0, false},
            {Edge::Top, 30, 1.0, true},    {Edge::Bottom, 45, 1.5, true},  {Edge::Bottom, 60, 1.5, false},
            {Edge::Bottom, 60, 2.0, true}, {Edge::Bottom, 80, 2.0, false}, {Edge::Right, 30, 1.0, false},
            {Edge::Left, 60, 1.0, false},
        };
        for (const auto& c : cases)
            QCOMPARE(taskbarTooThinForTwoLines(bar(monitor, c.edge, c.thickness), c.scale), c.oneLine);
    }

    // The fallback stays exactly as it was: no taskbar, 100, 150, 200 %.
    void withoutTaskbarsTheRegistryRuleHolds_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<QRect>("clock");
        QTest::newRow("100 %") << 1.0 << false << QRect(3682, 1032, 150, 48);
        QTest::newRow("150 %") << 1.5 << false << QRect(3603, 1008, 225, 72);
        QTest::newRow("200 %") << 2.0 << false << QRect(3524, 984, 300, 96);
        QTest::newRow("200 %, top") << 2.0 << true << QRect(3524, 0, 300, 96);
    }
    void withoutTaskbarsTheRegistryRuleHolds()
    {
        QFETCH(double, scale);
        QFETCH(bool, atTop);
        QFETCH(QRect, clock);
        QCOMPARE(clockGeometry(monitor, scale, scale, 150, 48, atTop, false), clock);
    }

    // The offscreen screen is 800 x 600 at 0, 0.
    void theClockSetPlacesClocksOnTheFoundTaskbars()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.platform.setTaskbars({bar(screen, Edge::Right, 60, true)});
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(740, 552, 60, 48)});
        const Clock& clock = *f.app.clockSet.clocks.front();
        QVERIFY(clock.autoHide);
        QCOMPARE(clock.taskbarEdge, Edge::Right);
        QCOMPARE(clock.taskbarThickness, 60);

        // Taskbars only on other monitors: no clock here.
        f.platform.setTaskbars({bar(QRect(800, 0, 800, 600), Edge::Bottom, 40)});
        f.app.clockSet.restartClocks();
        QVERIFY(f.app.clockSet.clocks.empty());

        // None found at all: the registry's rule, and the design height
        // scaled for the auto-hide rule.
        f.platform.setTaskbars({});
        f.app.clockSet.restartClocks();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(642, 552, 150, 48)});
        QCOMPARE(f.app.clockSet.clocks.front()->taskbarThickness, 48);
        QCOMPARE(f.app.clockSet.clocks.front()->taskbarEdge, Edge::Bottom);
    }

    void theScaledDesignHeightWithoutTaskbars()
    {
        Fixture f;
        Clock clock(f.app, 1.5, 1.5, QGuiApplication::primaryScreen());
        QCOMPARE(clock.taskbarThickness, 72);
        QCOMPARE(clock.geometry(), QRect(563, 528, 225, 72));
    }

    // The shell's notice of a taskbar change (several in a burst) rebuilds
    // the clocks once, and only when the taskbars really differ.
    void aChangedTaskbarMovesTheClocks()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.app.clockSet.watchScreens();
        f.platform.setTaskbars({bar(screen, Edge::Bottom, 40)});
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(642, 560, 150, 40)});
        const auto notice = [] {
            long result = 0;
            QAbstractEventDispatcher::instance()->filterNativeEvent("test_taskbar_change", &someMessage, &result);
        };

        f.platform.clearCalls();
        notice();
        notice();
        QTest::qWait(600);
        // Looked at once for the burst; nothing changed, nothing rebuilt.
        QCOMPARE(f.platform.countCalls("taskbars"), 1);
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(642, 560, 150, 40)});
        const Clock* before = f.app.clockSet.clocks.front().get();

        // A 30-pixel bar holds one line: the wider one-line layout.
        f.platform.setTaskbars({bar(screen, Edge::Top, 30)});
        StdoutCapture out;
        notice();
        notice();
        QTRY_COMPARE(f.clockRects(), QList<QRect>{QRect(592, 0, 200, 30)});
        QVERIFY(f.app.clockSet.clocks.front().get() != before);
        QTest::qWait(600);
        QCOMPARE(out.lines().count(QStringLiteral("taskbar")), 1);

        // Explorer gone: every monitor gets its clock by the registry again.
        f.platform.setTaskbars({});
        notice();
        QTRY_COMPARE(f.clockRects(), QList<QRect>{QRect(642, 552, 150, 48)});
    }
};

// The clock set scales by the screen's DPI: 96 makes it 100 %.
int main(int argc, char** argv)
{
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    TaskbarPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_taskbarplacement.moc"
