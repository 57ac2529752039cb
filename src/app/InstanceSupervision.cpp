// SPDX-License-Identifier: MIT
#include "app/InstanceSupervision.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <string>

namespace tarnwick {

namespace {

const QString markerPrefix = QStringLiteral("TarnwickRunning");

QFileInfoList folderEntries(const Settings& settings)
{
    const QDir folder(settings.folder());
    return folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// The numbers of the markers in the settings folder now; names that carry
// no number are no one's marker.
std::vector<double> markerNumbers(const Settings& settings)
{
    std::vector<double> numbers;
    for (const QFileInfo& entry : folderEntries(settings)) {
        const QString name = entry.fileName();
        if (!name.startsWith(markerPrefix))
            continue;
        if (const auto time = markerTime(name.mid(markerPrefix.size())))
            numbers.push_back(*time);
    }
    return numbers;
}

// One pass over the markers; false when this copy's own marker has gone.
bool superviseOnce(const Settings& settings, double nowTime, const QString& ownPath, std::set<QString>& reported)
{
    for (const QFileInfo& entry : folderEntries(settings)) {
        const QString name = entry.fileName();
        if (!name.startsWith(markerPrefix))
            continue;
        const QString path = settings.pathOf(name);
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
        QFile marker(path);
        if (!marker.remove() && QFileInfo::exists(path) && reported.insert(name).second)
            diag(QStringLiteral("Cannot remove %1: %2").arg(name, marker.errorString()));
    }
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
    // NaN would even pass every comparison meant to keep a marker. A huge
    // number ("1e300") would make the next copy's marker, numbered after
    // it, a name longer than any file system takes.
    if (!std::isfinite(value) || value > maxMarkerTime)
        return std::nullopt;
    return value;
}

double markerNumberAfter(double wallClock, const std::vector<double>& existingMarkers)
{
    double number = wallClock;
    for (const double existing : existingMarkers) {
        const double above = std::nextafter(existing, std::numeric_limits<double>::infinity());
        // Nothing lies above the largest finite number; such a marker is no
        // start time of anything that ran.
        if (std::isfinite(above) && number < above)
            number = above;
    }
    return number;
}

InstanceSupervision::InstanceSupervision(Settings& settings, std::function<double()> wallSeconds,
                                         std::function<void()> quit)
    : settings_(settings), wallSeconds_(std::move(wallSeconds)), quit_(std::move(quit))
{
    safetyLook_.setInterval(safetyLookInterval);
    connect(&safetyLook_, &QTimer::timeout, this, &InstanceSupervision::look);
}

bool InstanceSupervision::start()
{
    // Whatever marker is there already belongs to a copy started before this
    // one, whatever its wall clock said then: a time sync after waking up,
    // or another system on the same disk, can set the clock back between two
    // starts. This copy's number comes after all of them, so that every copy
    // (older installed versions too, which read the same markers) sees this
    // one as the newest. Two copies started at the same moment still fall
    // back on the wall clock's order.
    number_ = markerNumberAfter(wallSeconds_(), markerNumbers(settings_));
    const QString key = markerPrefix + startTimeText(number_);
    ownMarkerWritten_ = settings_.writeMarker(key);
    if (!ownMarkerWritten_)
        diag(QStringLiteral("Running without an instance marker: a copy started later will not end this one"));
    ownPath_ = settings_.pathOf(key);
    look();
    safetyLook_.start();
    return ownMarkerWritten_;
}

void InstanceSupervision::look()
{
    try {
        // Without a marker of its own written, its absence says nothing
        // about a newer copy.
        if (!superviseOnce(settings_, number_, ownPath_, reported_) && ownMarkerWritten_) {
            diag(QStringLiteral("KILLING, NEWER VERSION RUNNING"));
            quit_();
        }
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

}  // namespace tarnwick
