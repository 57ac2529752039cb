// SPDX-License-Identifier: MIT
#pragma once

#include "core/KillableThread.h"
#include "update/UpdateChecker.h"
#include "update/UpdateEndpoints.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace tarnwick {

// The periodic update check: one at once, then one two hours after each
// check has ended. A check runs in a worker of its own (it waits on the
// network) that ends with it; between checks only a timer waits, on the
// GUI thread.
class UpdateSchedule : public QObject {
    Q_OBJECT
public:
    explicit UpdateSchedule(UpdateCheckUses uses, UpdateEndpoints endpoints = UpdateEndpoints::fromBuild());
    // Stops a check under way and waits for its end (tests; the program
    // itself ends without tearing this down).
    ~UpdateSchedule() override;

    // The first check, at once.
    void start();
    // Whether a check is under way.
    bool isChecking() const { return worker_ && !worker_->hasEnded(); }
    // Armed when a check ends, for the next one.
    const QTimer& nextCheck() const { return nextCheck_; }

    static constexpr std::chrono::seconds pause{7200};

signals:
    // From the check's worker as it ends; arms the timer in the GUI thread.
    void checkEnded();

private:
    void check();

    const UpdateCheckUses uses_;
    const UpdateEndpoints endpoints_;
    QTimer nextCheck_;
    std::unique_ptr<KillableThread> worker_;
};

}  // namespace tarnwick
