// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarnwick::win32 {

// The canonical name of `host` as a lookup of its IPv4 addresses reports it;
// empty when the resolver gives none. Throws PlatformError when the lookup
// fails.
std::string canonicalHostName(const std::string& host);

}  // namespace tarnwick::win32
