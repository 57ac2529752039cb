// SPDX-License-Identifier: MIT
#include "app/InstanceSupervision.h"

#include "app/App.h"
#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/ShellOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <exception>
#include <set>
#include <string>

namespace tarnwick {

namespace {

const QString markerPrefix = QStringLiteral("TarnwickRunning");

// One pass over the markers; false when this copy's own marker has gone.
bool superviseOnce(App& app, double nowTime, const QString& ownPath, std::set<QString>& reported)
{
    KillableThread::stopPoint();
    const QDir folder(app.settings().folder());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith(markerPrefix))
            continue;
        const QString path = app.settings().pathOf(name);
        if (path == ownPath)
            continue;
        // A stray entry must not switch the supervision off: report it once
        // and look at the others.
        const auto time = markerTime(name.mid(markerPrefix.size()));
        if (!time) {
            if (reported.insert(name).second)
                diag(QStringLiteral("Ignoring %1: not an instance marker").arg(name));
            continue;
        }
        if (!(*time < nowTime))
            continue;
        KillableThread::stopPoint();
        QFile marker(path);
        if (!marker.remove() && QFileInfo::exists(path) && reported.insert(name).second)
            diag(QStringLiteral("Cannot remove %1: %2").arg(name, marker.errorString()));
    }
    KillableThread::stopPoint();
    return QFileInfo::exists(ownPath);
}

}  // namespace

QString startTimeText(double seconds)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

std::optional<double> markerTime(const QString& rest)
{
    const std::string text = rest.toStdString();
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    // "nan" and "inf" read as numbers, but no copy started at such a time;
    // NaN would even pass every comparison meant to keep a marker.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

void superviseInstances(App& app)
{
    const double nowTime = app.epochSeconds();
    const QString key = markerPrefix + startTimeText(nowTime);
    app.settings().setSettings(key, true, false);
    const QString ownPath = app.settings().pathOf(key);
    std::set<QString> reported;
    for (;;) {
        try {
            if (!superviseOnce(app, nowTime, ownPath, reported)) {
                diag(QStringLiteral("KILLING, NEWER VERSION RUNNING"));
                KillableThread::stopPoint();
                emit app.killSignal->infoSignal(QString(), QString());
            }
        } catch (const std::exception& e) {
            diag(QString::fromUtf8(e.what()));
        }
        KillableThread::sleep(2);
    }
}

void checkIfWokeUp(App& app, const std::function<void(double)>& sleep)
{
    // A pass sleeps 3 s and lasts just that; more than twice as long on the
    // wall clock means the computer slept, the process was held, or the
    // clock was set forward by more than a pass.
    constexpr double passSeconds = 3;
    constexpr double wokeUpAfter = 6;
    for (;;) {
        KillableThread::stopPoint();
        const double noted = app.epochSeconds();
        sleep(passSeconds);
        if (app.epochSeconds() - noted > wokeUpAfter) {
            if (app.instancesSupervised) {
                diag(QStringLiteral("Woke up from sleep, restarting"));
                relaunch(app);
            } else {
                // A new copy would run beside this one for good (and greet
                // the user again): rebuild the clocks here instead.
                diag(QStringLiteral("Woke up from sleep, reloading the clocks"));
                KillableThread::stopPoint();
                emit app.signal->restartSignal();
            }
        }
    }
}

}  // namespace tarnwick
