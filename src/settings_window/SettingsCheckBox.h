// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>
#include <QWidget>

namespace tarnwick {

// A row that is one check box; the box's own text is the row's text.
class SettingsCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const;
    int getPx(int n) const;

    QCheckBox* checkbox;

signals:
    // True when the box became checked.
    void stateChanged(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
};

}  // namespace tarnwick
