// SPDX-License-Identifier: MIT
#include "core/Settings.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <exception>

namespace tarnwick {

namespace {

// Windows refuses to replace a file that anyone has open without delete
// sharing (Qt's own QFile opens that way: another copy reading the value at
// that moment, a virus scanner). Such a reader lets go within moments.
constexpr int replaceAttempts = 4;
constexpr unsigned long firstRetryWaitMs = 10;

// The value goes to a temporary file beside the old one, which replaces the
// old file only once every byte has reached the disk: a full disk or a
// broken write leaves the previous value, never an empty or cut one. The
// buffered write can "succeed" and fail only at the flush, and the commit
// does not look at that flush's result, so it is flushed and checked here
// first (an uncommitted file is thrown away). Empty on success, else why.
QString replaceWhole(const QString& path, const QByteArray& bytes, bool* refused)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        *refused = file.error() == QFileDevice::RenameError;
        return file.errorString();
    }
    return {};
}

// The last resort when the replacement keeps being refused: the old file
// rewritten where it is. Readers may see a part-written value for a moment,
// which is better than a choice the user made being lost.
QString rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.resize(bytes.size()))
        return file.errorString();
    return {};
}

QString writeValueFile(const QString& path, const QByteArray& bytes)
{
    unsigned long wait = firstRetryWaitMs;
    QString failure;
    for (int attempt = 1;; ++attempt) {
        bool refused = false;
        failure = replaceWhole(path, bytes, &refused);
        if (failure.isEmpty() || !refused)
            return failure;
        if (attempt == replaceAttempts)
            break;
        QThread::msleep(wait);
        wait *= 2;
    }
    return rewriteInPlace(path, bytes).isEmpty() ? QString() : failure;
}

}  // namespace

Settings::Settings(QString folder) : folder_(std::move(folder))
{
    qRegisterMetaType<Setting>();
    for (const SettingRow& row : settingTable)
        seen_[static_cast<std::size_t>(row.setting)] = read(row.setting);
}

QString Settings::pathOf(const QString& fileName) const
{
    return QDir::toNativeSeparators(folder_ + QLatin1Char('/') + fileName);
}

bool Settings::isOn(Setting flag) const
{
    KillableThread::stopPoint();
    const QFileInfo entry(pathOf(flag));
    // Any entry counts: an empty file, a file with content, a folder, a link.
    return entry.exists() || entry.isSymLink();
}

FlagSet Settings::flags() const
{
    FlagSet flags;
    for (const SettingRow& row : settingTable)
        if (row.kind == SettingKind::Flag)
            flags.set(row.setting, isOn(row.setting));
    return flags;
}

