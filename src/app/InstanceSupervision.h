// SPDX-License-Identifier: MIT
#pragma once

#include "core/KillableThread.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tarnwick {

class App;

// The start time as the shortest decimal that reads back to the same
// double, always with a point: 1.5, 20.0, 1765000000.1234567.
QString startTimeText(double seconds);
// The number in a marker name after "TarnwickRunning"; nothing when the rest
// is not a finite number.
std::optional<double> markerTime(const QString& rest);

// The number this copy's marker carries: the wall-clock time, or, when a
// marker already there carries that time or a later one, the next number
// above the largest of them. Every copy takes a marker with a smaller number
// than its own for an older copy's, so numbers must follow the order in
// which copies start, even when the wall clock was set back in between.
double markerNumberAfter(double wallClock, const std::vector<double>& existingMarkers);

// The copy started last wins: write our marker, then every 2 s remove the
// markers of older copies and quit once our own marker is gone. Never
// returns.
void superviseInstances(App& app);

// Relaunches the program when a 3 s sleep took more than 6 s of wall-clock
// time (the computer slept, or the clock jumped forward); without instance
// supervision it rebuilds the clocks instead. Never returns. `sleep` is the
// pause of each pass; tests give one that moves their clock instead.
void checkIfWokeUp(App& app, const std::function<void(double)>& sleep = KillableThread::sleep);

}  // namespace tarnwick
