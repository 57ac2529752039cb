// SPDX-License-Identifier: MIT
#include "update/UpdateEndpoints.h"

// The build supplies these (CMake cache values of the same names).
#ifndef TARNWICK_UPDATE_HOST
#error "TARNWICK_UPDATE_HOST must come from the build"
#endif

namespace tarnwick {

UpdateEndpoints UpdateEndpoints::fromBuild()
{
    UpdateEndpoints e;
    e.host = QStringLiteral(TARNWICK_UPDATE_HOST);
    e.expectedCanonicalName = QStringLiteral(TARNWICK_UPDATE_CANONICAL_NAME);
    // A build for the update-cycle test names a port; the real host uses 443.
    const QString port = QStringLiteral(TARNWICK_UPDATE_PORT);
    e.manifestUrl = QStringLiteral("https://%1%2/versions/tarnwick.ver")
                        .arg(e.host, port.isEmpty() ? QString() : QLatin1Char(':') + port);
    e.installerUrl = QStringLiteral(TARNWICK_UPDATE_INSTALLER_URL);
    e.releasePage = QStringLiteral(TARNWICK_UPDATE_RELEASE_PAGE);
    e.publicKey = QByteArrayLiteral(TARNWICK_UPDATE_PUBLIC_KEY);
    e.runsInstaller = TARNWICK_UPDATE_RUNS_INSTALLER;
    return e;
}

}  // namespace tarnwick
