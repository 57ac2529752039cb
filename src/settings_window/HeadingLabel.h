// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tarnwick {

// A label that screen readers announce as a heading (the window's title and
// the section titles), so that their users can jump from section to section.
class HeadingLabel : public QLabel {
    Q_OBJECT
public:
    explicit HeadingLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tarnwick
