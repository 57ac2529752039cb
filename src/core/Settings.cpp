// SPDX-License-Identifier: MIT
#include "core/Settings.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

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

Settings::Settings(QString folder) : folder_(std::move(folder)) {}

QString Settings::pathOf(const QString& key) const
{
    return QDir::toNativeSeparators(folder_ + QLatin1Char('/') + key);
}

bool Settings::getSettings(const QString& s) const
{
    KillableThread::stopPoint();
    const QFileInfo entry(pathOf(s));
    // Any entry counts: an empty file, a file with content, a folder, a link.
    return entry.exists() || entry.isSymLink();
}

QString Settings::getSettingsValue(const QString& s) const
{
    KillableThread::stopPoint();
    QFile file(pathOf(s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void Settings::setSettings(const QString& s, bool v, bool r)
{
    KillableThread::stopPoint();
    const QString path = pathOf(s);
    QFile file(path);
    if (v) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            diag(QStringLiteral("Cannot set %1: %2").arg(s, file.errorString()));
            return;
        }
        file.close();
    } else {
        const QFileInfo entry(path);
        // Removing a flag that is already off is no failure.
        if ((entry.exists() || entry.isSymLink()) && !file.remove()) {
            diag(QStringLiteral("Cannot clear %1: %2").arg(s, file.errorString()));
            return;
        }
    }
    if (!deriveAfterWrite() || !r)
        return;
    KillableThread::stopPoint();
    if (hooks_.restartClocks)
        hooks_.restartClocks();
    if (hooks_.applyTrayVisibility)
        hooks_.applyTrayVisibility();
}

void Settings::setSettingsValue(const QString& s, const QString& v, bool r)
{
    KillableThread::stopPoint();
    const QString failure = writeValueFile(pathOf(s), v.toUtf8());
    if (!failure.isEmpty()) {
        diag(QStringLiteral("Cannot write %1: %2").arg(s, failure));
        return;
    }
    if (!deriveAfterWrite() || !r)
        return;
    KillableThread::stopPoint();
    if (hooks_.restartClocks)
        hooks_.restartClocks();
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

}  // namespace tarnwick
