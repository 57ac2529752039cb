// SPDX-License-Identifier: MIT
#include "settings_window/SettingsButton.h"

#include "settings_window/AccessibleNames.h"
#include "settings_window/RowLayout.h"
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
    label->setWordWrap(true);  // a long text takes more lines, never gets cut
    label->setStyleSheet(rowTextSheet());
    button->setStyleSheet(rowControlSheet());
    label->setObjectName(QStringLiteral("StLbl"));
    nameByRow(*label, *button, btntext);
    connect(button, &QPushButton::clicked, this, &SettingsButton::clicked);
    for (QWidget* child : {static_cast<QWidget*>(label), static_cast<QWidget*>(button)})
        relayOutOnFontChange(*this, *child, [this] { layOut(); });
}

void SettingsButton::setIcon(const QIcon& icon)
{
    button->setIcon(icon);
    layOut();  // the icon takes room beside the text
}

int SettingsButton::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsButton::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void SettingsButton::layOut()
{
    setFixedHeight(placeTextAndControls(*this, *label, {{button, buttonWidthFor(*this, *button)}}, 230));
}

}  // namespace tarnwick
