// SPDX-License-Identifier: MIT
#pragma once

namespace tarnwick {

class App;

// Body of the remote-desktop worker: every 10 s notes whether a process
// named exactly "mstsc.exe" runs. Never returns.
void checkRDP(App& app);

}  // namespace tarnwick
