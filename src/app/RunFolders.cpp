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

namespace {

// The first line of every journal the setup program writes (installer/tarnwick.nsi).
const QByteArray journalHeader("Tarnwick setup: files moved aside");

// A journal's name: a number, as the setup program writes it ("12950101").
bool isJournalNumber(const QString& base)
{
    bool ok = false;
    return !base.isEmpty() && QString::number(base.toUInt(&ok)) == base && ok;
}

// A line the setup program itself would act on: a plain relative path, the
// same test as its own (no wildcard or device characters, no "..", no
// empty, "." or absolute parts).
bool isPlainRelativePath(const QString& entry)
{
    if (entry.isEmpty() || entry == QLatin1String(".") || entry.startsWith(QLatin1Char('\\')) ||
        entry.endsWith(QLatin1Char('\\')))
        return false;
    for (const QChar c : QStringLiteral("*?<>\"|:~"))
        if (entry.contains(c))
            return false;
    const QString walled = QLatin1Char('\\') + entry + QLatin1Char('\\');
    return !walled.contains(QLatin1String("..")) && !walled.contains(QLatin1String("\\\\")) &&
           !walled.contains(QLatin1String("\\.\\"));
}

bool isLink(const QFileInfo& entry)
{
    return entry.isSymLink() || entry.isJunction();
}

// Removes `relative` inside `runFolder` unless a folder on the way is a
// link (what it points to is never touched), then the folders it leaves
// empty up to the run's folder. Folders that still hold anything stay.
void removeMovedFile(const QDir& runFolder, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString path = runFolder.path();
    for (int i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo folder(path);
        if (isLink(folder) || !folder.isDir())
            return;
    }
    const QFileInfo file(path + QLatin1Char('/') + parts.last());
    if (file.isDir() && !isLink(file))
        return;  // the setup program moves files only
    QFile::remove(file.filePath());
    for (int depth = parts.size() - 1; depth > 0; --depth)
        if (!runFolder.rmdir(parts.mid(0, depth).join(QLatin1Char('/'))))
            break;
}

// One setup run's journal: the files it names go from the run's folder,
// then the folder once empty, then the journal once the folder is gone.
void removeJournalledRun(const QDir& replaced, const QString& journalName)
{
    const QString run = journalName.chopped(4);
    const QFileInfo runFolder(replaced.filePath(run));
    if (!isJournalNumber(run) || isLink(runFolder) || !runFolder.isDir())
        return;
    QFile journal(replaced.filePath(journalName));
    if (!journal.open(QIODevice::ReadOnly) || journal.readLine().trimmed() != journalHeader)
        return;
    QStringList entries;
    while (!journal.atEnd()) {
        // The setup program writes in the system's code page.
        QString entry = QString::fromLocal8Bit(journal.readLine());
        while (entry.endsWith(QLatin1Char('\n')) || entry.endsWith(QLatin1Char('\r')))
            entry.chop(1);
        entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (isPlainRelativePath(entry))
            entries << entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    journal.close();
    const QDir folder(runFolder.filePath());
    for (const QString& entry : entries)
        removeMovedFile(folder, entry);
    if (replaced.rmdir(run))
        journal.remove();
}

}  // namespace

bool removeReplacedFiles(const QString& programFolder)
{
    const QDir folder(programFolder);
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("files.lst"))))
        return false;
    const QFileInfo replacedEntry(folder.filePath(QStringLiteral("replaced")));
    if (isLink(replacedEntry) || !replacedEntry.isDir())
        return false;
    const QDir replaced(replacedEntry.filePath());
    for (const QString& journal : replaced.entryList({QStringLiteral("*.lst")}, QDir::Files | QDir::Hidden))
        removeJournalledRun(replaced, journal);
    return folder.rmdir(QStringLiteral("replaced"));
}

}  // namespace tarnwick
