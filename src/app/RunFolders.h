// SPDX-License-Identifier: MIT
#pragma once

#include "platform/PrivateFolders.h"

#include <QString>

#include <memory>

namespace tarnwick {

// The name pattern of a run's private folder in the system's temporary
// folder (QTemporaryDir fills in the X's).
inline QString runFolderTemplate()
{
    return QStringLiteral("tarnwick-XXXXXX");
}

// This run's private folder in the system's temporary folder: made at
// start, held for as long as the run lasts (so that the clean-up of another
// start leaves it alone, and takes it once this run has ended, also by a
// crash), removed at the end.
class RunFolder {
public:
    explicit RunFolder(const QString& tempRoot);
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool isValid() const { return hold_ != nullptr; }
    QString path() const { return path_; }
    QString errorString() const { return error_; }
    // Lets go of the folder and removes it with its content, as far as the
    // system allows.
    void remove();

private:
    QString root_;
    QString path_;
    QString error_;
    std::unique_ptr<FolderHold> hold_;
};

// Removes the private folders of other runs from `tempRoot`, keeping
// `ownFolder`. A run removes its folder when it ends, but a folder can
// outlive its run: a crash, or a self-update whose installer still runs
// from the old copy's folder when that copy ends (Windows keeps a running
// program's file). Only folders of this user that no running copy holds
// are taken, and no link inside them is ever followed. Whatever cannot be
// removed now (a file still in use) is tried again at the next start.
// Returns how many folders were removed completely.
int removeOtherRunFolders(const QString& tempRoot, const QString& ownFolder);

// Removes from the "replaced" folder beside an installed program the files
// the installer moved aside because the copy it replaced was running
// (Windows lets a running program's files be renamed, not deleted). The
// installer removes them itself once that copy has ended, but waits only
// so long; the next start finishes the job. Only what a setup run's journal
// (replaced\<n>.lst, beside its folder replaced\<n>) names is removed, and
// then the folders that leaves empty: anything else in there stays. An
// installed program's folder is known by the installer's list of the files
// it installed (files.lst), so that a folder of that name beside, say, an
// unpacked zip is left alone; links are removed, never followed. Returns
// whether the "replaced" folder was there and is gone now.
bool removeReplacedFiles(const QString& programFolder);

}  // namespace tarnwick
