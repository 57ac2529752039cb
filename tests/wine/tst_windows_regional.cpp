// SPDX-License-Identifier: MIT
// The program's own derivation of the time and date text checked against
// Windows itself. scripts/test-win32.sh runs tarnwick_locale_dump.exe under
// Wine, which writes for every locale Windows lists its short time and date
// patterns, what GetTimeFormatEx and GetDateFormatEx make of them at fixed
// moments, and the names the Win32 layer supplies; this test derives the
// same texts from the patterns and those names and compares. The dump's
// path comes in TARNWICK_WINDOWS_LOCALES.
#include "clock/TimeText.h"
#include "core/TimeFormat.h"

#include <QFile>
#include <QtTest>

using namespace tarnwick;

namespace {

// The moments the dump was made for (tests/win32/locale_dump.cpp).
const QDateTime moments[] = {
    QDateTime(QDate(2024, 3, 5), QTime(9, 4, 7)),
    QDateTime(QDate(2024, 12, 17), QTime(21, 5, 7)),
};

// One line of the dump. Index 0 and 1 of the windows arrays belong to moments[0] and moments[1];
// names holds dump data only when hasNames is true.
struct Record {
    QString locale, shortTime, shortDate;
    QString windowsTime[2], windowsDate[2];
    bool hasNames = false;
    LocaleNames names;
};

// Splits a list packed into one field at the unit separator (0x1f). Empty entries are kept, so a
// name's position in the list stays its index.
QStringList split(const QString& field)
{
    return field.split(QChar(0x1f));
}

std::optional<Record> parse(const QString& line)
{
    // Empty fields are kept too: a locale with an empty am or pm text must not shift the fields
    // after it.
    const QStringList f = line.split(QLatin1Char('\t'));
    // Seven fixed fields and at least one more, checked before anything is indexed.
    if (f.size() < 8)
        return std::nullopt;
    Record r;
    r.locale = f[0];
    r.shortTime = f[1];
    r.shortDate = f[2];
    r.windowsTime[0] = f[3];
    r.windowsDate[0] = f[4];
    r.windowsTime[1] = f[5];
    r.windowsDate[1] = f[6];
    // A lone "-" in place of the names is still a valid record, returned with hasNames false so
    // that the caller can report the locale by name.
    if (f.size() == 8 && f[7] == QLatin1String("-"))
        return r;
    // With names the count must be exact: 7 fixed fields plus 8 for names make 15.
    if (f.size() != 15)
        return std::nullopt;
    r.hasNames = true;
    r.names.am = f[7];
    r.names.pm = f[8];
    r.names.longDays = split(f[9]);
    r.names.shortDays = split(f[10]);
    r.names.longMonths = split(f[11]);
    r.names.shortMonths = split(f[12]);
    r.names.longMonthsWithDay = split(f[13]);
    r.names.shortMonthsWithDay = split(f[14]);
    return r;
}

// Expects a pattern already converted by convertTimePattern or convertDatePattern, not the
// regional one from the dump.
QString programText(const QString& pattern, const LocaleNames& names, const QDateTime& at)
{
    return cleanTimeText(formatTime(TimeFormat{pattern, names}, at), false);
}

// Differences that remain, each with its reason. A pattern matching `what`
// may differ from Windows; anything else must agree.
struct KnownDifference {
    // Searched for anywhere in the pattern, not anchored: "'" matches d 'de' MMMM.
    const char* what;  // a regular expression on the regional pattern
    const char* reason;
};

const KnownDifference knownTimeDifferences[] = {
    {"'", "text in quotes: the conversion turns its letters into fields (being fixed separately)"},
};
const KnownDifference knownDateDifferences[] = {
    {"'", "text in quotes: the conversion turns its letters into fields (being fixed separately)"},
};

// The first matching entry wins; null means that no difference is accepted for this pattern.
const KnownDifference* knownFor(const QString& pattern, const KnownDifference* begin, const KnownDifference* end)
{
    for (const KnownDifference* k = begin; k != end; ++k) {
        if (QRegularExpression(QString::fromUtf8(k->what)).match(pattern).hasMatch())
            return k;
    }
    return nullptr;
}

}  // namespace

class WindowsRegionalTest : public QObject {
    Q_OBJECT
private slots:
    // Problems are collected over all locales and judged only at the end, so one run shows every
    // locale that disagrees.
    void everyLocaleAgreesWithWindows()
    {
        const QString path = qEnvironmentVariable("TARNWICK_WINDOWS_LOCALES");
        if (path.isEmpty())
            QSKIP("TARNWICK_WINDOWS_LOCALES names no dump: scripts/test-win32.sh makes one under Wine");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // An empty or cut-off dump would otherwise pass with little or nothing compared.
        QVERIFY2(lines.size() > 100, "Windows listed hardly any locales");

        QStringList unusable, unexplained;
        QMap<QString, int> explained;
        for (const QString& line : lines) {
            const auto record = parse(line);
            if (!record) {
                // The start of the raw line identifies it, since its fields cannot be relied on.
                unusable << line.left(40) + QStringLiteral(": malformed record");
                continue;
            }
            if (!record->hasNames) {
                unusable << record->locale + QStringLiteral(": the Win32 layer supplies no names");
                continue;
            }
            // The conversion does not depend on the moment, so once per locale is enough.
            const QString time = convertTimePattern(record->shortTime, false);
            const QString date = convertDatePattern(record->shortDate);
            for (int i = 0; i < 2; ++i) {
                const struct {
                    // The references point into record, which outlives checks; program is held by
                    // value because programText returns a temporary.
                    const QString& regional;
                    QString program;
                    const QString& windows;
                    const KnownDifference* known;
                } checks[] = {
                    {record->shortTime, programText(time, record->names, moments[i]), record->windowsTime[i],
                     knownFor(record->shortTime, std::begin(knownTimeDifferences), std::end(knownTimeDifferences))},
                    {record->shortDate, programText(date, record->names, moments[i]), record->windowsDate[i],
                     knownFor(record->shortDate, std::begin(knownDateDifferences), std::end(knownDateDifferences))},
                };
                for (const auto& c : checks) {
                    if (c.program == c.windows)
                        continue;
                    const QString text = QStringLiteral("%1 \"%2\": ours \"%3\", Windows \"%4\"")
                                             .arg(record->locale, c.regional, c.program, c.windows);
                    // Reached only when the texts differ, so a known pattern that agrees is not
                    // counted. Counts are per comparison: one locale can add up to 4, two moments
                    // times time and date.
                    if (c.known)
                        ++explained[QString::fromUtf8(c.known->reason)];
                    else
                        unexplained << text;
                }
            }
        }
        for (auto it = explained.cbegin(); it != explained.cend(); ++it)
            qInfo("%d known differences: %s", it.value(), qPrintable(it.key()));
        for (const QString& u : unusable)
            qWarning("%s", qPrintable(u));
        for (const QString& u : unexplained)
            qWarning("%s", qPrintable(u));
        qInfo("%d locales checked", int(lines.size()));
        // QVERIFY2 leaves the function when it fails, so both lists are printed before the first
        // verdict.
        QVERIFY2(unusable.isEmpty(), qPrintable(QStringLiteral("%1 locales unusable").arg(unusable.size())));
        QVERIFY2(unexplained.isEmpty(),
                 qPrintable(QStringLiteral("%1 unexplained differences").arg(unexplained.size())));
    }
};

QTEST_GUILESS_MAIN(WindowsRegionalTest)
#include "tst_windows_regional.moc"
