// SPDX-License-Identifier: MIT
#include "clock/TimeTextTimer.h"

#include "clock/TimeText.h"
#include "core/Diagnostics.h"
#include "core/TimeFormat.h"

#include <exception>

namespace tarnwick {

TimeTextTimer::TimeTextTimer(const Guarded<std::shared_ptr<const TimeFormat>>& format, std::function<QDateTime()> now,
                             Guarded<QString>& publishedText)
    : format_(format), now_(std::move(now)), publishedText_(publishedText)
{
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % late (three seconds of a minute);
    // the second must turn when the system clock's does.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        update();
        emit ticked();
    });
}

void TimeTextTimer::start()
{
    running_ = true;
    update();
}

void TimeTextTimer::update()
{
    if (!running_)
        return;
    const std::shared_ptr<const TimeFormat> format = format_.get();
    const QDateTime now = now_();
    QString text;
    try {
        text = cleanTimeText(formatTime(*format, now), format->hyphenFix);
    } catch (const std::exception& e) {
        // The clocks keep the last text; the next change tries again.
        diag(QString::fromUtf8(e.what()));
        text = text_;
    }
    // Armed from the time just formatted: a timer that fired a moment early
    // (the wall clock and the timer's clock drift apart) formats the same
    // text again and is armed for the few milliseconds that are left.
    timer_.start(msUntilTextChange(now.time(), formatShowsSeconds(format->pattern)));
    if (text == text_)
        return;
    text_ = std::move(text);
    publishedText_.set(text_);
    emit textChanged(text_);
}

}  // namespace tarnwick
