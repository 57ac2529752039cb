// SPDX-License-Identifier: MIT
// The panels of a Linux desktop as taskbars: a panel's reserved space,
// counted from the edges of the whole X screen, placed on the monitor it
// belongs to with its thickness there.
#include "platform/x11/XcbPanels.h"

#include <QtTest>

using namespace tarnwick;
using namespace tarnwick::x11;
using Edge = Platform::TaskbarEdge;
using Side = PanelStrut::Side;

namespace {

// Three 1920 x 1080 monitors side by side: the X screen is 5760 x 1080.
const std::vector<Rect> three{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {3840, 0, 5760, 1080}};

// Desktops of monitors of different heights, and the size of their X screen.
struct Layout {
    std::vector<Rect> monitors;
    int width, height;
};
Layout layoutNamed(const QString& name)
{
    if (name == "short right, bottoms aligned")
        return {{{0, 0, 1920, 1080}, {1920, 56, 3200, 1080}}, 3200, 1080};
    if (name == "short left, bottoms aligned")
        return {{{0, 56, 1280, 1080}, {1280, 0, 3200, 1080}}, 3200, 1080};
    if (name == "stacked")
        return {{{0, 0, 1920, 1080}, {0, 1080, 1920, 2160}}, 1920, 2160};
    return {three, 5760, 1080};
}

PanelStrut only(Edge edge, Side side)
{
    PanelStrut strut;
    (edge == Edge::Bottom ? strut.bottom
     : edge == Edge::Top  ? strut.top
     : edge == Edge::Left ? strut.left
                          : strut.right) = side;
    return strut;
}

QString describe(const std::vector<Platform::Taskbar>& bars)
{
    QStringList parts;
    for (const Platform::Taskbar& b : bars)
        parts << QStringLiteral("%1,%2 %3 %4").arg(b.monitor.left).arg(b.monitor.top).arg(int(b.edge)).arg(b.thickness);
    return parts.join(QStringLiteral("; "));
}

QString expected(const Rect& monitor, Edge edge, int thickness)
{
    return QStringLiteral("%1,%2 %3 %4").arg(monitor.left).arg(monitor.top).arg(int(edge)).arg(thickness);
}

}  // namespace

