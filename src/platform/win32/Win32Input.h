// SPDX-License-Identifier: MIT
#pragma once

// The cursor, synthetic keys and the placement of our own windows.

#include "platform/Platform.h"

namespace tarnwick::win32 {

Point cursorPos();
void sendWinN();
void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height);

}  // namespace tarnwick::win32
