// SPDX-License-Identifier: MIT
// The regional values the Linux build makes up from the desktop locale.
#include "platform/x11/DesktopLocale.h"

#include <QtTest>

using tarnwick::x11::DesktopLocale;

// Each tested function has a pair of slots here: Qt Test calls the one ending in _data first to
// fill a table, then the other once per row. Only the environmentName pair reads or writes the
// process environment; the other two pass their input as an argument.
class TestDesktopLocale : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function and cleanupTestCase() once after the
    // last, so the saved environment outlives every row.
    void initTestCase();
    void cleanupTestCase();

    void environmentName_data();
    void environmentName();
    void locale_data();
    void locale();
    void windowsPattern_data();
    void windowsPattern();

private:
    // Both arrays are indexed like the variables array below. The flags keep a variable that was
    // set but empty apart from one that was absent.
    QByteArray saved_[3];
    bool wasSet_[3] = {};
};

namespace {
// Highest precedence first, and the same order as the values array in environmentName(). The loops
// and the two member arrays have a fixed size of 3, so a new name means changing them too.
const char* const variables[] = {"LC_ALL", "LC_TIME", "LANG"};
}

void TestDesktopLocale::initTestCase()
{
    for (int i = 0; i < 3; ++i) {
        wasSet_[i] = qEnvironmentVariableIsSet(variables[i]);
        saved_[i] = qgetenv(variables[i]);
    }
}

void TestDesktopLocale::cleanupTestCase()
{
    for (int i = 0; i < 3; ++i) {
        // Putting back an empty value would leave a variable set that was absent before, hence the
        // separate unset.
        if (wasSet_[i])
            qputenv(variables[i], saved_[i]);
        else
            qunsetenv(variables[i]);
    }
}

void TestDesktopLocale::environmentName_data()
{
    // A null QByteArray leaves the variable unset; an empty one sets it empty.
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcTime");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("expected");
    // The winning value comes back whole, codeset and modifier included; cutting those off is left
    // to the constructor, as the fr_FR row of locale_data() shows.
    QTest::newRow("LC_ALL wins") << QByteArray("de_DE.UTF-8@euro") << QByteArray("fr_FR") << QByteArray("ja_JP")
                                 << "de_DE.UTF-8@euro";
    // With LC_ALL passed over, fr_FR rather than ja_JP also proves that LC_TIME ranks above LANG.
    QTest::newRow("empty LC_ALL counts as unset")
        << QByteArray("") << QByteArray("fr_FR") << QByteArray("ja_JP") << "fr_FR";
    QTest::newRow("LANG last") << QByteArray() << QByteArray("") << QByteArray("ja_JP.UTF-8") << "ja_JP.UTF-8";
    // The empty result is itself a valid constructor argument: the "empty" row of locale_data()
    // expects en-US for it.
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << "";
}

void TestDesktopLocale::environmentName()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcTime);
    QFETCH(QByteArray, lang);
    QFETCH(QString, expected);
    const QByteArray values[] = {lcAll, lcTime, lang};
    // Every row writes all three variables, so nothing is carried over from the row before or from
    // the machine. The test is isNull(), not isEmpty(), because QByteArray("") must reach the
    // environment as a set but empty variable.
    for (int i = 0; i < 3; ++i) {
        if (values[i].isNull())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], values[i]);
    }
    QCOMPARE(QString::fromStdString(DesktopLocale::environmentName()), expected);
}

void TestDesktopLocale::locale_data()
{
    QTest::addColumn<QString>("posixName");
    QTest::addColumn<QString>("localeName");
    // Expected patterns are in the notation windowsPattern() produces: tt is the day-half marker,
    // H a 24-hour hour and h a 12-hour one.
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("shortTime");
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << "de-DE"
                           << "dd.MM.yy"
                           << "HH:mm";
    QTest::newRow("en_US: 12-hour clock") << "en_US.UTF-8"
                                          << "en-US"
                                          << "M/d/yy"
                                          << "h:mm tt";
    QTest::newRow("en_GB") << "en_GB.UTF-8"
                           << "en-GB"
                           << "dd/MM/yyyy"
                           << "HH:mm";
    // Both the codeset and the modifier are dropped, so fr_FR.UTF-8@euro gives fr-FR.
    QTest::newRow("fr_FR with modifier") << "fr_FR.UTF-8@euro"
                                         << "fr-FR"
                                         << "dd/MM/yyyy"
                                         << "HH:mm";
    QTest::newRow("ja_JP: one-digit 24-hour hour") << "ja_JP.UTF-8"
                                                   << "ja-JP"
                                                   << "yyyy/MM/dd"
                                                   << "H:mm";
    QTest::newRow("ko_KR: marker first") << "ko_KR.UTF-8"
                                         << "ko-KR"
                                         << "yy. M. d."
                                         << "tt h:mm";
    // A missing territory is filled in: de gives the same three values as de_DE.UTF-8.
    QTest::newRow("language only") << "de"
                                   << "de-DE"
                                   << "dd.MM.yy"
                                   << "HH:mm";
    // This row and the four after it share one fallback, en-US with its own patterns, so no name
    // leaves a value empty.
    QTest::newRow("unknown name") << "xx_YY.UTF-8"
                                  << "en-US"
                                  << "M/d/yy"
                                  << "h:mm tt";
    QTest::newRow("C") << "C"
                       << "en-US"
                       << "M/d/yy"
                       << "h:mm tt";
    QTest::newRow("C.UTF-8") << "C.UTF-8"
                             << "en-US"
                             << "M/d/yy"
                             << "h:mm tt";
    QTest::newRow("POSIX") << "POSIX"
                           << "en-US"
                           << "M/d/yy"
                           << "h:mm tt";
    QTest::newRow("empty") << ""
                           << "en-US"
                           << "M/d/yy"
                           << "h:mm tt";
}

