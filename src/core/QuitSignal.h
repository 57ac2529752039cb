// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace tarnwick {

// Asks the GUI thread to end the program in order (a newer copy has taken
// over).
class QuitSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void quitRequested();
};

}  // namespace tarnwick
