// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

class QScreen;

namespace tarnwick {

// What identifies a screen for the clock set: its geometry and logical DPI.
// Two signatures are equal only when all six values are exactly equal.
struct ScreenSignature {
    int width = 0, height = 0, x = 0, y = 0;
    double dpiX = 0, dpiY = 0;

    bool operator==(const ScreenSignature& o) const
    {
        return width == o.width && height == o.height && x == o.x && y == o.y && dpiX == o.dpiX && dpiY == o.dpiY;
    }
    bool operator!=(const ScreenSignature& o) const { return !(*this == o); }
    QString toString() const;
};

// Only in the GUI thread: Qt's screen objects belong to it.
ScreenSignature getGeometry(const QScreen* screen);
std::vector<ScreenSignature> currentSignatures();

// Same length and the i-th signatures equal, for every i in order.
bool theyMatch(const std::vector<ScreenSignature>& oldscreens, const std::vector<ScreenSignature>& newscreens);

}  // namespace tarnwick
