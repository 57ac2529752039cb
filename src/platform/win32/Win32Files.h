// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace tarnwick::win32 {

// Open for reading, shared for reading only: while the handle is open,
// Windows refuses every open for writing, renaming or deleting the file,
// but starting it still works.
std::unique_ptr<HeldFile> holdFile(const std::string& path);

}  // namespace tarnwick::win32
