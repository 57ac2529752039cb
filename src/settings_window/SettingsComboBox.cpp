// SPDX-License-Identifier: MIT
#include "settings_window/SettingsComboBox.h"

#include "core/Diagnostics.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QStyledItemDelegate>

namespace tarnwick {

SettingsComboBox::SettingsComboBox(const QString& text, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    combobox = new QComboBox(this);
    combobox->setObjectName(QStringLiteral("stCmbbx"));
    // The default delegate paints list items itself and ignores the style
    // sheet's item rules; the styled one honours them.
    combobox->setItemDelegate(new QStyledItemDelegate(combobox));
    setObjectName(QStringLiteral("stBtn"));
    restartButton = new QPushButton(QStringLiteral("Restart Tarnwick"), this);
    restartButton->hide();
    restartButton->setObjectName(QStringLiteral("AccentButton"));
    label = new QLabel(text, this);
    label->setStyleSheet(rowTextSheet());
    combobox->setStyleSheet(rowControlSheet());
    restartButton->setStyleSheet(rowControlSheet());
    label->setObjectName(QStringLiteral("StLbl"));
}

void SettingsComboBox::setItems(const QStringList& items, int index)
{
    combobox->addItems(items);
    if (index >= 0 && index < combobox->count()) {
        combobox->setCurrentIndex(index);
    } else {
        diag(QStringLiteral("Cannot select item %1 of %2; the first one is selected").arg(index).arg(items.size()));
        combobox->setCurrentIndex(0);
    }
    connect(combobox, &QComboBox::currentTextChanged, this, &SettingsComboBox::textChanged);
}

void SettingsComboBox::showRestartButton()
{
    restartButton->show();
}

int SettingsComboBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsComboBox::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    label->move(getPx(60), getPx(10));
    label->setFixedSize(qMax(0, w - getPx(380)), getPx(30));
    restartButton->move(w - getPx(330), getPx(10));
    restartButton->setFixedSize(getPx(150), getPx(30));
    combobox->move(w - getPx(170), getPx(10));
    combobox->setFixedSize(getPx(150), getPx(30));
    setFixedHeight(getPx(50));
    QWidget::resizeEvent(event);
}

}  // namespace tarnwick
