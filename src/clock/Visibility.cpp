// SPDX-License-Identifier: MIT
#include "clock/Visibility.h"

#include "app/App.h"
#include "app/Diagnostics.h"
#include "app/KillableThread.h"
#include "platform/Platform.h"

namespace tarnwick {

void checkRDP(App& app)
{
    diag(QStringLiteral("start RDP thread"));
    for (;;) {
        KillableThread::stopPoint();
        bool found = false;
        app.platform().visitProcessNames([&found](const std::string& name) {
            if (KillableThread::stopRequested())
                return Visit::Stop;
            found = name == "mstsc.exe";
            return found ? Visit::Stop : Visit::Continue;
        });
        KillableThread::stopPoint();
        app.isRDPRunning.store(found);
        KillableThread::sleep(10);
    }
}

}  // namespace tarnwick
