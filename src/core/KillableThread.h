// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace tarnwick {

// A worker thread that can be asked to stop. The request is honoured at the
// worker's next stop point: right after every sleep and before every write
// of a shared value, emission or system call (`stopPoint`). A system call
// under way is never cut short. A stopped worker ends silently.
class KillableThread {
public:
    using Target = std::function<void()>;

    explicit KillableThread(Target target, bool daemon = false);
    ~KillableThread();
    KillableThread(const KillableThread&) = delete;
    KillableThread& operator=(const KillableThread&) = delete;

    // Starts the worker; each worker object starts at most once.
    void start();
    // Sets the stop request and returns at once; never waits.
    void kill();
    bool shouldBeRuning() const;
    bool isDaemon() const { return daemon_; }
    bool isStarted() const { return started_; }
    // True once a started worker's thread has left its target.
    bool hasEnded() const;
    // Waits for the worker to end (orderly end of a non-daemon; tests).
    void join();
    // The orderly end's wait for a non-daemon: until it has ended, or until
    // it sits in a wait that its stop request ends (`WakeOnStop`); such a
    // wait is then stopped, and the worker's end waited for.
    void joinOrEndItsWait();

    // Inside a worker, around a wait of the system that cannot look at the
    // stop request (the wait for a started program): while this lives, the
    // stop request calls `wake` (in the thread that asks), which must end
    // the wait at once; when a stop was already asked for, it is called
    // here. `wake` must be callable from any thread.
    class WakeOnStop {
    public:
        explicit WakeOnStop(std::function<void()> wake);
        ~WakeOnStop();
        WakeOnStop(const WakeOnStop&) = delete;
        WakeOnStop& operator=(const WakeOnStop&) = delete;

    private:
        std::function<void()> wake_;
    };

    // Inside a worker: ends the worker here when it was asked to stop.
    // Outside any worker (the GUI thread) it does nothing.
    static void stopPoint();
    // Inside a worker: whether a stop was requested (for code that must not
    // throw, such as a callback of the system).
    static bool stopRequested();
    // Sleeps, then looks at the stop request.
    static void sleep(double seconds);

private:
    struct State;
    // The state of the worker that runs in this thread; null elsewhere.
    static thread_local State* current_;
    std::shared_ptr<State> state_;
    std::thread thread_;
    bool daemon_;
    bool started_ = false;
};

}  // namespace tarnwick
