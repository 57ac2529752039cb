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

// Removes the "replaced" folder beside an installed program: the files the
// installer moved aside because the copy it replaced was running (Windows
// lets a running program's files be renamed, not deleted). The installer
// removes them itself once that copy has ended, but waits only so long;
// the next start finishes the job. An installed program's folder is known
// by the installer's list of the files it installed (files.lst), so that a
// folder of that name beside, say, an unpacked zip is left alone. Returns
// whether a folder was there and is gone now.
bool removeReplacedFiles(const QString& programFolder);

}  // namespace tarnwick
