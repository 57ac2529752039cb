// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

namespace tarnwick {

// Relative luminance of an opaque colour, 0 for black to 1 for white, as the
// WCAG contrast formula weighs the sRGB channels.
double relativeLuminance(const QColor& colour);

// Contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// "white" or "black", whichever stands out more on `background` given as
// "r,g,b". One of the two always reaches 4.5 : 1, the ratio small text needs.
QString textColourOn(const QString& background);

}  // namespace tarnwick
