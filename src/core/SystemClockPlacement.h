// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class Settings;

// The value setting SystemClockPlacement: what the clocks do on a taskbar
// where the system shows a clock of its own.
enum class SystemClockChoice {
    Beside,   // ours stands just before the system's, wherever that ends
    Instead,  // the system's is switched off, ours is on every taskbar
    None,     // no clock of ours on a taskbar that has the system's
};

struct SystemClockChoiceReading {
    SystemClockChoice choice = SystemClockChoice::Beside;
    // Why the text is no choice (then the choice is Beside); empty when it is.
    QString problem;
};

// "beside", "instead" or "none", in any case, blanks and line breaks
// around it allowed; empty text is the default, "beside".
SystemClockChoiceReading parseSystemClockPlacement(const QString& text);
// The word the file holds for `choice`.
QString systemClockPlacementText(SystemClockChoice choice);

// The stored choice; text that is none counts as "beside", told in one line.
SystemClockChoice readSystemClockPlacement(const Settings& settings);

}  // namespace tarnwick
