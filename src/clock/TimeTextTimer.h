// SPDX-License-Identifier: MIT
#pragma once

#include "core/Guarded.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace tarnwick {

struct TimeFormat;

// The time text every clock shows, made on the GUI thread at the moments it
// changes: one timer, armed for the next whole second when the format shows
// seconds and for the next whole minute otherwise. Whatever else can change
// the text (a new format, the wall clock set, another time zone) calls
// `update`, which formats at once and arms the timer again from the new
// time. The clock is `now`, so tests arm the timer with a clock of their
// own.
class TimeTextTimer : public QObject {
    Q_OBJECT
public:
    // Formats `now()` with the published `format` (and the clean-up it
    // asks for) and publishes the text in `publishedText` (which a clock
    // starts with) as well as through textChanged.
    TimeTextTimer(const Guarded<std::shared_ptr<const TimeFormat>>& format, std::function<QDateTime()> now,
                  Guarded<QString>& publishedText);

    // (Re)starts: updates, and keeps doing so.
    void start();
    // Formats the current time with the published format; hands the text
    // out when it differs from the last one; arms the timer for the next
    // change. Does nothing before the first start.
    void update();

    bool isRunning() const { return running_; }
    const QString& text() const { return text_; }
    // What the timer was last armed with, in milliseconds.
    int armedInterval() const { return timer_.interval(); }

signals:
    void textChanged(const QString& text);
    // After every look at the time, whether or not the text changed.
    void ticked();

private:
    const Guarded<std::shared_ptr<const TimeFormat>>& format_;
    std::function<QDateTime()> now_;
    Guarded<QString>& publishedText_;
    QTimer timer_;
    QString text_;
    bool running_ = false;
};

}  // namespace tarnwick
