// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace tarnwick::test {

// Counts a signal's emissions as the GUI thread receives them. A worker's
// emission arrives queued, as in the program; QSignalSpy would instead record
// in the emitting thread while the test reads it in another.
class GuiCounter : public QObject {
public:
    template <typename Sender, typename Signal> GuiCounter(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this] { ++count_; });
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace tarnwick::test
