// SPDX-License-Identifier: MIT
#include "settings_window/SettingsComboBox.h"

#include "core/Diagnostics.h"
#include "settings_window/AccessibleNames.h"
#include "settings_window/RowLayout.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>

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
    label->setWordWrap(true);  // a long text takes more lines, never gets cut
    label->setStyleSheet(rowTextSheet());
    combobox->setStyleSheet(rowControlSheet());
    restartButton->setStyleSheet(rowControlSheet());
    label->setObjectName(QStringLiteral("StLbl"));
    nameByRow(*label, *restartButton, restartButton->text());
    nameByRow(*label, *combobox);  // the list is what the row's text names
    // The restart button stands left of the list but comes into play after
    // a choice in it, so Tab reaches it after the list.
    setTabOrder(combobox, restartButton);
    for (QWidget* child :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(combobox), static_cast<QWidget*>(restartButton)})
        relayOutOnFontChange(*this, *child, [this] { layOut(); });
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

void SettingsComboBox::setRestartText(const QString& text)
{
    restartButton->setText(text);
    nameByRow(*label, *restartButton, text);
    // The list keeps its place as what the row's text names.
    label->setBuddy(combobox);
    layOut();
}

void SettingsComboBox::showRestartButton()
{
    restartButton->show();
    layOut();  // a narrow row gives it a place of its own
}

int SettingsComboBox::listWidth() const
{
    combobox->ensurePolished();
    const QFontMetrics metrics = combobox->fontMetrics();
    int longest = 0;
    for (int i = 0; i < combobox->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(combobox->itemText(i)));
    // Beside the text the box has its frame, padding and drop-down arrow;
    // the style says how much that is at the design size.
    QStyleOptionComboBox option;
    option.initFrom(combobox);
    option.rect = QRect(0, 0, getPx(150), getPx(30));
    option.subControls = QStyle::SC_All;
    const QRect field =
        combobox->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combobox);
    return longest + option.rect.width() - field.width() + getPx(4);
}

void SettingsComboBox::layOut()
{
    setFixedHeight(placeTextAndControls(
        *this, *label, {{combobox, listWidth()}, {restartButton, buttonWidthFor(*this, *restartButton)}}, 380));
}

int SettingsComboBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsComboBox::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

}  // namespace tarnwick
