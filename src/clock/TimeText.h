// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTime>

namespace tarnwick {

// The clean-up of a formatted time: "~" back to "Uhr", apostrophes out, then
// (with the hyphen fix) "t-" to "t -". The order matters: a "t'-" becomes
// "t -" too.
QString cleanTimeText(QString text, bool hyphenFix);

// Whether a time format shows seconds ("%S" or "%#S").
bool formatShowsSeconds(const QString& pattern);

// Milliseconds from the local time of day `moment` to the next moment the
// time text can change: the next whole second when seconds are shown, else
// the next whole minute. Counted on the clock face, not in elapsed time, so
// a daylight-saving change or midnight in between changes nothing (both
// fall on whole minutes). Never 0: at a boundary it is the next one.
int msUntilTextChange(const QTime& moment, bool showsSeconds);

}  // namespace tarnwick
