// SPDX-License-Identifier: MIT
#include "clock/Label.h"

#include <QMouseEvent>

namespace tarnwick {

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setMouseTracking(true);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace tarnwick
