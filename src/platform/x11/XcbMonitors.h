// SPDX-License-Identifier: MIT
#pragma once

// The monitors of an X desktop as RandR describes them.

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

#include <optional>

namespace tarnwick::x11 {

// The rectangle of RandR's primary output in root coordinates; nothing when
// no output is primary, the primary one is switched off, or the server has
// no RandR.
std::optional<Rect> xcbPrimaryMonitor(XcbConnection& x);

}  // namespace tarnwick::x11
