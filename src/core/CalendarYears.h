// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QDate>

#include <mutex>
#include <optional>
#include <string>

namespace tarnwick {

// The era and year of the day shown, in the calendar the user's locale uses
// (the Thai Buddhist year, a Japanese era), as the system writes them. The
// system is asked once per day, not at every tick of the time text; safe to
// use from several threads.
class CalendarYears {
public:
    CalendarYears(Platform& platform, std::string localeName);

    // Nothing where the system leaves the year to the Gregorian digits.
    std::optional<CalendarYearTexts> of(const QDate& date);

private:
    Platform& platform_;
    const std::string localeName_;
    std::mutex mutex_;
    QDate askedFor_;
    std::optional<CalendarYearTexts> answer_;
};

}  // namespace tarnwick
