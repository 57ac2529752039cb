// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace tarnwick {

class App;
class KillableThread;

// Body of the decay worker of the restart-loop guard: every 0.3 s takes one
// off the counter that each clock load raises. Never returns.
void resetRestartCount(App& app);

// The workers that every rebuild replaces, created but not started.
std::unique_ptr<KillableThread> makeTimeTextWorker(App& app);
std::unique_ptr<KillableThread> makeRdpWorker(App& app);

}  // namespace tarnwick
