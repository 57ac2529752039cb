// SPDX-License-Identifier: MIT
#include "settings_window/ColourContrast.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// Rates colours by their WCAG contrast and picks white or black text for a background.
// textColourOn compares two contrastRatio results, which rest on relativeLuminance and its
// linearised channels.
double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) + 0.0722 * linearChannel(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the argument order does not matter; white and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString textColourOn(const QString& background)
{
    const QStringList parts = background.split(QLatin1Char(','));
    // Text without exactly three parts counts as black and so gets white.
    const QColor colour = parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) : Qt::black;
    return contrastRatio(colour, Qt::white) >= contrastRatio(colour, Qt::black) ? QStringLiteral("white")
                                                                                : QStringLiteral("black");
}

}  // namespace tarnwick
