// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

// The version this build reports, as text ("2.4") and as the number that an
// update manifest's version is compared with. The build sets it for
// Version.cpp alone, so builds that differ only in version share every
// other object file.
QString programVersion();
double programVersionNumber();

}  // namespace tarnwick
