// SPDX-License-Identifier: MIT
#pragma once

#include "core/SystemClockPlacement.h"

namespace tarnwick {

class Platform;
class Settings;

// Switches the system's own taskbar clock off while the user has chosen
// our clocks instead of it, and puts the user's own switch back as it was
// (their value, or none stored) when the choice changes and when the
// program ends. What it was is kept in the settings folder, so that a copy
// that ended without putting it back, and the uninstaller, still can.
class SystemClockSwitchKeeper {
public:
    SystemClockSwitchKeeper(Platform& platform, Settings& settings);

    // Brings the switch in line with `choice`: off for Instead, the user's
    // own otherwise. Called whenever the taskbars are looked at, so that a
    // copy that put the switch back as it ended, while a newer one took
    // over, is answered at once.
    void follow(SystemClockChoice choice);
    // The user's own value back, when this program changed it.
    void putBack();

private:
    Platform& platform_;
    Settings& settings_;
};

}  // namespace tarnwick
