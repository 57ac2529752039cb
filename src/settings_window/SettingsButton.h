// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tarnwick {

// A row with a text and a push button at its right.
class SettingsButton : public QWidget {
    Q_OBJECT
public:
    explicit SettingsButton(const QString& text = QString(), const QString& btntext = QString(),
                            QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    int getPx(int n) const;

    QPushButton* button;
    QLabel* label;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
};

}  // namespace tarnwick
