// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace tarnwick {

// The downloaded installer of one check, on disk. Checks can overlap (the
// periodic one and forced ones), so each writes into a folder of its own in
// the temporary directory and starts only the file it wrote itself; the
// file name is the same in every folder.
class InstallerFile {
public:
    static QString fileName() { return QStringLiteral("Brackenloft-Tarnwick-Updater.exe"); }

    // Removes the downloads of earlier checks (started or not) except those
    // of checks still under way, then writes `bytes` into a new folder.
    // Throws UpdateError when the file cannot be written.
    InstallerFile(const QString& tempDir, const QByteArray& bytes);
    // Unless kept, the folder is marked as a leftover. Either way it stays
    // until the next download begins, which removes it.
    ~InstallerFile();
    InstallerFile(const InstallerFile&) = delete;
    InstallerFile& operator=(const InstallerFile&) = delete;

    const QString& path() const { return path_; }
    // Holds the file open so that nothing can change, rename or delete it
    // until this object goes (Windows' sharing modes), and returns its
    // content as read through that handle: the digest of these bytes is the
    // digest of what a start by the path runs. Throws UpdateError.
    QByteArray holdAndRead(Platform& platform);
    // The installer runs from this file: it must stay.
    void keep() { kept_ = true; }

private:
    QString tempDir_;
    QString folder_;  // name within tempDir_
    QString path_;
    bool kept_ = false;
    std::unique_ptr<HeldFile> held_;
};

}  // namespace tarnwick
