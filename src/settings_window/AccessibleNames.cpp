// SPDX-License-Identifier: MIT
#include "settings_window/AccessibleNames.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace tarnwick {

// Reduces label text to plain words and builds the accessible names of row controls from them.
QString plainText(const QString& text)
{
    const QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return plain.simplified();
}

void nameByRow(QLabel& rowText, QWidget& control, const QString& controlText)
{
    rowText.setBuddy(&control);
    const QString row = plainText(rowText.text());
    const QString own = plainText(controlText);
    // A control whose own text is empty or only blanks takes the row's text alone, without a
    // leading comma.
    control.setAccessibleName(own.isEmpty() ? row : own + QStringLiteral(", ") + row);
}

}  // namespace tarnwick
