// SPDX-License-Identifier: MIT
#include "clock/ClockPlacement.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {
// The container's margins: 2 pixels above and below where the lines need
// the height (three lines, or the small taskbar), 5 all round otherwise,
// 2 all round on a bar along the left or right edge.
const QString styleTightTopAndBottom = QStringLiteral(
    "background-color: rgba(0, 0, 0, 0.01);margin: 5px;margin-top: 2px;margin-bottom: 2px; border-radius: 5px;");
const QString styleEvenMargins =
    QStringLiteral("background-color: rgba(0, 0, 0, 0.01);margin: 5px;border-radius: 5px;");
const QString styleNarrowMargins =
    QStringLiteral("background-color: rgba(0, 0, 0, 0.01);margin: 2px;border-radius: 5px;");
}  // namespace

ClockLayout clockLayout(bool smallTaskbar, bool allThreeLines)
{
    // Only this case is wide, low and `small`: 200 x 32 design pixels. A small taskbar with all
    // three lines falls through to the next test and gets the full 48 in height, as three lines
    // would not fit in 32.
    if (smallTaskbar && !allThreeLines)
        return {styleTightTopAndBottom, 200, 32, true};
    if (smallTaskbar || allThreeLines)
        return {styleTightTopAndBottom, 150, 48, false};
    return {styleEvenMargins, 150, 48, false};
}

ClockLayout layoutOnVerticalBar(ClockLayout layout)
{
    // `layout` is a copy, so the caller's own stays unchanged; size and `small` pass through as
    // they came.
    layout.containerStyle = styleNarrowMargins;
    return layout;
}

int clockLineCount(bool disableTime, bool disableDate, bool enableWeekDay)
{
    // The first two flags hide a line and the third shows one, hence the two negations. With
    // everything off the sum is 0 and is raised to 1, so a caller can divide by the result.
    return std::max(1, int(!disableTime) + int(!disableDate) + int(enableWeekDay));
}

ClockLayout fallbackClockLayout()
{
    return {styleEvenMargins, 150, 48, false};
}

bool taskbarAutoHides(const QByteArray& stuckRects)
{
    // The size test has to come first, since `at(8)` needs at least nine bytes.
    return stuckRects.size() > 8 && static_cast<unsigned char>(stuckRects.at(8)) == 123;
}

bool taskbarAtTop(const QByteArray& stuckRects)
{
    return stuckRects.size() > 12 && static_cast<unsigned char>(stuckRects.at(12)) == 1;
}

QRect clockGeometry(const QRect& screen, double dpix, double dpiy, int preferredWidth, int preferredHeight, bool atTop,
                    bool onTheLeft)
{
    // Only the preferred size and the 8-pixel gap are scaled; `screen` is already in desktop
    // pixels. On a 1920 x 1080 screen at 1.5, a 150 x 48 clock at the bottom right gets y = 1080 -
    // 72 = 1008, x = 1920 - 237 = 1683 and a width of 225, which leaves 12 pixels to the edge.
    const double y = atTop ? screen.y() : screen.y() + screen.height() - preferredHeight * dpiy;
    const double x = onTheLeft ? screen.x() + 8 * dpix : screen.x() + screen.width() - (preferredWidth + 8) * dpix;
    // static_cast truncates toward zero, also for negative coordinates.
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(preferredWidth * dpix),
            static_cast<int>(preferredHeight * dpiy)};
}

QString taskbarEdgeName(Platform::TaskbarEdge edge)
{
    switch (edge) {
    case Platform::TaskbarEdge::Top:
        return QStringLiteral("top");
    case Platform::TaskbarEdge::Left:
        return QStringLiteral("left");
    case Platform::TaskbarEdge::Right:
        return QStringLiteral("right");
    case Platform::TaskbarEdge::Bottom:
        break;
    }
    return QStringLiteral("bottom");
}

std::optional<Platform::Taskbar> taskbarOfMonitor(const std::vector<Platform::Taskbar>& taskbars, const QRect& monitor)
{
    // `Rect` holds edges, with right and bottom one past the last pixel, so they are summed here;
    // `QRect::right()` would be one less and the exact comparison below would never match.
    const Rect wanted{monitor.x(), monitor.y(), monitor.x() + monitor.width(), monitor.y() + monitor.height()};
    const auto found = std::find_if(taskbars.begin(), taskbars.end(),
                                    [&wanted](const Platform::Taskbar& bar) { return bar.monitor == wanted; });
    if (found == taskbars.end())
        return std::nullopt;
    return *found;
}

bool monitorGetsClock(const std::vector<Platform::Taskbar>& taskbars, const QRect& monitor)
{
    return taskbars.empty() || taskbarOfMonitor(taskbars, monitor).has_value();
}

bool leftToSystemClock(const Platform::Taskbar& bar, SystemClockChoice choice)
{
    return choice == SystemClockChoice::None && bar.systemClock;
}

bool taskbarTooThinForTwoLines(const Platform::Taskbar& bar, double dpiy)
{
    // The thickness of a side bar is a width and says nothing about lines. At 1.5 the limit is 60
    // pixels: a bar of 59 is too thin, one of 60 is not.
    const bool alongBottomOrTop = bar.edge == Platform::TaskbarEdge::Bottom || bar.edge == Platform::TaskbarEdge::Top;
    // Two lines of the clock's 9-point text and its margins need 40 design
    // pixels: Windows 10's usual bar.
    return alongBottomOrTop && bar.thickness < 40 * dpiy;
}

