// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace tarnwick {

// A design length of n pixels on a screen of `logicalDpi` logical dots per
// inch, truncated toward zero (Qt's own high-DPI scaling is off, so every
// length of the menu is scaled here).
int scaledPx(double logicalDpi, int n);

// The tray menu's style sheet, dark or light, with every length taken from
// `px` (design pixels in, screen pixels out) at the moment of the call. One
// rule per line, in a fixed order, "property: value;" pairs separated by a
// space.
QString menuStyleSheet(bool dark, const std::function<int(int)>& px);

}  // namespace tarnwick
