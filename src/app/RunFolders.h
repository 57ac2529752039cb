// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

// The name pattern of a run's private folder in the system's temporary
// folder (QTemporaryDir fills in the X's).
inline QString runFolderTemplate()
{
    return QStringLiteral("tarnwick-XXXXXX");
}

// Removes the private folders of other runs from `tempRoot`, keeping
// `ownFolder`. A run removes its folder when it ends, but a folder can
// outlive its run: after a self-update the installer still runs from the
// old copy's folder when that copy ends, and Windows keeps a running
// program's file. The copy that starts last is the one that stays, so the
// folders of the others are of no further use. Whatever cannot be removed
// now (a file still in use) is tried again at the next start. Returns how
// many folders were removed completely.
int removeOtherRunFolders(const QString& tempRoot, const QString& ownFolder);

}  // namespace tarnwick
