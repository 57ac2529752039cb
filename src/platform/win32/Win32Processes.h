// SPDX-License-Identifier: MIT
#pragma once

// Processes: the executable name of one process, and the names of all
// running processes from a Toolhelp snapshot.

#include "platform/Platform.h"

namespace tarnwick::win32 {

std::string processName(std::uint32_t pid);
void visitProcessNames(const std::function<Visit(const std::string&)>& visitor);

}  // namespace tarnwick::win32
