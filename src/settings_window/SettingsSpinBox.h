// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

namespace tarnwick {

// A row with a text and a box for a whole number at its right, typed or
// stepped with the arrow keys, Page Up and Down, the wheel or the box's
// buttons.
class SettingsSpinBox : public QWidget {
    Q_OBJECT
public:
    // Shows `value`; nothing is passed on until the user changes it.
    SettingsSpinBox(const QString& text, int value, int maximum, QWidget* parent = nullptr);

    int getPx(int n) const;

    QSpinBox* spinBox;
    QLabel* label;

signals:
    // The number the user settled on: at once when they press Enter or
    // leave the box, else once the steps have rested for a moment, so that
    // holding an arrow key down passes on one number, not every one on the
    // way (each may rebuild the clocks).
    void valueChosen(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void passOn();
    void layOut();

    int lastPassedOn_;
    QTimer settle_;
};

}  // namespace tarnwick
