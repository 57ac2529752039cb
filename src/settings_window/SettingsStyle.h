// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tarnwick {

// The small fixed sheets the rows set on their own children. Set on the
// child itself they win over the window's sheet, so row texts keep their
// size and show the row's background whatever the theme says.
QString titleTextSheet(int points = 13);    // text of a section title
QString titleIconSheet();                   // icon of a section title
QString rowTextSheet();                     // text of a row (and a check box's own text)
QString rowControlSheet();                  // push buttons and the language list
QString windowTitleSheet(int points = 25);  // the window's big heading

// Rows inside a card: bottom corners square, no bottom border.
QString squareCornersSheet();
// The last check-box row of its card gets rounded bottom corners and a
// bottom border, which check-box rows otherwise lack.
QString lastCheckRowSheet(int radiusPx);

// What the window's theme sheets are made of: the scaling of the window's
// screen, the eight accent colours ("r,g,b") and the two pictures.
struct SheetInput {
    std::function<int(int)> px;
    QStringList accent;
    QString tickIcon;       // full path of the tick picture
    QString downArrowIcon;  // full path of the language list's arrow
};

QString darkSheet(const SheetInput& in);
QString lightSheet(const SheetInput& in);

}  // namespace tarnwick
