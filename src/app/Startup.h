// SPDX-License-Identifier: MIT
#pragma once

namespace tarnwick {

class Platform;

// The whole life of the program: start-up in its fixed order, the event
// loop, the orderly end. Returns only in the sense that it ends the process
// with the exit code (0, or 1 from the restart-loop guard).
[[noreturn]] void runTarnwick(Platform& platform, int argc, char** argv);

}  // namespace tarnwick
