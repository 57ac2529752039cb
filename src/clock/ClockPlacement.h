// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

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

}  // namespace tarnwick
