// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace tarnwick {

// Carries a title and a message from a worker into the GUI thread.
class InfoSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void infoSignal(const QString& title, const QString& message);
};

}  // namespace tarnwick
