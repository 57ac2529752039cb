// SPDX-License-Identifier: MIT
#include "clock/TimeText.h"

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
    // Two plain searches: a regular expression here would bring the whole
    // expression engine's code into memory for the life of the program.
    return pattern.contains(QLatin1String("%S")) || pattern.contains(QLatin1String("%#S"));
}

int msUntilTextChange(const QTime& moment, bool showsSeconds)
{
    const int intoSecond = moment.msec();
    if (showsSeconds)
        return 1000 - intoSecond;
    return 60000 - (moment.second() * 1000 + intoSecond);
}

}  // namespace tarnwick
