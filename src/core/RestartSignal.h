// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace tarnwick {

// Carries the screen watch's "rebuild the clocks" into the GUI thread.
class RestartSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void restartSignal();
};

}  // namespace tarnwick
