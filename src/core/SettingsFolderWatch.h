// SPDX-License-Identifier: MIT
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace tarnwick {

// Tells when an entry of the settings folder was made, removed or renamed
// (a flag set or cleared, by the program or by hand, an instance marker
// written or removed) and when a value file was written. The system says so
// (inotify, ReadDirectoryChangesW); nobody looks at the folder to find out.
class SettingsFolderWatch : public QObject {
    Q_OBJECT
public:
    // Watches from the start when the folder exists; otherwise never.
    explicit SettingsFolderWatch(const QString& folder);
    bool isWatching() const { return !watcher_.directories().isEmpty(); }

signals:
    void changed();

private:
    // A value file written where it is (`echo 40 > CornerOffset`) changes
    // no entry of the folder, so each value file there is watched as well,
    // and again after it was replaced (the program writes a new file and
    // renames it over the old one).
    void watchValueFiles();

    QString folder_;
    QFileSystemWatcher watcher_;
};

}  // namespace tarnwick
