// SPDX-License-Identifier: MIT
#include "settings_window/HeadingLabel.h"

#include "settings_window/AccessibleNames.h"

#include <QAccessibleWidget>

namespace tarnwick {

namespace {

// Qt gives a label the role of plain text and has no setter for the role,
// so headings get an accessible interface of their own.
class AccessibleHeading : public QAccessibleWidget {
public:
    explicit AccessibleHeading(HeadingLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return plainText(static_cast<const QLabel*>(widget())->text());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* headingFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(HeadingLabel::staticMetaObject.className()))
        return new AccessibleHeading(static_cast<HeadingLabel*>(object));
    return nullptr;
}

}  // namespace

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Installing the same factory again does nothing.
    QAccessible::installFactory(headingFactory);
    // While the QLabel part was built, a running screen reader may already
    // have been handed Qt's plain-text interface; it goes, and the next
    // question finds the heading.
    QAccessibleInterface* built = QAccessible::queryAccessibleInterface(this);
    if (built && built->role() != QAccessible::Heading)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(built));
}

}  // namespace tarnwick
