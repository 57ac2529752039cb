// SPDX-License-Identifier: MIT
#include "clock/TimeText.h"

#include <QRegularExpression>

namespace tarnwick {

QString cleanTimeText(QString text, bool hyphenFix)
{
    text.replace(QLatin1Char('~'), QStringLiteral("Uhr"));
    text.remove(QLatin1Char('\''));
    if (hyphenFix)
        text.replace(QStringLiteral("t-"), QStringLiteral("t -"));
    return text;
}

bool formatShowsSeconds(const QString& pattern)
{
    static const QRegularExpression seconds(QStringLiteral("%#?S"));
    return pattern.contains(seconds);
}

int msUntilTextChange(const QTime& moment, bool showsSeconds)
{
    const int intoSecond = moment.msec();
    if (showsSeconds)
        return 1000 - intoSecond;
    return 60000 - (moment.second() * 1000 + intoSecond);
}

}  // namespace tarnwick