class PanelStrutsTest : public QObject {
    Q_OBJECT
private slots:
    void onePanel_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("taskbars");
        const auto b = int(Edge::Bottom), t = int(Edge::Top), l = int(Edge::Left), r = int(Edge::Right);
        QTest::newRow("bottom of monitor 1") << b << 40 << 0 << 1919 << expected(three[0], Edge::Bottom, 40);
        QTest::newRow("top of monitor 2") << t << 30 << 1920 << 3839 << expected(three[1], Edge::Top, 30);
        QTest::newRow("right of monitor 3") << r << 60 << 0 << 1079 << expected(three[2], Edge::Right, 60);
        QTest::newRow("left of monitor 1") << l << 50 << 100 << 900 << expected(three[0], Edge::Left, 50);
        // Over two monitors: the one with more of the range.
        QTest::newRow("mostly on monitor 2") << b << 40 << 1800 << 3000 << expected(three[1], Edge::Bottom, 40);
        QTest::newRow("the whole screen's width") << b << 24 << 0 << 5759 << expected(three[0], Edge::Bottom, 24);
        QTest::newRow("one pixel more on monitor 2") << b << 40 << 1000 << 2840 << expected(three[1], Edge::Bottom, 40);
        QTest::newRow("a single pixel of monitor 2") << b << 40 << 1920 << 1920 << expected(three[1], Edge::Bottom, 40);
        // Reserving a whole monitor passes through it: no taskbar there.
        QTest::newRow("as wide as monitor 1") << l << 1920 << 0 << 1079 << QString();
        QTest::newRow("nothing reserved") << b << 0 << 0 << 1919 << QString();
        QTest::newRow("a range beyond every monitor") << b << 40 << 6000 << 7000 << QString();
    }
    void onePanel()
    {
        QFETCH(int, edge);
        QFETCH(int, width);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, taskbars);
        QCOMPARE(describe(taskbarsFromStruts({only(Edge(edge), {width, first, last})}, three, 5760, 1080)), taskbars);
    }

    // Monitors of other sizes: a reservation counts from the screen's edge,
    // so it includes the gap between a shorter monitor and that edge.
    void monitorsOfOtherSizes()
    {
        // 1920 x 1080 beside 1280 x 1024, tops aligned: the screen is 3200 x 1080.
        const std::vector<Rect> mixed{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
        QCOMPARE(describe(taskbarsFromStruts({only(Edge::Bottom, {86, 1920, 3199})}, mixed, 3200, 1080)),
                 expected(mixed[1], Edge::Bottom, 30));
        // Reaching not even to the shorter monitor's bottom: no taskbar.
        QCOMPARE(describe(taskbarsFromStruts({only(Edge::Bottom, {40, 1920, 3199})}, mixed, 3200, 1080)), QString());
        // One monitor above the other: the range of a left panel picks the
        // lower one; a top panel of the lower one reserves the whole upper
        // one as well, and lies along the lower one's top.
        const std::vector<Rect> stacked{{0, 0, 1920, 1080}, {0, 1080, 1920, 2160}};
        QCOMPARE(describe(taskbarsFromStruts({only(Edge::Left, {40, 1080, 2159})}, stacked, 1920, 2160)),
                 expected(stacked[1], Edge::Left, 40));
        QCOMPARE(describe(taskbarsFromStruts({only(Edge::Top, {1110, 0, 1919})}, stacked, 1920, 2160)),
                 expected(stacked[1], Edge::Top, 30));
        QCOMPARE(describe(taskbarsFromStruts({only(Edge::Top, {30, 0, 1919})}, stacked, 1920, 2160)),
                 expected(stacked[0], Edge::Top, 30));
    }

    // A dock's _NET_WM_STRUT_PARTIAL values as taskbars: each side's width
    // goes with its own range. Where the monitors differ in height, a
    // side's range alone says which monitor the panel is on.
    void partialStrutValues_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<uint>>("values");  // widths l r t b, then each side's first and last
        QTest::addColumn<QString>("taskbars");
        const Layout alike = layoutNamed("three alike");
        const Layout shortRight = layoutNamed("short right, bottoms aligned");
        const Layout shortLeft = layoutNamed("short left, bottoms aligned");
        const Layout stacked = layoutNamed("stacked");
        QTest::newRow("three alike: every side")
            << "three alike" << QList<uint>{50, 60, 30, 40, 0, 1079, 0, 1079, 1920, 3839, 3840, 5759}
            << QStringList({expected(alike.monitors[0], Edge::Left, 50), expected(alike.monitors[1], Edge::Top, 30),
                            expected(alike.monitors[2], Edge::Bottom, 40),
                            expected(alike.monitors[2], Edge::Right, 60)})
                   .join(QStringLiteral("; "));
        QTest::newRow("short right: its right panel")
            << "short right, bottoms aligned" << QList<uint>{0, 40, 0, 0, 0, 0, 56, 1079, 0, 0, 0, 0}
            << expected(shortRight.monitors[1], Edge::Right, 40);
        QTest::newRow("short right: its bottom panel")
            << "short right, bottoms aligned" << QList<uint>{0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 1920, 3199}
            << expected(shortRight.monitors[1], Edge::Bottom, 40);
        QTest::newRow("short left: its left panel")
            << "short left, bottoms aligned" << QList<uint>{50, 0, 0, 0, 56, 1079, 0, 0, 0, 0, 0, 0}
            << expected(shortLeft.monitors[0], Edge::Left, 50);
        QTest::newRow("short left: a right panel on the tall one")
            << "short left, bottoms aligned" << QList<uint>{0, 60, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}
            << expected(shortLeft.monitors[1], Edge::Right, 60);
        QTest::newRow("stacked: top panel of the lower monitor")
            << "stacked" << QList<uint>{0, 0, 1110, 0, 0, 0, 0, 0, 0, 1919, 0, 0}
            << expected(stacked.monitors[1], Edge::Top, 30);
        QTest::newRow("stacked: as tall as the upper monitor")
            << "stacked" << QList<uint>{0, 0, 1080, 0, 0, 0, 0, 0, 0, 1919, 0, 0} << QString();
    }
    void partialStrutValues()
    {
        QFETCH(QString, layout);
        QFETCH(QList<uint>, values);
        QFETCH(QString, taskbars);
        const std::optional<PanelStrut> strut = strutFromPartialValues({values.begin(), values.end()});
        QVERIFY(strut);
        const Layout desktop = layoutNamed(layout);
        QCOMPARE(describe(taskbarsFromStruts({*strut}, desktop.monitors, desktop.width, desktop.height)), taskbars);
    }

    // Fewer values than the property has are no reservation.
    void shortPartialStrutIsNone()
    {
        QVERIFY(!strutFromPartialValues({}));
        QVERIFY(!strutFromPartialValues({0, 40, 0, 0, 0, 0, 0, 1079, 0, 0, 0}));
        QVERIFY(strutFromPartialValues({0, 40, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}));
    }

    // In the monitors' order, and on one monitor bottom, top, left, right.
    void orderedByMonitorThenEdge()
    {
        PanelStrut twoSides;
        twoSides.right = {60, 0, 1079};
        twoSides.bottom = {40, 3840, 5759};
        const std::vector<PanelStrut> struts{twoSides, only(Edge::Top, {30, 3840, 5759}),
                                             only(Edge::Bottom, {40, 0, 1919})};
        QCOMPARE(describe(taskbarsFromStruts(struts, three, 5760, 1080)),
                 QStringList({expected(three[0], Edge::Bottom, 40), expected(three[2], Edge::Bottom, 40),
                              expected(three[2], Edge::Top, 30), expected(three[2], Edge::Right, 60)})
                     .join(QStringLiteral("; ")));
    }
};

QTEST_MAIN(PanelStrutsTest)
#include "tst_panelstruts.moc"
