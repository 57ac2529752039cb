// SPDX-License-Identifier: MIT
#include "platform/x11/QtLocaleTexts.h"

#include <QLocale>
#include <QString>

namespace tarnwick::x11 {

// Fills day names, month names and AM/PM texts from QLocale for a name such as "de-DE", which is
// first rewritten to Qt's "de_DE". An empty or unknown name gives nothing.
std::optional<LocaleTexts> qtLocaleTexts(const std::string& localeName)
{
    QString qtName = QString::fromStdString(localeName);
    qtName.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QLocale locale(qtName);
    const bool asksForC = qtName == QLatin1String("C") || qtName == QLatin1String("POSIX");
    // Qt answers an unknown name with its C locale, so getting C counts as a failure unless "C" or
    // "POSIX" was asked for.
    if (qtName.isEmpty() || (locale.language() == QLocale::C && !asksForC))
        return std::nullopt;

    LocaleTexts texts;
    // Qt numbers days from 1 for Monday to 7 for Sunday, so index 0 of both lists is Monday.
    for (int day = 1; day <= 7; ++day) {
        texts.longDays.push_back(locale.standaloneDayName(day, QLocale::LongFormat).toStdString());
        texts.shortDays.push_back(locale.standaloneDayName(day, QLocale::ShortFormat).toStdString());
    }
    for (int month = 1; month <= 12; ++month) {
        texts.longMonths.push_back(locale.standaloneMonthName(month, QLocale::LongFormat).toStdString());
        texts.shortMonths.push_back(locale.standaloneMonthName(month, QLocale::ShortFormat).toStdString());
        texts.longMonthsWithDay.push_back(locale.monthName(month, QLocale::LongFormat).toStdString());
        texts.shortMonthsWithDay.push_back(locale.monthName(month, QLocale::ShortFormat).toStdString());
    }
    texts.am = locale.amText().toStdString();
    texts.pm = locale.pmText().toStdString();
    return texts;
}

}  // namespace tarnwick::x11
