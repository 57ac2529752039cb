// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class Settings;

// The value setting CornerOffset: how many design pixels (pixels at 100 %
// scaling) the clocks stand away from their taskbar corner along the bar,
// so that the user can clear a panel's own clock or the primary taskbar's
// notification area. A missing file is 0.

// More than any monitor is wide at 100 %; the clock stops at its screen's
// edge long before.
constexpr int kLargestCornerOffset = 10000;

struct CornerOffsetReading {
    int designPixels = 0;
    // Why the text is no distance (then designPixels is 0); empty when it is.
    QString problem;
};

// A whole number from 0 to kLargestCornerOffset, blanks and line breaks
// around it allowed (a file written with `echo 40 >`); empty text is 0.
CornerOffsetReading parseCornerOffset(const QString& text);

// The stored distance; text that is none counts as 0, told in one line.
int readCornerOffset(const Settings& settings);

}  // namespace tarnwick
