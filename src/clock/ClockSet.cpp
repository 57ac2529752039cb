// SPDX-License-Identifier: MIT
#include "clock/ClockSet.h"

#include "app/App.h"
#include "app/Diagnostics.h"
#include "app/KillableThread.h"
#include "clock/TimeText.h"
#include "clock/Visibility.h"

namespace tarnwick {

void resetRestartCount(App& app)
{
    for (;;) {
        KillableThread::sleep(0.3);
        int count = app.restartCount.load();
        // Take one off only if no load raised the counter in between.
        while (count > 0 && !app.restartCount.compare_exchange_weak(count, count - 1)) {
        }
        if (count > 0)
            diag(QStringLiteral("Restart loop: %1").arg(count));
    }
}

std::unique_ptr<KillableThread> makeTimeTextWorker(App& app)
{
    return std::make_unique<KillableThread>([&app] { timeStrThread(app); }, true);
}

std::unique_ptr<KillableThread> makeRdpWorker(App& app)
{
    return std::make_unique<KillableThread>([&app] { checkRDP(app); }, true);
}

}  // namespace tarnwick
