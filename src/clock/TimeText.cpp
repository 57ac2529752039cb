// SPDX-License-Identifier: MIT
#include "clock/TimeText.h"

#include "core/KillableThread.h"
#include "core/SharedState.h"
#include "core/TimeFormat.h"

namespace tarnwick {

QString cleanTimeText(QString text, bool hyphenFix)
{
    text.replace(QLatin1Char('~'), QStringLiteral("Uhr"));
    text.remove(QLatin1Char('\''));
    if (hyphenFix)
        text.replace(QStringLiteral("t-"), QStringLiteral("t -"));
    return text;
}

void timeStrThread(SharedState& app)
{
    const bool hyphenFix = app.settings().getSettings(QStringLiteral("EnableHyphenFix"));
    for (;;) {
        KillableThread::stopPoint();
        const std::shared_ptr<const TimeFormat> format = app.dateTimeFormat.get();
        QString text = cleanTimeText(formatTime(*format, app.now()), hyphenFix);
        KillableThread::stopPoint();
        app.timeStr.set(std::move(text));
        KillableThread::sleep(0.1);
    }
}

}  // namespace tarnwick
