// SPDX-License-Identifier: MIT
#include "settings_window/IconLabel.h"

#include "settings_window/HeadingLabel.h"
#include "settings_window/RowLayout.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QIcon>

namespace tarnwick {

namespace {
// Drawn at a fixed size on every screen; the label around it scales.
QPixmap titleIcon(const QString& path)
{
    return QIcon(path).pixmap(QSize(24, 24));
}
}  // namespace

IconLabel::IconLabel(const QString& text, const QString& iconPath, QWidget* parent)
    : QWidget(parent), label(new HeadingLabel(text, this)), image(new QLabel(this))
{
    label->setStyleSheet(titleTextSheet());
    label->setWordWrap(true);  // a long title takes more lines, never gets cut
    image->setPixmap(titleIcon(iconPath));
    image->setStyleSheet(titleIconSheet());
    setObjectName(QStringLiteral("subtitleLabel"));
    setAttribute(Qt::WA_StyledBackground);
    relayOutOnFontChange(*this, *label, [this] { layOut(); });
}

void IconLabel::setIcon(const QString& path)
{
    image->setPixmap(titleIcon(path));
}

int IconLabel::getPx(int n) const
{
    return settingsPx(*this, n);
}

void IconLabel::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void IconLabel::fitTitleFont(int width)
{
    // A title that is one word longer than a narrow row gets a smaller
    // font rather than being cut.
    QFont font = label->font();
    int points = 13;
    for (; points > 7; --points) {
        font.setPointSize(points);
        if (longestUnbreakable(QFontMetrics(font, label), label->text()) <= width)
            break;
    }
    const QString sheet = titleTextSheet(points);
    if (label->styleSheet() != sheet)
        label->setStyleSheet(sheet);
}

void IconLabel::layOut()
{
    const int w = width();
    image->move(getPx(22), getPx(25));
    image->setFixedSize(getPx(30), getPx(30));
    const int textWidth = qMax(0, w - getPx(70));
    label->ensurePolished();
    fitTitleFont(textWidth);
    // A label measures at no less than its minimum width: the width first.
    label->setFixedWidth(textWidth);
    const int textHeight = qMax(getPx(30), label->heightForWidth(textWidth));
    label->move(getPx(60), getPx(25));
    label->setFixedSize(textWidth, textHeight);
    setFixedHeight(getPx(70) + textHeight - getPx(30));
}

}  // namespace tarnwick
