// SPDX-License-Identifier: MIT
#include "update/InstallerFile.h"

#include "update/UpdateError.h"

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

// The folders of the checks that are still between their download and the
// installer's start. Their files must stay; every other check folder in
// the temporary directory belongs to an earlier download.
std::mutex busyMutex;
std::set<QString> busyFolders;

// Keeps only the newest download: the folders of earlier checks go, the
// ones whose installer was started too (a started installer that does not
// change the version would otherwise add a full copy every two hours). A
// folder that cannot be removed (an installer still running from it, on a
// system that locks running files) is tried again next time.
void removeEarlierDownloads(const QDir& temp)
{
    const QStringList earlier = temp.entryList({checkPrefix + QLatin1Char('*'), leftoverPrefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::NoDotAndDotDot);
    const std::lock_guard<std::mutex> lock(busyMutex);
    for (const QString& name : earlier)
        if (busyFolders.count(temp.filePath(name)) == 0)
            QDir(temp.filePath(name)).removeRecursively();
}

}  // namespace

InstallerFile::InstallerFile(const QString& tempDir, const QByteArray& bytes) : tempDir_(tempDir)
{
    if (tempDir.isEmpty())
        throw UpdateError(QStringLiteral("there is no temporary folder to write the installer to"));
    const QDir temp(tempDir);
    removeEarlierDownloads(temp);

    QTemporaryDir own(temp.filePath(checkPrefix + QStringLiteral("XXXXXX")));
    if (!own.isValid())
        throw UpdateError(QStringLiteral("cannot create a folder in %1: %2").arg(tempDir, own.errorString()));
    const QString path = QDir(own.path()).absoluteFilePath(fileName());

    // A write that fails takes its folder with it (QTemporaryDir).
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw UpdateError(QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
    }
    file.close();
    own.setAutoRemove(false);
    folder_ = QFileInfo(own.path()).fileName();
    path_ = path;
    const std::lock_guard<std::mutex> lock(busyMutex);
    busyFolders.insert(temp.filePath(folder_));
}

QByteArray InstallerFile::holdAndRead(Platform& platform)
{
    try {
        held_ = platform.holdFile(path_.toStdString());
        const std::vector<std::uint8_t> bytes = held_->readAll();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    } catch (const PlatformError& e) {
        throw UpdateError(QString::fromUtf8(e.what()));
    }
}

InstallerFile::~InstallerFile()
{
    // Let go before the rename: a held file's folder cannot be renamed.
    held_.reset();
    if (folder_.isEmpty())
        return;
    {
        const std::lock_guard<std::mutex> lock(busyMutex);
        busyFolders.erase(QDir(tempDir_).filePath(folder_));
    }
    if (kept_)
        return;
    // Renaming is enough to take it out of use; a failure only means it
    // stays until the temporary directory goes.
    QDir(tempDir_).rename(folder_, leftoverPrefix + folder_);
}

}  // namespace tarnwick
