// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace tarnwick::x11 {

// What the Windows shell does for the program, done the Linux desktop's
// way. Nothing goes through a command shell, so no part of a target or an
// argument can ever be read as a command.
class ShellLauncher {
public:
    // An executable file is started (that is how the program relaunches
    // itself); web addresses and other files go to the desktop's default
    // opener, xdg-open. The Windows settings pages ("ms-settings:...",
    // control panel applets "*.cpl") have nothing to stand for them here:
    // one line on standard output says so and nothing opens. Throws
    // PlatformError when the target cannot be handed over.
    static void open(const std::string& target);

    // `program` with exactly `argument`, detached from this process.
    static bool startDetached(const std::string& program, const std::string& argument);

    // `program` with exactly `argument` as a child whose end can be awaited
    // (posix_spawn); the wait watches the child and a wake-up at once
    // (pidfd and eventfd with poll), so it needs no polling. Null when it
    // could not start.
    static std::unique_ptr<StartedProgram> start(const std::string& program, const std::string& argument);
};

}  // namespace tarnwick::x11
