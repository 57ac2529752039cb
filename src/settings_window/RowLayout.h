// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

class QFontMetrics;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace tarnwick {

// One control at the right of a settings row, with the width its text
// needs; it is never narrower than the design's 150 design pixels.
struct RowControl {
    QWidget* widget;
    int neededWidth;
};

// Places a row's text and its controls and returns the row's height.
//
// While the text has room for its longest word, the design stands: the
// text from P(60), controls of P(150) from P(20) off the right edge
// leftwards, P(10) apart (`controls` lists them from right to left), and
// the text `designReserve` design pixels narrower than the row. A control
// whose text needs more room takes it from the text. The text wraps at
// words and the row grows with it, controls centred beside it.
//
// A row too narrow for that puts the text on lines of its own and the
// controls under it, right-aligned, on as many lines as they need, so
// every control stays inside the row and can be reached.
int placeTextAndControls(const QWidget& row, QLabel& text, const std::vector<RowControl>& controls, int designReserve);

// The width at which a push button shows its whole text and icon, as the
// style places them at the design width of `row`.
int buttonWidthFor(const QWidget& row, QPushButton& button);

// The widest piece of `text` that cannot be broken across lines.
int longestUnbreakable(const QFontMetrics& metrics, const QString& text);

// Lays the row out again whenever the font of `child` changes: the texts'
// fonts arrive with the window's style sheet, after the first layout.
void relayOutOnFontChange(QWidget& row, QWidget& child, std::function<void()> layOut);

}  // namespace tarnwick
