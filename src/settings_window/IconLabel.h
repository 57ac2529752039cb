// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QWidget>

namespace tarnwick {

// The title of a section: a 24 x 24 icon and a large text, the top of a card.
class IconLabel : public QWidget {
    Q_OBJECT
public:
    IconLabel(const QString& text, const QString& iconPath, QWidget* parent = nullptr);

    // The picture is redrawn from the file whenever the theme changes.
    void setIcon(const QString& path);
    int getPx(int n) const;

    QLabel* label;
    QLabel* image;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitleFont(int width);
    void layOut();
};

}  // namespace tarnwick
