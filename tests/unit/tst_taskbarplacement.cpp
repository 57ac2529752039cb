// SPDX-License-Identifier: MIT
// Clocks on the taskbars the platform finds: where a clock goes on a bar of
// each edge, thickness and scale, which monitors get one at all, and the
// clock set that follows the taskbars when they change.
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockPlacement.h"
#include "clock/ClockSet.h"
#include "clock/Label.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QAbstractEventDispatcher>
#include <QScreen>
#include <QtTest>

#include <cmath>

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
    return {toRect(on), edge, thickness, autoHide, {}, false};
}

// A message as the fake platform sees it: anything that is not null.
int someMessage = 0;

struct Fixture {
    Fixture() : app(platform, home.path())
    {
        QFile(home.settingsFile(Setting::ForceClockOnFirstMonitor)).open(QIODevice::WriteOnly);
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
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

    // CornerOffset moves the clock along its bar, away from its corner, by
    // design pixels scaled like the rest, and never off its monitor.
    void movedFromTheCorner_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("onTheLeft");
        QTest::addColumn<bool>("forceOnBottom");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("clock");
        const Edge b = Edge::Bottom, t = Edge::Top, l = Edge::Left, r = Edge::Right;
        QTest::newRow("none") << b << 48 << 1.0 << false << false << 0 << QRect(3682, 1032, 150, 48);
        // Along the bottom or top, from the right corner to the left.
        QTest::newRow("bottom, right corner, 100 %")
            << b << 48 << 1.0 << false << false << 100 << QRect(3582, 1032, 150, 48);
        QTest::newRow("bottom, right corner, 150 %")
            << b << 72 << 1.5 << false << false << 100 << QRect(3453, 1008, 225, 72);
        QTest::newRow("bottom, right corner, 200 %")
            << b << 96 << 2.0 << false << false << 100 << QRect(3324, 984, 300, 96);
        QTest::newRow("top, right corner, 150 %, truncated")
            << t << 40 << 1.5 << false << false << 75 << QRect(3491, 0, 225, 40);
        QTest::newRow("top forced to the bottom")
            << t << 40 << 1.0 << false << true << 100 << QRect(3582, 1032, 150, 48);
        // From the left corner to the right.
        QTest::newRow("bottom, left corner, 100 %")
            << b << 48 << 1.0 << true << false << 100 << QRect(2028, 1032, 150, 48);
        QTest::newRow("bottom, left corner, 125 %")
            << b << 40 << 1.25 << true << false << 100 << QRect(2055, 1040, 187, 40);
        QTest::newRow("top, left corner, 200 %") << t << 96 << 2.0 << true << false << 50 << QRect(2036, 0, 300, 96);
        // On a left or right bar, up from its bottom end, whichever corner.
        QTest::newRow("left bar, 100 %") << l << 62 << 1.0 << false << false << 200 << QRect(1920, 832, 62, 48);
        QTest::newRow("right bar, 150 %") << r << 90 << 1.5 << true << false << 100 << QRect(3750, 858, 90, 72);
        QTest::newRow("right bar, 200 %") << r << 124 << 2.0 << false << false << 30 << QRect(3716, 924, 124, 96);
        // Stopped at the monitor's edge.
        QTest::newRow("past the left edge") << b << 48 << 1.0 << false << false << 5000 << QRect(1920, 1032, 150, 48);
        QTest::newRow("past the right edge, 200 %")
            << b << 96 << 2.0 << true << false << 10000 << QRect(3540, 984, 300, 96);
        QTest::newRow("past the top edge") << l << 62 << 1.0 << false << false << 10000 << QRect(1920, 0, 62, 48);
        QTest::newRow("just to the left edge")
            << b << 48 << 1.0 << false << false << 1762 << QRect(1920, 1032, 150, 48);
    }
    void movedFromTheCorner()
    {
        QFETCH(Edge, edge);
        QFETCH(int, thickness);
        QFETCH(double, scale);
        QFETCH(bool, onTheLeft);
        QFETCH(bool, forceOnBottom);
        QFETCH(int, offset);
        QFETCH(QRect, clock);
        const Taskbar own = bar(monitor, edge, thickness);
        const QRect inCorner = clockGeometryOnTaskbar(monitor, own, scale, scale, 150, 48, onTheLeft, forceOnBottom);
        const QRect moved =
            movedFromCorner(inCorner, monitor, awayFromCorner(taskbarIsVertical(own), onTheLeft), offset, scale, scale);
        QCOMPARE(moved, clock);
        QCOMPARE(moved.size(), inCorner.size());
        QVERIFY(monitor.contains(moved));
    }

