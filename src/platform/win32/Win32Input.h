// SPDX-License-Identifier: MIT
#pragma once

// The cursor, synthetic keys and the placement of our own windows.

#include "platform/Platform.h"

#include <vector>

namespace tarnwick::win32 {

Point cursorPos();

struct KeyStroke {
    std::uint16_t virtualKey = 0;
    bool release = false;
};
// The left and right Ctrl, Shift and Alt keys that are down now.
std::vector<std::uint16_t> heldModifiers();
// What a click on a clock sends on Windows build `build`: the release of
// every key in `held`, then the combination that opens the clock's panel.
std::vector<KeyStroke> clockPanelKeyStrokes(unsigned long build, const std::vector<std::uint16_t>& held);
// Sends clockPanelKeyStrokes for this system and the keys held now.
void sendClockPanelKeys();

void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height);

}  // namespace tarnwick::win32
