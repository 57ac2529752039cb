// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace tarnwick {

class Settings;

// The start time as the shortest decimal that reads back to the same
// double, always with a point: 1.5, 20.0, 1765000000.1234567.
QString startTimeText(double seconds);
// The number in a marker name after "TarnwickRunning"; nothing when the rest
// is not a number, or one no start time of ours can be (beyond
// `maxMarkerTime`).
std::optional<double> markerTime(const QString& rest);
// Far beyond any wall-clock time a copy starts at (some 300000 years from
// now), and small enough that the number after it still makes a short file
// name.
constexpr double maxMarkerTime = 1e13;

// The number this copy's marker carries: the wall-clock time, or, when a
// marker already there carries that time or a later one, the next number
// above the largest of them. Every copy takes a marker with a smaller number
// than its own for an older copy's, so numbers must follow the order in
// which copies start, even when the wall clock was set back in between.
double markerNumberAfter(double wallClock, const std::vector<double>& existingMarkers);

// The copy started last wins: `start` writes this copy's marker and removes
// the markers of older copies; every later change of the settings folder
// (`look`) does the same, and this copy quits once its own marker is gone.
// Runs on the GUI thread.
class InstanceSupervision : public QObject {
public:
    // The markers live in the settings folder of `settings`; `wallSeconds`
    // is the wall clock in seconds since 1970, and `quit` asks the program
    // to end.
    InstanceSupervision(Settings& settings, std::function<double()> wallSeconds, std::function<void()> quit);

    // Writes the marker (which derives the time format, as every write
    // does), looks once and starts the safety look. False when the marker
    // cannot be written (a read-only folder, a full disk): this copy then
    // still ends older copies, but nothing can end it, and it never takes
    // its own marker's absence for a newer copy.
    bool start();
    // One look at the markers: removes the older ones, and asks the program
    // to quit when this copy's own marker has gone.
    void look();

    // A folder whose file system reports no changes (some network shares)
    // still has its markers looked at this often, so a newer copy ends this
    // one at the latest then. It is also the only cost of the supervision
    // while nothing happens: two looks a minute.
    static constexpr std::chrono::seconds safetyLookInterval{30};

private:
    Settings& settings_;
    std::function<double()> wallSeconds_;
    std::function<void()> quit_;
    double number_ = 0;
    QString ownPath_;
    bool ownMarkerWritten_ = false;
    std::set<QString> reported_;
    QTimer safetyLook_;
};

}  // namespace tarnwick
