// SPDX-License-Identifier: MIT
#include "core/ScreenSignature.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarnwick {

// Takes each screen's geometry and logical DPI from Qt as plain values and compares two lists of
// them by position, so a change in size, place, DPI, count or order shows as a mismatch.
QString ScreenSignature::toString() const
{
    return QStringLiteral("[%1, %2, %3, %4, %5, %6]").arg(width).arg(height).arg(x).arg(y).arg(dpiX).arg(dpiY);
}

ScreenSignature getGeometry(const QScreen* screen)
{
    const QRect g = screen->geometry();
    return {g.width(), g.height(), g.x(), g.y(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

std::vector<ScreenSignature> currentSignatures()
{
    std::vector<ScreenSignature> list;
    for (const QScreen* screen : QGuiApplication::screens())
        list.push_back(getGeometry(screen));
    return list;
}

bool theyMatch(const std::vector<ScreenSignature>& oldscreens, const std::vector<ScreenSignature>& newscreens)
{
    if (oldscreens.size() != newscreens.size())
        return false;
    // The same two differing screens listed in swapped order do not match; two empty lists do.
    for (std::size_t i = 0; i < oldscreens.size(); ++i)
        if (oldscreens[i] != newscreens[i])
            return false;
    return true;
}

}  // namespace tarnwick
