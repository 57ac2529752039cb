// SPDX-License-Identifier: MIT
#include "app/RunFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace tarnwick {

namespace {

std::string nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// Exactly the names QTemporaryDir makes from the template: six ASCII
// letters or digits after the prefix; anything else in the folder is not
// ours. Checked by hand, as a regular expression would keep the expression
// engine's code in memory for the whole run for this one look at start.
bool isRunFolderName(const QString& name)
{
    const QString prefix = runFolderTemplate().chopped(6);
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), isAsciiLetterOrDigit);
}

}  // namespace

RunFolder::RunFolder(const QString& tempRoot) : root_(tempRoot)
{
    // A start that cleans up at the same moment may take a folder between
    // its making and its hold; the hold then fails and another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTemporaryDir made(QDir(tempRoot).filePath(runFolderTemplate()));
        if (!made.isValid()) {
            error_ = made.errorString();
            return;
        }
        made.setAutoRemove(false);
        hold_ = holdFolder(nativePath(made.path()));
        if (hold_) {
            path_ = made.path();
            return;
        }
        error_ = QStringLiteral("cannot hold %1").arg(QDir::toNativeSeparators(made.path()));
        // Ours, and of no use now (unless a clean-up is taking it already).
        removeUnheldFolder(nativePath(tempRoot), QFileInfo(made.path()).fileName().toStdString());
    }
}

void RunFolder::remove()
{
    if (!hold_)
        return;
    hold_.reset();
    removeUnheldFolder(nativePath(root_), QFileInfo(path_).fileName().toStdString());
}

int removeOtherRunFolders(const QString& tempRoot, const QString& ownFolder)
{
    const QString own = QFileInfo(ownFolder).canonicalFilePath();
    const QDir root(tempRoot);
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        if (!isRunFolderName(name) || QFileInfo(root.filePath(name)).canonicalFilePath() == own)
            continue;
        if (removeUnheldFolder(nativePath(tempRoot), name.toStdString()) == FolderRemoval::removed)
            ++removed;
    }
    return removed;
}

bool removeReplacedFiles(const QString& programFolder)
{
    const QDir folder(programFolder);
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("files.lst"))))
        return false;
    return removeUnheldFolder(nativePath(programFolder), "replaced") == FolderRemoval::removed;
}

}  // namespace tarnwick
