// SPDX-License-Identifier: MIT
#include "clock/ClockPlacement.h"

namespace tarnwick {

namespace {
const QString styleA = QStringLiteral(
    "background-color: rgba(0, 0, 0, 0.01);margin: 5px;margin-top: 2px;margin-bottom: 2px; border-radius: 5px;");
const QString styleB = QStringLiteral("background-color: rgba(0, 0, 0, 0.01);margin: 5px;border-radius: 5px;");
}  // namespace

ClockLayout clockLayout(bool smallTaskbar, bool allThreeLines)
{
    if (smallTaskbar && !allThreeLines)
        return {styleA, 200, 32, true};
    if (smallTaskbar || allThreeLines)
        return {styleA, 150, 48, false};
    return {styleB, 150, 48, false};
}

ClockLayout fallbackClockLayout()
{
    return {styleB, 150, 48, false};
}

bool taskbarAutoHides(const QByteArray& stuckRects)
{
    return stuckRects.size() > 8 && static_cast<unsigned char>(stuckRects.at(8)) == 123;
}

bool taskbarAtTop(const QByteArray& stuckRects)
{
    return stuckRects.size() > 12 && static_cast<unsigned char>(stuckRects.at(12)) == 1;
}

QRect clockGeometry(const QRect& screen, double dpix, double dpiy, int preferredWidth, int preferredHeight, bool atTop,
                    bool onTheLeft)
{
    const double y = atTop ? screen.y() : screen.y() + screen.height() - preferredHeight * dpiy;
    const double x = onTheLeft ? screen.x() + 8 * dpix : screen.x() + screen.width() - (preferredWidth + 8) * dpix;
    // static_cast truncates toward zero, also for negative coordinates.
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(preferredWidth * dpix),
            static_cast<int>(preferredHeight * dpiy)};
}

}  // namespace tarnwick
