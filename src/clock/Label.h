// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tarnwick {

// The text of a clock window. A click with any button but the right one
// emits `clicked` (the window answers with Win+N).
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& text, QWidget* parent);

    // The hover highlight's full strength; the window's theme sets it.
    double bgopacity = 0.1;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tarnwick
