// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace tarnwick {

// A row with a text, a drop-down list at its right and, left of the list, an
// accent-coloured restart button that stays hidden until asked for.
class SettingsComboBox : public QWidget {
    Q_OBJECT
public:
    explicit SettingsComboBox(const QString& text = QString(), QWidget* parent = nullptr);

    // Fills the list and selects `index` (the first item when that fails);
    // only later changes are passed on as textChanged. Called once.
    void setItems(const QStringList& items, int index);
    // The restart button's text, in the language in use.
    void setRestartText(const QString& text);
    void showRestartButton();
    int getPx(int n) const;

    QComboBox* combobox;
    QPushButton* restartButton;
    QLabel* label;

signals:
    void textChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width at which the longest entry shows whole.
    int listWidth() const;
    void layOut();
};

}  // namespace tarnwick
