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
