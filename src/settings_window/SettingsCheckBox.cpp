// SPDX-License-Identifier: MIT
#include "settings_window/SettingsCheckBox.h"

#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

namespace tarnwick {

SettingsCheckBox::SettingsCheckBox(const QString& text, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("stChkBg"));
    checkbox = new QCheckBox(text, this);
    checkbox->setStyleSheet(rowTextSheet());
    checkbox->setObjectName(QStringLiteral("stChk"));
    connect(checkbox, &QCheckBox::stateChanged, this, [this](int state) { emit stateChanged(state == Qt::Checked); });
}

void SettingsCheckBox::setChecked(bool checked)
{
    checkbox->setChecked(checked);
}

bool SettingsCheckBox::isChecked() const
{
    return checkbox->isChecked();
}

int SettingsCheckBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsCheckBox::resizeEvent(QResizeEvent* event)
{
    checkbox->move(getPx(60), getPx(10));
    checkbox->setFixedSize(qMax(0, width() - getPx(70)), getPx(30));
    setFixedHeight(getPx(50));
    QWidget::resizeEvent(event);
}

}  // namespace tarnwick
