// SPDX-License-Identifier: MIT
#pragma once

// The clock Windows draws on its own taskbars: whether it shows one, the
// user's switch for it, and how wide it is where nothing says.

#include "platform/Platform.h"
#include "platform/win32/Win32Text.h"

#include <cstdint>
#include <optional>

namespace tarnwick::win32 {

// What decides whether Windows shows its clock.
struct SystemClockSettings {
    std::uint32_t build = 0;     // the Windows build, 0 when unknown
    std::uint32_t revision = 0;  // its update revision ("UBR"), 0 when unknown
    // The user's switch as stored; no value means the clock is shown.
    std::optional<std::uint32_t> userSwitch;
    bool hiddenByPolicy = false;  // the HideClock policy, the user's or the machine's
};

// Read from the system now.
SystemClockSettings readSystemClockSettings();

// Whether the taskbars draw their clock in XAML content, on the primary and
// every secondary taskbar alike, and the user has a switch for it: Windows
// 11 from build 22000.526 on. Earlier, each taskbar has a clock window of
// its own, or none.
bool drawsClockOnEveryTaskbar(const SystemClockSettings& settings);
// Whether such a taskbar shows its clock.
bool showsClockOnEveryTaskbar(const SystemClockSettings& settings);

// The switch as Platform::systemClockSwitch tells of it.
Platform::SystemClockSwitch systemClockSwitch(const SystemClockSettings& settings);
// Writes (or, for nothing, deletes) the user's switch, then tells the
// taskbars. Throws PlatformError when the value cannot be written.
void writeSystemClockSwitch(std::optional<std::uint32_t> value);

// Where Windows 11 draws its clock on a bar (window rectangle `bar`, with
// `taskbar` as taskbarAlong says) when UI Automation does not tell: at the
// far end, as wide as the short time and the short date of the user's
// locale in the taskbar's font at `dpi` with Windows' margins, plus the
// bell beside them and the show-desktop strip at the very end; on the
// generous side, as covering a bit of the bar costs less than clocks drawn
// over each other.
Rect estimatedSystemClockArea(const Rect& bar, const Platform::Taskbar& taskbar, unsigned dpi, bool clockShown);

}  // namespace tarnwick::win32
