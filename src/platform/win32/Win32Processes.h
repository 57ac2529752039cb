// SPDX-License-Identifier: MIT
#pragma once

// Processes: the name of one process as WMI reports it, and the names of
// all running processes from a Toolhelp snapshot.

#include "platform/Platform.h"

namespace tarnwick::win32 {

std::vector<std::string> processNamesById(std::uint32_t pid);
void visitProcessNames(const std::function<Visit(const std::string&)>& visitor);

}  // namespace tarnwick::win32