bool taskbarIsVertical(const Platform::Taskbar& bar)
{
    return bar.edge == Platform::TaskbarEdge::Left || bar.edge == Platform::TaskbarEdge::Right;
}

QRect clockGeometryOnTaskbar(const QRect& monitor, const Platform::Taskbar& bar, double dpix, double dpiy,
                             int preferredWidth, int preferredHeight, bool onTheLeft, bool forceOnBottom,
                             int textHeight)
{
    using Edge = Platform::TaskbarEdge;
    // Returns before the height is cut: the clock leaves its bar here, so that bar's thickness
    // does not limit it.
    if (forceOnBottom && bar.edge == Edge::Top)
        return clockGeometry(monitor, dpix, dpiy, preferredWidth, preferredHeight, false, onTheLeft);
    // Truncated just as in clockGeometry, so both arrive at the same height.
    const int designHeight = static_cast<int>(preferredHeight * dpiy);
    const int bottom = monitor.y() + monitor.height();
    // Used for side bars only. The default `textHeight` of 0 leaves the design height as it is.
    const int stackedHeight = std::max(designHeight, textHeight);
    switch (bar.edge) {
    case Edge::Left:
        return {monitor.x(), bottom - stackedHeight, bar.thickness, stackedHeight};
    case Edge::Right:
        return {monitor.x() + monitor.width() - bar.thickness, bottom - stackedHeight, bar.thickness, stackedHeight};
    case Edge::Top:
    case Edge::Bottom:
        break;
    }
    QRect r = clockGeometry(monitor, dpix, dpiy, preferredWidth, preferredHeight, bar.edge == Edge::Top, onTheLeft);
    // A thinner bar than the design height: the clock would cover what lies
    // beyond it (the status bar of every maximised window).
    r.setHeight(std::min(designHeight, bar.thickness));
    // `setHeight` keeps the top edge, so a shortened clock would float above the screen's bottom.
    // With a height of 1080, scale 1 and a 30-pixel bar, the top is 1032 before this and 1050
    // after. The 1 is taken off because `QRect` counts its bottom row as inside.
    if (bar.edge == Edge::Bottom)
        r.moveBottom(bottom - 1);
    return r;
}

AwayFromCorner awayFromCorner(bool verticalBar, bool onTheLeft)
{
    // The side is ignored on a vertical bar, where the clock sits at the bottom end either way.
    if (verticalBar)
        return AwayFromCorner::Up;
    return onTheLeft ? AwayFromCorner::Right : AwayFromCorner::Left;
}

QRect movedFromCorner(const QRect& clock, const QRect& monitor, AwayFromCorner way, int designPixels, double dpix,
                      double dpiy)
{
    QRect moved = clock;
    // Each case moves one edge and keeps the size. At 1.25, 7 design pixels become 8; a clock 50
    // pixels from the monitor's left edge that is asked to go 80 stops at the edge.
    switch (way) {
    case AwayFromCorner::Left:
        moved.moveLeft(std::max(monitor.left(), clock.left() - static_cast<int>(designPixels * dpix)));
        break;
    case AwayFromCorner::Right:
        moved.moveRight(std::min(monitor.right(), clock.right() + static_cast<int>(designPixels * dpix)));
        break;
    case AwayFromCorner::Up:
        moved.moveTop(std::max(monitor.top(), clock.top() - static_cast<int>(designPixels * dpiy)));
        break;
    }
    return moved;
}

QRect besideSystemArea(const QRect& clock, const Platform::Taskbar& bar)
{
    if (!bar.systemArea)
        return clock;
    const Rect& a = *bar.systemArea;
    const QRect area(a.left, a.top, a.right - a.left, a.bottom - a.top);
    // Touching is not overlapping: a clock that ends on the pixel before the area stays put, so a
    // clock already moved beside it is not moved again.
    if (!clock.intersects(area))
        return clock;
    const Rect& m = bar.monitor;
    QRect moved = clock;
    if (taskbarIsVertical(bar))
        moved.moveBottom(area.top() - 1);
    else
        moved.moveRight(area.left() - 1);
    // Checked after the move, so the monitor's edge wins: where there is too little room, the
    // clock still overlaps the area.
    if (moved.left() < m.left)
        moved.moveLeft(m.left);
    if (moved.top() < m.top)
        moved.moveTop(m.top);
    return moved;
}

TextFit fitTextToBox(const QSize& box, double designPointSize, double minimumPointSize,
                     const std::function<QSize(double pointSize)>& textSizeAt)
{
    // The design size is tried exactly as given, even when it is no half point.
    const QSize designed = textSizeAt(designPointSize);
    if (designed.width() <= box.width() && designed.height() <= box.height())
        return {designPointSize, false};
    // A font already smaller than the minimum is never made larger.
    const double smallest = std::min(minimumPointSize, designPointSize);
    // Counted in whole half points below the design size, so no step drifts.
    for (int halves = static_cast<int>(std::ceil(designPointSize * 2)) - 1; halves / 2.0 >= smallest; --halves) {
        // The count starts at the largest half point strictly below the design size: 9 gives 17
        // halves, so 8.5 comes first, while 9.2 gives 18, so 9 does.
        const double size = halves / 2.0;
        const QSize text = textSizeAt(size);
        if (text.width() <= box.width() && text.height() <= box.height())
            return {size, false};
    }
    // Reached when no step fitted, or when the minimum leaves no step to try. A minimum between
    // half points, such as 7.2, is measured here for the first time and may still fit. Text that
    // is only too tall is not elided.
    return {smallest, textSizeAt(smallest).width() > box.width()};
}

}  // namespace tarnwick
