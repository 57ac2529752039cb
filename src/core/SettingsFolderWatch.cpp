// SPDX-License-Identifier: MIT
#include "core/SettingsFolderWatch.h"

#include <QFileInfo>

namespace tarnwick {

SettingsFolderWatch::SettingsFolderWatch(const QString& folder)
{
    // (Qt warns about a path that does not exist.)
    if (QFileInfo(folder).isDir())
        watcher_.addPath(folder);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SettingsFolderWatch::changed);
}

}  // namespace tarnwick