QString Settings::readValue(Setting value) const
{
    KillableThread::stopPoint();
    const QString path = pathOf(value);
    const QFileInfo entry(path);
    if (!entry.exists())
        return {};
    // Looked at before opening: opening a pipe waits for a writer.
    if (!entry.isFile()) {
        reportRefusedValue(value, QStringLiteral("not a regular file"));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(maxValueBytes + 1);
    if (bytes.size() > maxValueBytes) {
        reportRefusedValue(value, QStringLiteral("larger than %1 bytes").arg(maxValueBytes));
        return {};
    }
    forgetRefusedValue(value);
    if (bytes.endsWith('\n'))
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    return QString::fromUtf8(bytes);
}

bool Settings::isUnset(Setting value) const
{
    const QFileInfo entry(pathOf(value));
    return !entry.exists() || (entry.isFile() && entry.size() == 0);
}

void Settings::reportRefusedValue(Setting value, const QString& why) const
{
    {
        const std::lock_guard<std::mutex> lock(refusedMutex_);
        bool& reported = refused_[static_cast<std::size_t>(value)];
        if (reported)
            return;
        reported = true;
    }
    diag(QStringLiteral("Cannot read %1: %2; it counts as not set").arg(pathOf(value), why));
}

void Settings::forgetRefusedValue(Setting value) const
{
    const std::lock_guard<std::mutex> lock(refusedMutex_);
    refused_[static_cast<std::size_t>(value)] = false;
}

bool Settings::writeFlagFile(const QString& fileName, bool on)
{
    KillableThread::stopPoint();
    const QString path = pathOf(fileName);
    QFile file(path);
    if (on) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            diag(QStringLiteral("Cannot set %1: %2").arg(fileName, file.errorString()));
            return false;
        }
        file.close();
        return true;
    }
    const QFileInfo entry(path);
    // Removing a flag that is already off is no failure.
    if ((entry.exists() || entry.isSymLink()) && !file.remove()) {
        diag(QStringLiteral("Cannot clear %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

void Settings::writeFlag(Setting flag, bool on)
{
    if (!writeFlagFile(fileNameOf(flag), on))
        return;
    if (deriveAfterWrite())
        followWrite(flag);
    // After the rebuild, so that whoever follows the notice finds the
    // clocks already built with the new state.
    tellIfChanged(flag);
}

bool Settings::writeMarker(const QString& fileName)
{
    if (!writeFlagFile(fileName, true))
        return false;
    deriveAfterWrite();
    return true;
}

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The names QSaveFile gives its temporary file: the file's name, a dot and
// six letters or digits.
bool isWriteLeftoverOf(const QString& name, const QString& valueFile)
{
    constexpr int suffix = 6;
    if (name.size() != valueFile.size() + 1 + suffix || !name.startsWith(valueFile + QLatin1Char('.')))
        return false;
    return std::all_of(name.end() - suffix, name.end(), isAsciiLetterOrDigit);
}

}  // namespace

int Settings::removeWriteLeftovers()
{
    const QDir folder(folder_);
    const QFileInfo folderEntry(folder_);
    int removed = 0;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Files only, not links, and only this user's (the folder's owner).
        if (entry.isSymLink() || entry.ownerId() != folderEntry.ownerId())
            continue;
        const QString name = entry.fileName();
        const bool leftover = std::any_of(settingTable.begin(), settingTable.end(), [&name](const SettingRow& row) {
            return row.kind == SettingKind::Value && isWriteLeftoverOf(name, QLatin1String(row.fileName));
        });
        if (!leftover)
            continue;
        QFile file(entry.filePath());
        if (file.remove())
            ++removed;
        else
            diag(QStringLiteral("Cannot remove %1: %2").arg(name, file.errorString()));
    }
    return removed;
}

void Settings::writeValue(Setting value, const QString& text)
{
    KillableThread::stopPoint();
    const QString failure = writeValueFile(pathOf(value), text.toUtf8());
    if (!failure.isEmpty()) {
        diag(QStringLiteral("Cannot write %1: %2").arg(fileNameOf(value), failure));
        return;
    }
    if (deriveAfterWrite())
        followWrite(value);
    tellIfChanged(value);
}

void Settings::forgetValue(Setting value)
{
    QFile file(pathOf(value));
    if (file.exists() && !file.remove())
        diag(QStringLiteral("Cannot remove %1: %2").arg(fileNameOf(value), file.errorString()));
    tellIfChanged(value);
}

void Settings::followWrite(Setting setting)
{
    switch (rowOf(setting).needs) {
    case ChangeNeeds::RebuiltClocks:
        KillableThread::stopPoint();
        if (hooks_.restartClocks)
            hooks_.restartClocks();
        break;
    case ChangeNeeds::TrayVisibility:
        if (hooks_.applyTrayVisibility)
            hooks_.applyTrayVisibility();
        break;
    case ChangeNeeds::NewTimeText:  // the derivation made it
    case ChangeNeeds::NewTheme:     // the clocks follow changed()
    case ChangeNeeds::Nothing:
        break;
    }
}

bool Settings::deriveAfterWrite()
{
    if (!hooks_.deriveTimeFormat)
        return true;
    KillableThread::stopPoint();
    try {
        hooks_.deriveTimeFormat();
        return true;
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
        return false;
    }
}

Settings::Seen Settings::read(Setting setting) const
{
    if (rowOf(setting).kind == SettingKind::Flag)
        return {isOn(setting), {}};
    return {false, readValue(setting)};
}

bool Settings::takeChange(Setting setting)
{
    Seen now = read(setting);
    const std::lock_guard<std::mutex> lock(seenMutex_);
    Seen& seen = seen_[static_cast<std::size_t>(setting)];
    if (seen == now)
        return false;
    seen = std::move(now);
    return true;
}

void Settings::tellIfChanged(Setting setting)
{
    if (takeChange(setting))
        emit changed(setting);
}

void Settings::lookAtFolder()
{
    for (const SettingRow& row : settingTable)
        tellIfChanged(row.setting);
}

}  // namespace tarnwick
