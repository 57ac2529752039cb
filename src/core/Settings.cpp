// SPDX-License-Identifier: MIT
#include "core/Settings.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace tarnwick {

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
    // The value goes to a temporary file beside the old one, which replaces the
    // old file only once every byte has reached the disk: a full disk or a
    // broken write leaves the previous value, never an empty or cut one. The
    // buffered write can "succeed" and fail only at the flush, and the
    // commit does not look at that flush's result, so it is flushed and
    // checked here first (an uncommitted file is thrown away).
    QSaveFile file(pathOf(s));
    const QByteArray bytes = v.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        diag(QStringLiteral("Cannot write %1: %2").arg(s, file.errorString()));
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
