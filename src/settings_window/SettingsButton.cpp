// SPDX-License-Identifier: MIT
#include "settings_window/SettingsButton.h"

#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

namespace tarnwick {

SettingsButton::SettingsButton(const QString& text, const QString& btntext, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    // The blank keeps the text off the icon, which right-to-left puts at
    // the button's right end.
    button = new QPushButton(btntext + QLatin1Char(' '), this);
    button->setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("stBtn"));
    label = new QLabel(text, this);
    label->setStyleSheet(rowTextSheet());
    button->setStyleSheet(rowControlSheet());
    label->setObjectName(QStringLiteral("StLbl"));
    connect(button, &QPushButton::clicked, this, &SettingsButton::clicked);
}

void SettingsButton::setIcon(const QIcon& icon)
{
    button->setIcon(icon);
}

int SettingsButton::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsButton::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    label->move(getPx(60), getPx(10));
    label->setFixedSize(qMax(0, w - getPx(230)), getPx(30));
    button->move(w - getPx(170), getPx(10));
    button->setFixedSize(getPx(150), getPx(30));
    setFixedHeight(getPx(50));
    QWidget::resizeEvent(event);
}

}  // namespace tarnwick