void TestDesktopLocale::locale()
{
    QFETCH(QString, posixName);
    QFETCH(QString, localeName);
    QFETCH(QString, shortDate);
    QFETCH(QString, shortTime);
    const DesktopLocale desktop(posixName.toStdString());
    QCOMPARE(QString::fromStdString(desktop.localeName()), localeName);
    QCOMPARE(QString::fromStdString(desktop.shortDate()), shortDate);
    QCOMPARE(QString::fromStdString(desktop.shortTime()), shortTime);
}

void TestDesktopLocale::windowsPattern_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("windows");
    QTest::newRow("date letters unchanged") << "dddd, d MMMM yyyy; ddd dd MMM yy M"
                                            << "dddd, d MMMM yyyy; ddd dd MMM yy M";
    // Without a marker Qt counts h from 0 to 23, while Windows always reads h as 12-hour. Left
    // alone, 15:04:05 would show as 3:04:05.
    QTest::newRow("h without marker is 24-hour") << "h:mm:ss"
                                                 << "H:mm:ss";
    QTest::newRow("hh without marker is 24-hour") << "hh.mm"
                                                  << "HH.mm";
    QTest::newRow("H stays") << "HH:mm"
                             << "HH:mm";
    // A marker anywhere in the pattern makes h 12-hour for Qt too, so h stays and only the marker
    // is rewritten.
    QTest::newRow("AP makes h 12-hour") << "h:mm AP"
                                        << "h:mm tt";
    QTest::newRow("ap, hh") << "hh:mm ap"
                            << "hh:mm tt";
    QTest::newRow("A and a alone") << "h A, h a"
                                   << "h tt, h tt";
    // The marker must be recognised without a separator, and still count for the h that follows
    // it.
    QTest::newRow("marker glued to the hour") << "APh:mm"
                                              << "tth:mm";
    // The zone has no counterpart in the result, and its space goes too, or the text would end in
    // a blank.
    QTest::newRow("time zone at the end goes with its space") << "HH:mm:ss t"
                                                              << "HH:mm:ss";
    QTest::newRow("time zone first goes with its space") << "t h:mm:ss AP"
                                                         << "h:mm:ss tt";
    QTest::newRow("milliseconds go with their dot") << "HH:mm:ss.zzz"
                                                    << "HH:mm:ss";
    // Two removals in one pattern: ",z" and " t" both go, leaving the seconds last.
    QTest::newRow("single z") << "HH:mm:ss,z t"
                              << "HH:mm:ss";
    // The bytes C2 A0 are the UTF-8 no-break space, which must be dropped with the zone like a
    // plain one.
    QTest::newRow("no-break space before the zone") << "HH:mm\xC2\xA0t"
                                                    << "HH:mm";
    // Letters inside quotes are text: 'h' must not turn into 'H', and 'a' must not turn into tt.
    QTest::newRow("quoted text kept, quoted a is no marker") << "H 'h' mm 'a'"
                                                             << "H 'h' mm 'a'";
    // Two apostrophes inside quotes stand for one and do not end the quoted run, so the letters of
    // clock are still text.
    QTest::newRow("doubled apostrophe kept") << "HH'h'mm 'o''clock'"
                                             << "HH'h'mm 'o''clock'";
    QTest::newRow("quoted letters kept with trailing dot") << "d.MM.yy '\xD0\xB3'."
                                                           << "d.MM.yy '\xD0\xB3'.";
    // Multi-byte characters pass through unquoted, unlike the ASCII letter x in the next row; only
    // the trailing zone is removed.
    QTest::newRow("non-ASCII literals kept") << "H\xE6\x99\x82mm\xE5\x88\x86 t"
                                             << "H\xE6\x99\x82mm\xE5\x88\x86";
    QTest::newRow("letter Qt takes literally is quoted") << "HHxmm"
                                                         << "HH'x'mm";
    // Qt knows yy and yyyy but prints a single y as it is, whereas Windows would read it as a
    // year, so it needs quotes.
    QTest::newRow("lone y is literal for Qt") << "y"
                                              << "'y'";
}

void TestDesktopLocale::windowsPattern()
{
    QFETCH(QString, qt);
    QFETCH(QString, windows);
    // QString converts to and from std::string as UTF-8, so the byte escapes in the table reach
    // the function unchanged.
    QCOMPARE(QString::fromStdString(DesktopLocale::windowsPattern(qt.toStdString())), windows);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDesktopLocale)
#include "tst_desktoplocale.moc"
