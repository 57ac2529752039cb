// SPDX-License-Identifier: MIT
#include "core/Version.h"

#ifndef TARNWICK_VERSION
#error "TARNWICK_VERSION must come from the build"
#endif

namespace tarnwick {

// Returns the build's version macros as text and number; compilation stops if TARNWICK_VERSION is
// undefined.
QString programVersion()
{
    return QStringLiteral(TARNWICK_VERSION);
}

double programVersionNumber()
{
    return TARNWICK_VERSION_NUMBER;
}

}  // namespace tarnwick
