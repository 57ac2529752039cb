// SPDX-License-Identifier: MIT
#include "core/KillableThread.h"

#include "core/Diagnostics.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace tarnwick {

namespace {

// Thrown at a stop point to unwind the worker's target; never escapes it.
struct WorkerStopped {};

}  // namespace

// Held through a shared_ptr by both the KillableThread and its running thread, so it outlives
// whichever goes first.
struct KillableThread::State {
    Target target;
    std::atomic<bool> running{true};
    std::atomic<bool> ended{false};
    // Guards `wake` and the end, for the orderly end's wait.
    std::mutex mutex;
    std::condition_variable changed;
    // Points into the WakeOnStop now alive in the worker, else null; read and changed only under
    // `mutex`.
    const std::function<void()>* wake = nullptr;
};

thread_local KillableThread::State* KillableThread::current_ = nullptr;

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
        current_ = state.get();
        try {
            // A kill() that came before the thread got here skips the target altogether.
            if (state->running.load())
                state->target();
        } catch (const WorkerStopped&) {
            // asked to stop: end silently
        } catch (const std::exception& e) {
            // A failure after a stop request is not reported.
            if (state->running.load())
                diag(QStringLiteral("Worker ended by an uncaught failure: %1").arg(QString::fromUtf8(e.what())));
        }
        // Release what the target captured here, in the worker's own thread.
        state->target = nullptr;
        current_ = nullptr;
        {
            // `ended` is atomic, yet it is set under the lock: otherwise the store and the notify
            // could fall between the waiter's check and its sleep, and joinOrEndItsWait() would
            // wait forever.
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->ended.store(true);
        }
        state->changed.notify_all();
    });
}

void KillableThread::kill()
{
    // Held during the wake call too, so ~WakeOnStop cannot destroy the function while it runs.
    // `wake` must therefore not call kill() on this worker, which would lock the mutex twice.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->running.store(false);
    if (state_->wake)
        (*state_->wake)();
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

void KillableThread::joinOrEndItsWait()
{
    if (!started_)
        return;
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->changed.wait(lock, [this] { return state_->ended.load() || state_->wake; });
    }
    // Called after the lock above is released, since kill() takes it again. If the WakeOnStop has
    // gone in between, the flag still ends the worker at its next stop point.
    kill();
    join();
}

KillableThread::WakeOnStop::WakeOnStop(std::function<void()> wake) : wake_(std::move(wake))
{
    State* state = current_;
    if (!state)
        return;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->wake = &wake_;
        // Under the same lock as kill(): either kill() finds `wake` set, or its request is seen
        // here, so none is lost.
        if (!state->running.load())
            wake_();
    }
    state->changed.notify_all();
}

KillableThread::WakeOnStop::~WakeOnStop()
{
    if (State* state = current_) {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->wake = nullptr;
    }
}

void KillableThread::stopPoint()
{
    if (current_ && !current_->running.load())
        throw WorkerStopped{};
}

bool KillableThread::stopRequested()
{
    return current_ && !current_->running.load();
}

void KillableThread::sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // The sleep itself is not cut short: a kill() one second into sleep(10) is noticed about nine
    // seconds later.
    stopPoint();
}

}  // namespace tarnwick
