// SPDX-License-Identifier: MIT
#pragma once

#include "update/UpdateEndpoints.h"

#include <QString>

namespace tarnwick {

class InfoSignal;
class Platform;
class Settings;

// What an update check reads and where it tells what it found.
struct UpdateCheckUses {
    const Settings& settings;  // its flags, read at every check
    Platform& platform;        // the host's name, the digest, the installer's start
    QString downloadFolder;    // where the installer is saved: the run's temporary folder
    InfoSignal* notices;       // an update to offer (may be null)
    InfoSignal* warnings;      // a host that is not verified, a failed installer (may be null)
};

// One complete check. `force` comes from the settings window's install row:
// it runs even when periodic checks are off, installs even when automatic
// installation is off, and always starts the installer with "/silent".
// Every outcome is a line on standard output, a notice for the GUI thread
// (`notices`, `warnings`) or a started installer; nothing is thrown.
void updateIfPossible(const UpdateCheckUses& uses, bool force = false);
void updateIfPossible(const UpdateCheckUses& uses, bool force, const UpdateEndpoints& endpoints);

}  // namespace tarnwick
