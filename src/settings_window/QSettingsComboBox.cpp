// SPDX-License-Identifier: MIT
#include "settings_window/QSettingsComboBox.h"

#include "app/Diagnostics.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QStyledItemDelegate>

namespace tarnwick {

// Builds a settings row from a text, a combo box and a restart button that stays hidden until
// showRestartButton is called. setItems fills the box, selects the starting entry and passes later
// changes on to textChanged. resizeEvent places the three children from the row's width, scaled
// through getPx.
QSettingsComboBox::QSettingsComboBox(const QString& text, QWidget* parent) : QWidget(parent)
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

void QSettingsComboBox::setItems(const QStringList& items, int index)
{
    combobox->addItems(items);
    if (index >= 0 && index < combobox->count()) {
        combobox->setCurrentIndex(index);
    } else {
        diag(QStringLiteral("Cannot select item %1 of %2; the first one is selected").arg(index).arg(items.size()));
        combobox->setCurrentIndex(0);
    }
    // Connected last, so that filling the box and selecting the start entry are not reported as
    // changes. Call setItems once per row: a second call would append its items and report each
    // change twice.
    connect(combobox, &QComboBox::currentTextChanged, this, &QSettingsComboBox::textChanged);
}

void QSettingsComboBox::showRestartButton()
{
    restartButton->show();
}

int QSettingsComboBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void QSettingsComboBox::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    label->move(getPx(60), getPx(10));
    label->setFixedSize(qMax(0, w - getPx(380)), getPx(30));
    // Counted from the right edge in design pixels: 20 margin, 150 combo box, 10 gap, 150 button.
    // The box therefore starts at 170 and the button at 330.
    restartButton->move(w - getPx(330), getPx(10));
    restartButton->setFixedSize(getPx(150), getPx(30));
    combobox->move(w - getPx(170), getPx(10));
    combobox->setFixedSize(getPx(150), getPx(30));
    // The height does not depend on the width, so the resize this may cause asks for the same
    // height again and settles.
    setFixedHeight(getPx(50));
    QWidget::resizeEvent(event);
}

} // namespace tarnwick
