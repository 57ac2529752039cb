// SPDX-License-Identifier: MIT
// readRegistryValue: enumeration from index 0, exact names, first match, at most
// 1024 values, and the default with one printed line for a missing key or
// the end of the list.
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;

namespace {
const std::string key = "Software\\Test";
// The tables in lookup and missingKeyAndFailures store no 42, so a result equal to this there can
// only be the default handed back.
const RegistryData fallback = std::uint64_t{42};

// Builds exactly `count` values for a count of 1 or more, with `lastName` at index count - 1. The
// fillers hold their own index as a number and the last holds the text "found", so a hit on the
// wrong entry can't pass for the wanted one.
std::vector<RegistryValue> manyValues(int count, const std::string& lastName)
{
    std::vector<RegistryValue> values;
    for (int i = 0; i < count - 1; ++i)
        values.push_back({"v" + std::to_string(i), std::uint64_t(i)});
    values.push_back({lastName, std::string("found")});
    return values;
}
}  // namespace

// QTest keeps table cells by meta type, so addColumn and QFETCH need this declaration, and it has
// to stand outside any namespace.
Q_DECLARE_METATYPE(tarnwick::RegistryData)

class SystemSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<RegistryData>("result");
        QTest::addColumn<int>("printedLines");
        // A stored zero is a value like any other: it must come back as 0, without the default and
        // without a printed line.
        QTest::newRow("number") << "TaskbarSi" << RegistryData(std::uint64_t{0}) << 0;
        QTest::newRow("text") << "sShortTime" << RegistryData(std::string("HH:mm")) << 0;
        QTest::newRow("bytes") << "Settings" << RegistryData(RegistryBytes{1, 2, 3}) << 0;
        // "Twice" is stored as 1 and then as 2; the scan stops at the lower index, so 1 is
        // expected.
        QTest::newRow("first match wins") << "Twice" << RegistryData(std::uint64_t{1}) << 0;
        QTest::newRow("case differs") << "taskbarsi" << fallback << 1;
        QTest::newRow("absent") << "Nope" << fallback << 1;
    }
    void lookup()
    {
        QFETCH(QString, name);
        QFETCH(RegistryData, result);
        QFETCH(int, printedLines);
        FakePlatform platform;
        platform.setValues(key, {{"TaskbarSi", std::uint64_t{0}},
                                 {"sShortTime", std::string("HH:mm")},
                                 {"Settings", RegistryBytes{1, 2, 3}},
                                 {"Twice", std::uint64_t{1}},
                                 {"Twice", std::uint64_t{2}}});
        StdoutCapture out;
        QVERIFY(readRegistryValue(platform, QString::fromStdString(key), name, fallback) == result);
        QCOMPARE(out.lines().size(), printedLines);
    }

    void missingKeyAndFailures()
    {
        FakePlatform platform;
        platform.setValues(key, {{"A", std::uint64_t{1}}, {"B", std::uint64_t{2}}});
        // Index 1 is where "B" sits, so the scan passes "A" at index 0 and then fails before it
        // can see the wanted name.
        platform.failEnumAt(key, 1);
        StdoutCapture out;
        QVERIFY(readRegistryValue(platform, "Software\\Missing", "A", fallback) == fallback);
        QVERIFY(readRegistryValue(platform, QString::fromStdString(key), "B", fallback) == fallback);
        // Each line names what was read, not only the system's words.
        QCOMPARE(out.lines(),
                 QStringList({"Cannot read Software\\Missing\\A from the registry: The system cannot find the file "
                              "specified.",
                              "Cannot read " + QString::fromStdString(key) +
                                  "\\B from the registry: The data area passed to a system call is too small."}));
        // Unlike a missing key or a failed enumeration, a refused key isn't answered with the
        // default: the error reaches the caller.
        platform.denyKey("Software\\Denied");
        QVERIFY_EXCEPTION_THROWN(readRegistryValue(platform, "Software\\Denied", "A", fallback), PlatformError);
    }

    void atMost1024Values_data()
    {
        QTest::addColumn<int>("position");  // 1-based position of the wanted value
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("printedLines");
        QTest::newRow("index 1023") << 1024 << true << 0;
        // With 1025 values the wanted one sits at index 1024, just past the last index read, 1023.
        // Stopping at the limit prints nothing, whereas reaching the end of a shorter list prints
        // one line.
        QTest::newRow("index 1024") << 1025 << false << 0;
        QTest::newRow("index 1500") << 1501 << false << 0;
    }
    void atMost1024Values()
    {
        QFETCH(int, position);
        QFETCH(bool, found);
        QFETCH(int, printedLines);
        FakePlatform platform;
        // The position doubles as the count, which makes the wanted value the last one: 1024 gives
        // v0 to v1022 and then "Wanted" at index 1023.
        platform.setValues(key, manyValues(position, "Wanted"));
        StdoutCapture out;
        const RegistryData r = readRegistryValue(platform, QString::fromStdString(key), "Wanted", fallback);
        QCOMPARE(r == RegistryData(std::string("found")), found);
        QCOMPARE(out.lines().size(), printedLines);
    }

    void typedViews()
    {
        // Each view accepts only its own kind of data and converts nothing: the text "1" and the
        // single byte 1 are both unequal to the number 1.
        QVERIFY(regEquals(std::uint64_t{1}, 1));
        QVERIFY(!regEquals(std::string("1"), 1));
        QVERIFY(!regEquals(RegistryBytes{1}, 1));
        QCOMPARE(*regText(std::string("de-DE")), QString("de-DE"));
        QVERIFY(!regText(std::uint64_t{1}));
        // The trailing zero byte counts towards the size; bytes aren't cut at a zero as C text
        // would be.
        QCOMPARE(regBytes(RegistryBytes{0x7a, 0})->size(), 2);
        QVERIFY(!regBytes(std::string("x")));
    }

    void defaultsMeanABottomTaskbarThatStays()
    {
        const RegistryBytes stuck = windowsDefaultStuckRects();
        QCOMPARE(stuck.size(), std::size_t{48});
        // The cast gives QCOMPARE two ints and makes a failure print as a number.
        QCOMPARE(int(stuck[8]), 122);
        QCOMPARE(int(stuck[12]), 3);
        const RegistryBytes accent = windowsDefaultAccentPalette();
        QCOMPARE(accent.size(), std::size_t{32});
        QCOMPARE(int(accent[28]), 0x88);
    }
};

QTEST_GUILESS_MAIN(SystemSettingsTest)
#include "tst_systemsettings.moc"
