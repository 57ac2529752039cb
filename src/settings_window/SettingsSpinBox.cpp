// SPDX-License-Identifier: MIT
#include "settings_window/SettingsSpinBox.h"

#include "settings_window/AccessibleNames.h"
#include "settings_window/RowLayout.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

namespace tarnwick {

namespace {
constexpr int settleMs = 500;
}  // namespace

SettingsSpinBox::SettingsSpinBox(const QString& text, int value, int maximum, QWidget* parent)
    : QWidget(parent), lastPassedOn_(value)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("stBtn"));  // styled as the button rows are
    spinBox = new QSpinBox(this);
    spinBox->setObjectName(QStringLiteral("stSpin"));
    spinBox->setRange(0, maximum);
    spinBox->setValue(value);
    // Digits typed count once the user is done (Enter, or leaving the box),
    // not at each key: typing 120 must not pass on 1 and 12 first.
    spinBox->setKeyboardTracking(false);
    spinBox->setStyleSheet(rowControlSheet());
    label = new QLabel(text, this);
    label->setWordWrap(true);  // a long text takes more lines, never gets cut
    label->setStyleSheet(rowTextSheet());
    label->setObjectName(QStringLiteral("StLbl"));
    nameByRow(*label, *spinBox);

    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &SettingsSpinBox::passOn);
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { settle_.start(); });
    connect(spinBox, &QSpinBox::editingFinished, this, &SettingsSpinBox::passOn);
    for (QWidget* child : {static_cast<QWidget*>(label), static_cast<QWidget*>(spinBox)})
        relayOutOnFontChange(*this, *child, [this] { layOut(); });
}

void SettingsSpinBox::passOn()
{
    settle_.stop();
    const int value = spinBox->value();
    if (value == lastPassedOn_)
        return;
    lastPassedOn_ = value;
    emit valueChosen(value);
}

int SettingsSpinBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsSpinBox::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void SettingsSpinBox::layOut()
{
    setFixedHeight(placeTextAndControls(*this, *label, {{spinBox, spinBox->minimumSizeHint().width()}}, 230));
}

}  // namespace tarnwick
