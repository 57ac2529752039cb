// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QFile>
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
    // of checks still under way, then makes this check's folder with an
    // empty file open for writing. The folder counts as in use from this
    // moment on, so a check that begins meanwhile leaves it alone. Throws
    // UpdateError when the file cannot be made.
    explicit InstallerFile(const QString& tempDir);
    // A file that was not completely written goes with its folder. A
    // complete one that is not kept is marked as a leftover and stays until
    // the next download begins, which removes it.
    ~InstallerFile();
    InstallerFile(const InstallerFile&) = delete;
    InstallerFile& operator=(const InstallerFile&) = delete;

    const QString& path() const { return path_; }
    // Appends the next piece of the download. Throws UpdateError.
    void write(const QByteArray& piece);
    // Everything is written: the file is closed. Throws UpdateError.
    void finish();
    // Holds the file open so that nothing can change, rename or delete it
    // until this object goes (Windows' sharing modes), and returns the
    // SHA-256 digest (lower-case hex) of its content as read through that
    // handle, piece by piece: the digest of what a start by the path runs.
    // Throws UpdateError.
    QString holdAndDigest(Platform& platform);
    // The installer runs from this file: it must stay.
    void keep() { kept_ = true; }

private:
    [[noreturn]] void writeFailed();

    QString tempDir_;
    QString folder_;  // name within tempDir_
    QString path_;
    QFile file_;
    bool complete_ = false;
    bool kept_ = false;
    std::unique_ptr<HeldFile> held_;
};

}  // namespace tarnwick
