// SPDX-License-Identifier: MIT
#pragma once

#include "update/UpdateEndpoints.h"

namespace tarnwick {

class SharedState;

// One complete check. `force` comes from the settings window's install row:
// it runs even when periodic checks are off, installs even when automatic
// installation is off, and always starts the installer with "/silent".
// Every outcome is a line on standard output, a notice for the GUI thread
// (updateNoticeSignal, updateWarningSignal) or a started installer; nothing is thrown.
void updateIfPossible(SharedState& app, bool force = false);
void updateIfPossible(SharedState& app, bool force, const UpdateEndpoints& endpoints);

}  // namespace tarnwick
