// SPDX-License-Identifier: MIT
#include "core/CalendarYears.h"

#include <utility>

namespace tarnwick {

// Remembers the platform's answer for the last date asked, under one mutex shared by all callers.
CalendarYears::CalendarYears(Platform& platform, std::string localeName)
    : platform_(platform), localeName_(std::move(localeName))
{
}

std::optional<CalendarYearTexts> CalendarYears::of(const QDate& date)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (date != askedFor_) {
        answer_ = platform_.calendarYear(localeName_, date.year(), date.month(), date.day());
        // Set only after the answer arrived, so a call that throws is repeated next time.
        askedFor_ = date;
    }
    return answer_;
}

}  // namespace tarnwick
