// SPDX-License-Identifier: MIT
#include "core/SystemClockPlacement.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"

#include <array>
#include <utility>

namespace tarnwick {

namespace {

// Turns the setting's text into a choice and back through one table of words, so that reading and
// writing agree on the spelling. The parser prints nothing and returns what is wrong as text;
// readSystemClockPlacement() fetches the value and prints that problem.
constexpr std::array<std::pair<SystemClockChoice, const char*>, 3> kWords = {{
    {SystemClockChoice::Beside, "beside"},
    {SystemClockChoice::Instead, "instead"},
    {SystemClockChoice::None, "none"},
}};

}  // namespace

SystemClockChoiceReading parseSystemClockPlacement(const QString& text)
{
    const QString word = text.trimmed();
    // A value that was never written, or whose file was refused, reads as empty and gets the
    // default here without a problem.
    if (word.isEmpty())
        return {};
    for (const auto& [choice, name] : kWords) {
        // The whole word has to match: "INSTEAD" does, "inst" does not.
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return {choice, {}};
    }
    // A file of anything at all must not make a line of it all.
    const QString shown = word.size() > 24 ? word.left(24) + QStringLiteral("...") : word;
    return {SystemClockChoice::Beside,
            QStringLiteral("\"%1\" is not one of \"beside\", \"instead\" and \"none\"").arg(shown)};
}

QString systemClockPlacementText(SystemClockChoice choice)
{
    for (const auto& [one, name] : kWords) {
        if (one == choice)
            return QLatin1String(name);
    }
    // Reached only for a value outside the table; it gives the default's word.
    return QStringLiteral("beside");
}

SystemClockChoice readSystemClockPlacement(const Settings& settings)
{
    const SystemClockChoiceReading reading =
        parseSystemClockPlacement(settings.readValue(Setting::SystemClockPlacement));
    if (!reading.problem.isEmpty())
        diag(QStringLiteral("%1: %2; the clocks stand beside the system's")
                 .arg(fileNameOf(Setting::SystemClockPlacement), reading.problem));
    return reading.choice;
}

}  // namespace tarnwick
