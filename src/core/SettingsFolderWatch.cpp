// SPDX-License-Identifier: MIT
#include "core/SettingsFolderWatch.h"

#include "core/SettingTable.h"

#include <QFileInfo>

namespace tarnwick {

// Folds the watcher's two signals, one for the folder and one for single files, into changed(),
// and renews the watch on value files before passing each on.
SettingsFolderWatch::SettingsFolderWatch(const QString& folder) : folder_(folder)
{
    // (Qt warns about a path that does not exist.)
    if (QFileInfo(folder).isDir()) {
        watcher_.addPath(folder);
        watchValueFiles();
    }
    const auto tell = [this] {
        watchValueFiles();
        emit changed();
    };
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, tell);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, tell);
}

void SettingsFolderWatch::watchValueFiles()
{
    const QStringList watched = watcher_.files();
    for (const SettingRow& row : settingTable) {
        const QString path = folder_ + QLatin1Char('/') + QLatin1String(row.fileName);
        // Qt drops a file from its watch once it is removed or renamed over, so a replaced file is
        // missing from `watched` and is added again.
        if (row.kind == SettingKind::Value && !watched.contains(path) && QFileInfo(path).isFile())
            watcher_.addPath(path);
    }
}

}  // namespace tarnwick
