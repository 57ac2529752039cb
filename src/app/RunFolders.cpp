// SPDX-License-Identifier: MIT
#include "app/RunFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarnwick {

int removeOtherRunFolders(const QString& tempRoot, const QString& ownFolder)
{
    // Exactly the names QTemporaryDir makes from the template: six letters
    // or digits after the prefix; anything else in the folder is not ours.
    static const QRegularExpression runName(QStringLiteral("^tarnwick-[A-Za-z0-9]{6}$"));
    const QString own = QFileInfo(ownFolder).canonicalFilePath();
    const QFileInfoList entries = QDir(tempRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    int removed = 0;
    for (const QFileInfo& entry : entries) {
        if (!runName.match(entry.fileName()).hasMatch() || entry.isSymLink())
            continue;
        if (entry.canonicalFilePath() == own)
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

bool removeReplacedFiles(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QFileInfo replaced(folder.filePath(QStringLiteral("replaced")));
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("files.lst"))) || !replaced.isDir() || replaced.isSymLink() ||
        replaced.isJunction())
        return false;
    return QDir(replaced.absoluteFilePath()).removeRecursively();
}

}  // namespace tarnwick
