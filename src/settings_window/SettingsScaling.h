// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tarnwick {

// A length in pixels as drawn at 96 dots per inch, scaled to a logical DPI and
// truncated toward zero, as every length of the settings window is.
int settingsPxAt(double logicalDpiX, int n);

// The same for the screen the widget is on right now (the primary screen
// while it has none), so a row moved to another monitor takes its scale.
int settingsPx(const QWidget& widget, int n);

}  // namespace tarnwick
