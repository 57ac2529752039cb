// SPDX-License-Identifier: MIT
#include "clock/AccessibleClock.h"

#include "clock/Clock.h"
#include "clock/Label.h"

namespace tarnwick {

AccessibleClock::AccessibleClock(Clock* clock) : QAccessibleWidget(clock, QAccessible::Window) {}

QString AccessibleClock::text(QAccessible::Text t) const
{
    // Read from the label when asked, so the name is never behind the time
    // and nothing is sent to anyone at every tick.
    if (t == QAccessible::Name) {
        const Label* label = static_cast<const Clock*>(widget())->label;
        return label ? label->text().simplified() : QString();
    }
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* AccessibleClock::factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(Clock::staticMetaObject.className()))
        return new AccessibleClock(static_cast<Clock*>(object));
    return nullptr;
}

}  // namespace tarnwick
