// SPDX-License-Identifier: MIT
#include "core/CornerOffset.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"

namespace tarnwick {

CornerOffsetReading parseCornerOffset(const QString& text)
{
    const QString number = text.trimmed();
    if (number.isEmpty())
        return {};
    bool isNumber = false;
    // Wider than int, so that a long row of digits is too large, not wrapped.
    const qlonglong value = number.toLongLong(&isNumber);
    if (isNumber && value >= 0 && value <= kLargestCornerOffset)
        return {static_cast<int>(value), {}};
    // A file of anything at all must not make a line of it all.
    const QString shown = number.size() > 24 ? number.left(24) + QStringLiteral("...") : number;
    return {0, QStringLiteral("\"%1\" is not a whole number from 0 to %2").arg(shown).arg(kLargestCornerOffset)};
}

int readCornerOffset(const Settings& settings)
{
    const CornerOffsetReading reading = parseCornerOffset(settings.readValue(Setting::CornerOffset));
    if (!reading.problem.isEmpty())
        diag(QStringLiteral("%1: %2; the clocks stay in their corner")
                 .arg(fileNameOf(Setting::CornerOffset), reading.problem));
    return reading.designPixels;
}

}  // namespace tarnwick
