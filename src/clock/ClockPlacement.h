// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QRect>
#include <QString>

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

// Whether a bar along the bottom or top is too thin for the clock's two
// lines (Windows 10 with small buttons: 30 pixels at 100 %), so the clock
// takes the one-line layout of a small taskbar instead of being cut off.
bool taskbarTooThinForTwoLines(const Platform::Taskbar& bar, double dpiy);
// The window rectangle on a taskbar that was found. Along a bottom or top
// bar the clock is where clockGeometry puts it, its design height cut to
// the bar's thickness when the bar is thinner; on a left or right bar it
// sits at the bar's bottom end, as wide as the bar, its design height
// tall. With `forceOnBottom` a clock of a top bar goes to the bottom edge
// as clockGeometry puts it.
QRect clockGeometryOnTaskbar(const QRect& monitor, const Platform::Taskbar& bar, double dpix, double dpiy,
                             int preferredWidth, int preferredHeight, bool onTheLeft, bool forceOnBottom);

}  // namespace tarnwick
