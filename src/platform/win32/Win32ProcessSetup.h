// SPDX-License-Identifier: MIT
#pragma once

// What the process settles about itself before anything else runs, and the
// version of Windows it runs on.

#include <cstdint>
#include <optional>

namespace tarnwick::win32 {

// Libraries load from the program's folder and System32 only.
void restrictLibrarySearch();
// The build number Windows reports for itself, whatever the program's
// manifest says it supports; nothing when it cannot be asked.
std::optional<std::uint32_t> windowsBuild();

}  // namespace tarnwick::win32
