// SPDX-License-Identifier: MIT
#include "update/UpdateSchedule.h"

#include "update/UpdateChecker.h"

namespace tarnwick {

UpdateSchedule::UpdateSchedule(UpdateCheckUses uses, UpdateEndpoints endpoints)
    : uses_(std::move(uses)), endpoints_(std::move(endpoints))
{
    // Single shot, so a check that outlasts the pause cannot meet a second one.
    nextCheck_.setSingleShot(true);
    nextCheck_.setInterval(pause);
    nextCheck_.setTimerType(Qt::VeryCoarseTimer);
    connect(&nextCheck_, &QTimer::timeout, this, &UpdateSchedule::check);
    // The signal comes from the worker, but a QTimer must be started in its own thread; the
    // automatic connection queues the call there.
    connect(this, &UpdateSchedule::checkEnded, &nextCheck_, qOverload<>(&QTimer::start));
}

UpdateSchedule::~UpdateSchedule()
{
    // The worker uses this object's members, so it must have ended before they are destroyed.
    if (worker_) {
        worker_->kill();
        worker_->join();
    }
}

void UpdateSchedule::start()
{
    check();
}

void UpdateSchedule::check()
{
    // The worker before has ended: the timer is armed only at its end.
    if (worker_)
        worker_->join();
    worker_ = std::make_unique<KillableThread>(
        [this] {
            updateIfPossible(uses_, false, endpoints_);
            KillableThread::stopPoint();
            emit checkEnded();
        },
        true);
    worker_->start();
}

}  // namespace tarnwick