    // Without taskbars found, the registry's rule places the clock; the
    // offset moves it all the same.
    void movedFromTheCornerByTheRegistryRule()
    {
        const QRect inCorner = clockGeometry(monitor, 1.5, 1.5, 150, 48, false, false);
        QCOMPARE(movedFromCorner(inCorner, monitor, AwayFromCorner::Left, 40, 1.5, 1.5), QRect(3543, 1008, 225, 72));
        // Horizontal moves scale by the horizontal DPI, vertical ones by the
        // vertical DPI.
        QCOMPARE(movedFromCorner(inCorner, monitor, AwayFromCorner::Left, 40, 2.0, 1.0).x(), inCorner.x() - 80);
        QCOMPARE(movedFromCorner(inCorner, monitor, AwayFromCorner::Up, 40, 2.0, 1.0).y(), inCorner.y() - 40);
    }

    // On a left or right bar the lines are stacked: the clock is as tall as
    // they need where that is more than the design height, still at the
    // bar's bottom end; along the bottom or top the height stays the bar's.
    void stackedLinesOnVerticalBars_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QRect>("clock");
        const Edge b = Edge::Bottom, t = Edge::Top, l = Edge::Left, r = Edge::Right;
        QTest::newRow("left 62 at 100 %, three lines") << l << 62 << 1.0 << 54 << QRect(1920, 1026, 62, 54);
        QTest::newRow("left 62 at 100 %, two lines") << l << 62 << 1.0 << 38 << QRect(1920, 1032, 62, 48);
        QTest::newRow("right 60 at 100 %, three lines") << r << 60 << 1.0 << 51 << QRect(3780, 1029, 60, 51);
        QTest::newRow("right 93 at 150 %, three lines") << r << 93 << 1.5 << 79 << QRect(3747, 1001, 93, 79);
        QTest::newRow("left 93 at 150 %, two lines") << l << 93 << 1.5 << 56 << QRect(1920, 1008, 93, 72);
        QTest::newRow("left 124 at 200 %, three lines") << l << 124 << 2.0 << 104 << QRect(1920, 976, 124, 104);
        QTest::newRow("right 120 at 200 %, two lines") << r << 120 << 2.0 << 70 << QRect(3720, 984, 120, 96);
        QTest::newRow("bottom 40 at 100 %") << b << 40 << 1.0 << 54 << QRect(3682, 1040, 150, 40);
        QTest::newRow("top 72 at 150 %") << t << 72 << 1.5 << 104 << QRect(3603, 0, 225, 72);
    }
    void stackedLinesOnVerticalBars()
    {
        QFETCH(Edge, edge);
        QFETCH(int, thickness);
        QFETCH(double, scale);
        QFETCH(int, textHeight);
        QFETCH(QRect, clock);
        const Taskbar own = bar(monitor, edge, thickness);
        QCOMPARE(taskbarIsVertical(own), edge == Edge::Left || edge == Edge::Right);
        QCOMPARE(clockGeometryOnTaskbar(monitor, own, scale, scale, 150, 48, false, false, textHeight), clock);
    }

    // The text's size on a narrow clock: the largest half point from the
    // design size down at which the lines fit, never below the minimum,
    // where a line still too wide is elided. The lines' widths and spacing
    // are given at the design size (9 points) and scale with the size, as
    // an unhinted font's do.
    void textFitsTheBox_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<double>("designPointSize");
        QTest::addColumn<QList<int>>("lineWidths");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("elide");
        // 60-pixel bar at 100 %: 54 pixels for the text.
        QTest::newRow("fits as designed") << QSize(54, 60) << 9.0 << QList<int>{30, 52, 50} << 16 << 9.0 << false;
        QTest::newRow("exactly as wide") << QSize(54, 60) << 9.0 << QList<int>{54} << 16 << 9.0 << false;
        QTest::newRow("half a point smaller") << QSize(54, 60) << 9.0 << QList<int>{30, 56, 50} << 16 << 8.5 << false;
        QTest::newRow("a long weekday") << QSize(54, 60) << 9.0 << QList<int>{30, 68, 58} << 16 << 7.0 << false;
        QTest::newRow("too wide at the minimum") << QSize(54, 60) << 9.0 << QList<int>{30, 80, 58} << 16 << 7.0 << true;
        // 120-pixel bar at 200 %: widths measured at 192 DPI.
        QTest::newRow("200 %") << QSize(116, 120) << 9.0 << QList<int>{60, 130, 120} << 32 << 8.0 << false;
        QTest::newRow("150 %") << QSize(86, 100) << 9.0 << QList<int>{45, 90, 84} << 24 << 8.5 << false;
        // Too low for three lines: smaller until they fit, width allowing.
        QTest::newRow("too low") << QSize(54, 41) << 9.0 << QList<int>{30, 50, 50} << 16 << 7.5 << false;
        QTest::newRow("too low at the minimum") << QSize(54, 20) << 9.0 << QList<int>{30, 50, 50} << 16 << 7.0 << false;
        // A font the user made smaller is never made larger.
        QTest::newRow("smaller than the minimum") << QSize(54, 60) << 6.0 << QList<int>{90} << 16 << 6.0 << true;
        QTest::newRow("between the half points") << QSize(54, 60) << 9.25 << QList<int>{57} << 16 << 8.5 << false;
    }
    void textFitsTheBox()
    {
        QFETCH(QSize, box);
        QFETCH(double, designPointSize);
        QFETCH(QList<int>, lineWidths);
        QFETCH(int, lineSpacing);
        QFETCH(double, pointSize);
        QFETCH(bool, elide);
        const int widest = *std::max_element(lineWidths.begin(), lineWidths.end());
        double largestAsked = 0;
        const auto textSizeAt = [&](double size) {
            largestAsked = std::max(largestAsked, size);
            const double scale = size / 9.0;
            return QSize(int(std::ceil(widest * scale)), int(std::ceil(lineSpacing * lineWidths.size() * scale)));
        };
        const TextFit fit = fitTextToBox(box, designPointSize, kMinimumClockPointSize, textSizeAt);
        QCOMPARE(fit.pointSize, pointSize);
        QCOMPARE(fit.elide, elide);
        QCOMPARE(largestAsked, designPointSize);
    }

    // A clock on a 60-pixel bar at the right edge, on the offscreen screen:
    // its three lines fit the bar's width, the longest at a smaller size,
    // one longer than the minimum size allows elided; along the bottom the
    // label draws its text as it always did.
    void theNarrowClocksTextFitsItsWidth()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        QFile(f.home.settingsFile(Setting::EnableWeekDay)).open(QIODevice::WriteOnly);
        const QString tooLong = QStringLiteral("Wednesday, 16 December 2026");
        f.app.timeStr.set(QStringLiteral("9:05 PM\nWednesday\n") + tooLong);
        const Clock clock(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen(),
                          bar(screen, Edge::Right, 60));
        const QRect g = clock.geometry();
        QCOMPARE(g.width(), 60);
        QCOMPARE(g.right(), screen.right());
        QCOMPARE(g.bottom(), screen.bottom());
        const Label& label = *clock.label;
        QVERIFY(label.fitsToWidth());
        QCOMPARE(label.size(), g.size());

        const QRect box = label.fittedTextBox();
        QVERIFY(label.rect().contains(box));
        QVERIFY2(box.width() >= 50, qPrintable(QString::number(box.width())));
        const Label::FittedText fitted = label.fittedText();
        QCOMPARE(fitted.font.pointSizeF(), kMinimumClockPointSize);
        const QFontMetrics metrics(fitted.font, &label);
        QCOMPARE(fitted.lines.size(), 3);
        QCOMPARE(fitted.lines.at(0), QStringLiteral("9:05 PM"));
        QVERIFY(fitted.lines.at(2).endsWith(QChar(0x2026)));
        QVERIFY(tooLong.startsWith(fitted.lines.at(2).chopped(1)));
        for (const QString& line : fitted.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= box.width(), qPrintable(line));
        // Its three lines at the design size fit its height.
        QVERIFY(3 * QFontMetrics(label.font(), &label).lineSpacing() <= box.height());

        // Without the long line the size is the largest that fits.
        f.app.timeStr.set(QStringLiteral("9:05 PM\nWednesday\n16/12/2026"));
        const Clock secondClock(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen(),
                                bar(screen, Edge::Right, 60));
        const Label& second = *secondClock.label;
        const Label::FittedText shorter = second.fittedText();
        QVERIFY(shorter.font.pointSizeF() >= kMinimumClockPointSize);
        QVERIFY(shorter.font.pointSizeF() <= second.font().pointSizeF());
        const auto widest = [&second](const QFont& font, const QStringList& lines) {
            int w = 0;
            for (const QString& line : lines)
                w = std::max(w, QFontMetrics(font, &second).horizontalAdvance(line));
            return w;
        };
        QCOMPARE(shorter.lines, f.app.timeStr.get().split(QLatin1Char('\n')));
        QVERIFY(widest(shorter.font, shorter.lines) <= second.fittedTextBox().width());
        if (shorter.font.pointSizeF() < second.font().pointSizeF()) {
            QFont larger = shorter.font;
            larger.setPointSizeF(shorter.font.pointSizeF() + 0.5);
            QVERIFY(widest(larger, shorter.lines) > second.fittedTextBox().width());
        }

        // Along the bottom: the label as before.
        const Clock along(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen(),
                          bar(screen, Edge::Bottom, 48));
        QVERIFY(!along.label->fitsToWidth());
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

    // The stored distance moves every clock of a load; a change of the file
    // by hand rebuilds them; a value that is no distance is told once per
    // load and leaves them in their corner.
    void theClockSetFollowsCornerOffset()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.platform.setTaskbars({bar(screen, Edge::Bottom, 40)});
        const auto store = [&f](const QByteArray& text) {
            QFile file(f.home.settingsFile(Setting::CornerOffset));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        store("100\n");
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(542, 560, 150, 40)});

        store("250");
        f.app.settings().lookAtFolder();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(392, 560, 150, 40)});

        StdoutCapture out;
        store("-5");
        f.app.settings().lookAtFolder();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(642, 560, 150, 40)});
        const QStringList told = out.lines().filter(QStringLiteral("CornerOffset: "));
        QCOMPARE(told, QStringList{"CornerOffset: \"-5\" is not a whole number from 0 to 10000; the clocks stay in "
                                   "their corner"});
    }

    void theScaledDesignHeightWithoutTaskbars()
    {
        Fixture f;
        Clock clock(f.app.clockSet.clockUses(), 1.5, 1.5, QGuiApplication::primaryScreen());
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
        // Guarded: the rebuilt clock may be given the freed one's address.
        const QPointer<Clock> before = f.app.clockSet.clocks.front().get();

        // A 30-pixel bar holds one line: the wider one-line layout.
        f.platform.setTaskbars({bar(screen, Edge::Top, 30)});
        StdoutCapture out;
        notice();
        notice();
        QTRY_COMPARE(f.clockRects(), QList<QRect>{QRect(592, 0, 200, 30)});
        QVERIFY(f.app.clockSet.clocks.front().get() != before.data());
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
