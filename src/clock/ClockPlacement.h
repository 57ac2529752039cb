// SPDX-License-Identifier: MIT
#pragma once

#include "core/SystemClockPlacement.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tarnwick {

// How a clock window is laid out on its screen, decided from the taskbar
// values and the flags at construction.
struct ClockLayout {
    QString containerStyle;
    int preferredWidth = 150;
    int preferredHeight = 48;
    bool small = false;
};

// `smallTaskbar`: TaskbarSi is 0; `allThreeLines`: time, weekday and date.
ClockLayout clockLayout(bool smallTaskbar, bool allThreeLines);
// The same layout on a bar along the left or right edge: side margins of
// 2 pixels, as the wide layout's 5 would take a sixth of a 60-pixel bar.
ClockLayout layoutOnVerticalBar(ClockLayout layout);
// The lines of the clock's text: time, weekday and date, each when shown;
// at least one.
int clockLineCount(bool disableTime, bool disableDate, bool enableWeekDay);
// The layout when the taskbar values cannot be read.
ClockLayout fallbackClockLayout();

// Byte 8 = 123: the taskbar hides itself; byte 12 = 1: it is at the top.
// Too short a value means neither.
bool taskbarAutoHides(const QByteArray& stuckRects);
bool taskbarAtTop(const QByteArray& stuckRects);

// The window rectangle in desktop pixels: the taskbar corner of `screen`,
// 8 design pixels from the side edge, each value truncated toward zero.
QRect clockGeometry(const QRect& screen, double dpix, double dpiy, int preferredWidth, int preferredHeight, bool atTop,
                    bool onTheLeft);

// "bottom", "top", "left" or "right", for the diagnostic lines.
QString taskbarEdgeName(Platform::TaskbarEdge edge);

// The taskbar found on `monitor`, if any.
std::optional<Platform::Taskbar> taskbarOfMonitor(const std::vector<Platform::Taskbar>& taskbars, const QRect& monitor);
// Whether `monitor` gets a clock: when taskbars were found, only a monitor
// that has one; when none was found at all, every monitor, as before.
bool monitorGetsClock(const std::vector<Platform::Taskbar>& taskbars, const QRect& monitor);

// Whether the user's choice leaves `bar` to the system's own clock: "none",
// on a bar where the system shows one.
bool leftToSystemClock(const Platform::Taskbar& bar, SystemClockChoice choice);

// Whether a bar along the bottom or top is too thin for the clock's two
// lines (Windows 10 with small buttons: 30 pixels at 100 %), so the clock
// takes the one-line layout of a small taskbar instead of being cut off.
bool taskbarTooThinForTwoLines(const Platform::Taskbar& bar, double dpiy);
bool taskbarIsVertical(const Platform::Taskbar& bar);
// The window rectangle on a taskbar that was found. Along a bottom or top
// bar the clock is where clockGeometry puts it, its design height cut to
// the bar's thickness when the bar is thinner; on a left or right bar it
// sits at the bar's bottom end, as wide as the bar, its design height
// tall or `textHeight` pixels when its lines need more (they are stacked
// there, not spread over a wide clock). With `forceOnBottom` a clock of a
// top bar goes to the bottom edge as clockGeometry puts it.
QRect clockGeometryOnTaskbar(const QRect& monitor, const Platform::Taskbar& bar, double dpix, double dpiy,
                             int preferredWidth, int preferredHeight, bool onTheLeft, bool forceOnBottom,
                             int textHeight = 0);

// Which way a clock goes when the user moves it away from its corner
// (CornerOffset): along a bottom or top bar towards the middle, on a left or
// right bar upwards from its bottom end.
enum class AwayFromCorner { Left, Right, Up };
AwayFromCorner awayFromCorner(bool verticalBar, bool onTheLeft);
// `clock` moved `designPixels` that way, scaled like the rest of the
// placement (dpix along a horizontal bar, dpiy along a vertical one,
// truncated toward zero), and no further than the edge of `monitor`.
QRect movedFromCorner(const QRect& clock, const QRect& monitor, AwayFromCorner way, int designPixels, double dpix,
                      double dpiy);

// `clock` moved out of what the system draws at the far end of `bar` (its
// clock, and on the primary taskbar the notification area): along a bottom
// or top bar it ends just left of it, on a left or right bar just above
// it. A clock that does not overlap it (at the other end of the bar, or put
// at the bottom edge of a top bar) stays where it is, and none is moved
// past its monitor's edge.
QRect besideSystemArea(const QRect& clock, const Platform::Taskbar& bar);

// The smallest text the clock shrinks to; 7 points are still read at a
// glance, as Windows' own small captions are.
constexpr double kMinimumClockPointSize = 7;

// The size the clock's text is drawn at in a box: the largest from
// `designPointSize` down in half points at which it fits, else
// `minimumPointSize`, where `elide` tells that the widest line still does
// not fit the box's width and the lines too wide are to be elided.
// `textSizeAt` measures the text at a point size: the widest line's width
// and the height of all lines.
struct TextFit {
    double pointSize;
    bool elide;
};
TextFit fitTextToBox(const QSize& box, double designPointSize, double minimumPointSize,
                     const std::function<QSize(double pointSize)>& textSizeAt);

}  // namespace tarnwick
