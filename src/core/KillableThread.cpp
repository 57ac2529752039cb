// SPDX-License-Identifier: MIT
#include "core/KillableThread.h"

#include "core/Diagnostics.h"

#include <chrono>
#include <exception>

namespace tarnwick {

namespace {

// Thrown at a stop point to unwind the worker's target; never escapes it.
struct WorkerStopped {};

thread_local const std::atomic<bool>* currentStopFlag = nullptr;

}  // namespace

struct KillableThread::State {
    Target target;
    std::atomic<bool> running{true};
    std::atomic<bool> ended{false};
};

KillableThread::KillableThread(Target target, bool daemon) : state_(std::make_shared<State>()), daemon_(daemon)
{
    state_->target = std::move(target);
}

KillableThread::~KillableThread()
{
    if (!thread_.joinable())
        return;
    // A daemon is abandoned wherever it is; it owns its state, so it never
    // touches this object again.
    if (daemon_)
        thread_.detach();
    else
        thread_.join();
}

void KillableThread::start()
{
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([state = state_] {
        currentStopFlag = &state->running;
        try {
            if (state->running.load())
                state->target();
        } catch (const WorkerStopped&) {
            // asked to stop: end silently
        } catch (const std::exception& e) {
            if (state->running.load())
                diag(QStringLiteral("Worker ended by an uncaught failure: %1").arg(QString::fromUtf8(e.what())));
        }
        // Release what the target captured here, in the worker's own thread.
        state->target = nullptr;
        currentStopFlag = nullptr;
        state->ended.store(true);
    });
}

void KillableThread::kill()
{
    state_->running.store(false);
}

bool KillableThread::shouldBeRuning() const
{
    return state_->running.load();
}

bool KillableThread::hasEnded() const
{
    return state_->ended.load();
}

void KillableThread::join()
{
    if (thread_.joinable())
        thread_.join();
}

void KillableThread::stopPoint()
{
    if (currentStopFlag && !currentStopFlag->load())
        throw WorkerStopped{};
}

bool KillableThread::stopRequested()
{
    return currentStopFlag && !currentStopFlag->load();
}

void KillableThread::sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stopPoint();
}

}  // namespace tarnwick
