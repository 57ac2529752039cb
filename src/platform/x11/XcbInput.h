// SPDX-License-Identifier: MIT
#pragma once

// The pointer and synthetic key presses on an X desktop.

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

namespace tarnwick::x11 {

// Where the pointer is, in root (whole desktop) pixels. Throws
// PlatformError when the server does not answer.
Point xcbPointerPosition(XcbConnection& x);

// Super_L down, n down, n up, Super_L up through the XTEST extension, the
// way a keyboard would deliver them, after releasing every Ctrl, Shift and
// Alt key that is down; returns once the server has taken them all. Throws
// PlatformError when XTEST is missing or a key is not on the keyboard map.
void xcbSendSuperN(XcbConnection& x);

}  // namespace tarnwick::x11
