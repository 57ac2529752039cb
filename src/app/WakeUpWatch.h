// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>

namespace tarnwick {

// After the computer wakes up from sleep, relaunches the program (without
// instance supervision it rebuilds the clocks instead, as a new copy would
// never end this one). The system's own notice (`resumed`) comes first;
// where it does not come, a look at the clocks (`look`, whenever a timer of
// the program fires or the wall clock was set) finds the wall clock ahead of
// the steady clock, which stands still while the computer sleeps. A wall
// clock set forward by more than a few seconds counts as a wake-up too; one
// set back does not. Runs on the GUI thread.
class WakeUpWatch : public QObject {
public:
    // `wallSeconds` is the wall clock in seconds since 1970; a wake-up
    // calls `relaunchProgram` (which may throw) while `instancesSupervised`
    // holds, else `rebuildClocks`.
    WakeUpWatch(std::function<double()> wallSeconds, const std::atomic<bool>& instancesSupervised,
                std::function<void()> relaunchProgram, std::function<void()> rebuildClocks);

    // The system says it woke up.
    void resumed();
    // Compares how far the wall clock and the steady clock went since the
    // last look.
    void look();

    // More than this beyond the steady clock is a wake-up.
    static constexpr double wokeUpAfterSeconds = 3;
    // The steady clock in seconds; tests put their own here.
    std::function<double()> steadySeconds = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };

private:
    void wokeUp();
    void mark();

    std::function<double()> wallSeconds_;
    const std::atomic<bool>& instancesSupervised_;
    std::function<void()> relaunchProgram_;
    std::function<void()> rebuildClocks_;
    bool marked_ = false;
    double wallMark_ = 0, steadyMark_ = 0;
    // When the last wake-up was handled (steady clock): the system's notice
    // and the clocks' look may both report the same one.
    double handledAt_ = 0;
    bool handled_ = false;
};

}  // namespace tarnwick
