// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace tarnwick {

class Clock;

// What a screen reader is told about a clock window: a window named by the
// time it shows (Qt would offer an unnamed filler).
class AccessibleClock : public QAccessibleWidget {
public:
    explicit AccessibleClock(Clock* clock);

    QString text(QAccessible::Text t) const override;

    // For QAccessible::installFactory.
    static QAccessibleInterface* factory(const QString& className, QObject* object);
};

}  // namespace tarnwick
