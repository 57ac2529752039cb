// SPDX-License-Identifier: MIT
#include "update/CanonicalNameLookup.h"

#include "platform/Platform.h"
#include "update/UpdateError.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tarnwick {

namespace {

// Shared by the waiting check and the helper thread; whichever lets go last
// frees it.
struct Outcome {
    // Guards the three result fields below, which the helper writes and the waiting caller reads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool failed = false;
    std::string text;  // the name, or the failure's description
};

}  // namespace

QString lookupCanonicalName(Platform& platform, const QString& host, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<Outcome>();
    // The host is converted to a string of the thread's own before the thread starts, because the
    // caller's reference may be gone once the wait has timed out.
    std::thread([outcome, &platform, name = host.toUtf8().toStdString()] {
        // The result is gathered in locals and the mutex taken only afterwards. Held during the
        // lookup, it would keep the caller from waking when the limit runs out.
        bool failed = false;
        std::string text;
        // An exception leaving a thread's function ends the process, so each one is turned into a
        // failure text here.
        try {
            text = platform.canonicalHostName(name);
        } catch (const std::exception& e) {
            failed = true;
            text = e.what();
        } catch (...) {
            failed = true;
            text = "the name lookup failed";
        }
        const std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->finished = true;
        outcome->failed = failed;
        outcome->text = std::move(text);
        outcome->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(outcome->mutex);
    // The predicate covers a lookup that finished before the wait began as well as spurious
    // wake-ups.
    if (!outcome->done.wait_for(lock, limit, [&] { return outcome->finished; }))
        throw UpdateError(QStringLiteral("DNS lookup timed out after %1 s: %2")
                              .arg(static_cast<double>(limit.count()) / 1000.0)
                              .arg(host));
    if (outcome->failed)
        throw UpdateError(QString::fromUtf8(outcome->text.c_str()));
    return QString::fromUtf8(outcome->text.c_str());
}

}  // namespace tarnwick
