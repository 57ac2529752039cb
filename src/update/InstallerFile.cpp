// SPDX-License-Identifier: MIT
#include "update/InstallerFile.h"

#include "update/UpdateError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>
#include <set>

namespace tarnwick {

namespace {

const QString checkPrefix = QStringLiteral("check-");
const QString leftoverPrefix = QStringLiteral("unused-");

// The folders of the checks still under way, from the moment each is made
// (its download is being written) until the check is over. Their files must
// stay; every other check folder in the temporary directory belongs to an
// earlier download.
std::mutex busyMutex;
std::set<QString> busyFolders;

// Keeps only the newest download: the folders of earlier checks go, the
// ones whose installer was started too (a started installer that does not
// change the version would otherwise add a full copy every two hours). A
// folder that cannot be removed (an installer still running from it, on a
// system that locks running files) is tried again next time. Called with
// busyMutex held.
void removeEarlierDownloads(const QDir& temp)
{
    const QStringList earlier = temp.entryList({checkPrefix + QLatin1Char('*'), leftoverPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : earlier)
        if (busyFolders.count(temp.filePath(name)) == 0)
            QDir(temp.filePath(name)).removeRecursively();
}

}  // namespace

InstallerFile::InstallerFile(const QString& tempDir) : tempDir_(tempDir)
{
    if (tempDir.isEmpty())
        throw UpdateError(QStringLiteral("there is no temporary folder to write the installer to"));
    const QDir temp(tempDir);
    // Clearing out and making the new folder happen under one lock, and the
    // new folder is marked before the lock goes: no other check can take it
    // for an earlier download, however long this one writes.
    const std::lock_guard<std::mutex> lock(busyMutex);
    removeEarlierDownloads(temp);

    QTemporaryDir own(temp.filePath(checkPrefix + QStringLiteral("XXXXXX")));
    if (!own.isValid())
        throw UpdateError(QStringLiteral("cannot create a folder in %1: %2").arg(tempDir, own.errorString()));
    path_ = QDir(own.path()).absoluteFilePath(fileName());
    file_.setFileName(path_);
    // A file that cannot be made takes its folder with it (QTemporaryDir).
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        writeFailed();
    own.setAutoRemove(false);
    folder_ = QFileInfo(own.path()).fileName();
    busyFolders.insert(temp.filePath(folder_));
}

void InstallerFile::write(const QByteArray& piece)
{
    if (file_.write(piece) != piece.size())
        writeFailed();
}

void InstallerFile::finish()
{
    if (!file_.flush())
        writeFailed();
    file_.close();
    complete_ = true;
}

void InstallerFile::writeFailed()
{
    throw UpdateError(QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path_), file_.errorString()));
}

QString InstallerFile::holdAndDigest(Platform& platform)
{
    try {
        held_ = platform.holdFile(path_.toStdString());
        QCryptographicHash digest(QCryptographicHash::Sha256);
        held_->readInPieces([&digest](const std::uint8_t* data, std::size_t size) {
            digest.addData(reinterpret_cast<const char*>(data), static_cast<int>(size));
        });
        return QString::fromLatin1(digest.result().toHex());
    } catch (const PlatformError& e) {
        throw UpdateError(QString::fromUtf8(e.what()));
    }
}

InstallerFile::~InstallerFile()
{
    // Let go before the rename: a held file's folder cannot be renamed.
    held_.reset();
    file_.close();
    if (folder_.isEmpty())
        return;
    QDir temp(tempDir_);
    const std::lock_guard<std::mutex> lock(busyMutex);
    busyFolders.erase(temp.filePath(folder_));
    if (kept_)
        return;
    if (!complete_) {
        QDir(temp.filePath(folder_)).removeRecursively();
        return;
    }
    // Renaming is enough to take it out of use; a failure only means it
    // stays until the temporary directory goes.
    temp.rename(folder_, leftoverPrefix + folder_);
}

}  // namespace tarnwick
