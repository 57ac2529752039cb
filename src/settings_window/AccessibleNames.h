// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tarnwick {

// A row's text as a screen reader should say it: markup gone, no blanks at
// either end.
QString plainText(const QString& text);

// Ties a row's text to one of its controls, so that a screen reader names
// the control by its row: the text becomes the control's buddy (where Qt
// reads a list's name from) and, with the control's own visible words
// first, its accessible name ("Open, View Tarnwick's homepage"), so speech
// input can still call a button by what it shows.
void nameByRow(QLabel& rowText, QWidget& control, const QString& controlText = QString());

}  // namespace tarnwick
