// SPDX-License-Identifier: MIT
// The real program on the three-monitor virtual desktop (1920x1080 each,
// side by side, 96 DPI): where its clocks are, as the X server reports them.
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/XDesktop.h"

#include <QWidget>
#include <QtTest>

using tarnwick::Setting;
using namespace tarnwick::test;

namespace {

// A registry export with the taskbar and theme values that matter here.
QString writeRegistry(const QString& folder, int taskbarSi, int byte8, int byte12)
{
    // Returns the path of the written file, or an empty string if it cannot be opened.
    const QString path = folder + "/registry.reg";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // Counted from 0, %1 is byte 8 of the list and %2 byte 12, hence the parameter names.
    QString settings = "30,00,00,00,fe,ff,ff,ff,%1,f4,00,00,%2,00,00,00,54,00,00,00,30,00,00,00,00,00,00,00,"
                       "08,04,00,00,80,07,00,00,38,04,00,00,60,00,00,00,01,00,00,00";
    // Each byte needs two hexadecimal digits: 3 becomes "03" and 0x7a becomes "7a".
    settings = settings.arg(byte8, 2, 16, QChar('0')).arg(byte12, 2, 16, QChar('0'));
    // The digits are decimal, which reads the same in a dword field for the values 0 and 1 used
    // here.
    f.write(
        QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced]\r\n"
                       "\"TaskbarSi\"=dword:%1\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StuckRects3]\r\n"
                       "\"Settings\"=hex:%2\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize]\r\n"
                       "\"SystemUsesLightTheme\"=dword:00000000\r\n")
            .arg(taskbarSi, 8, 10, QChar('0'))
            .arg(settings)
            .toUtf8());
    return path;
}

// One run of the program in a home of its own. Everything it reads at start-up, flags, registry
// and environment, is prepared before start().
struct Run {
    Run(const QList<Setting>& flags, int taskbarSi = 1, int byte8 = 0x7a, int byte12 = 3,
        const QStringList& environment = {})
        : program(home.path())
    {
        // A flag is set by the mere existence of its file, so opening it for writing is enough.
        // The welcome flag is always added, since start-up would otherwise wait for someone to
        // close the notice.
        for (const Setting flag : flags + QList<Setting>{Setting::WelcomeNoticeShown})
            QFile(home.settingsFile(flag)).open(QIODevice::WriteOnly);
        program.env().insert("TARNWICK_REGISTRY_FILE", writeRegistry(home.path(), taskbarSi, byte8, byte12));
        // Splits at the first "=" only: "QT_SCREEN_SCALE_FACTORS=DUMMY0=2;DUMMY1=1.5" gives that
        // name and the value "DUMMY0=2;DUMMY1=1.5".
        for (const QString& entry : environment)
            program.env().insert(entry.section('=', 0, 0), entry.section('=', 1));
        program.start();
    }
    // Waits until the program shows `count` clock windows; returns them.
    QList<QRect> clocks(int count, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        QList<QRect> rects;
        while (t.elapsed() < ms) {
            // Returns at the first match, so a count that is already right proves nothing about
            // what happens later; a test that expects no change has to wait before it asks.
            rects = viewableWindowsOfProcess(program.pid());
            if (rects.size() == count)
                return rects;
            QTest::qWait(100);
        }
        // On a timeout the last windows seen are returned, so that the caller's comparison fails
        // and prints them.
        return rects;
    }
    // Must stay declared before `program`, whose constructor takes its path; it is also destroyed
    // after it, so the folder outlives the process object.
    TestHome home;
    ProgramRun program;
};

// The second monitor spans x 1920 to 3839: 3682 + 150 = 3832 leaves 8 pixels at its right edge,
// and 1032 + 48 = 1080 is its bottom. The third clock is the same, 1920 further right.
const QRect second(3682, 1032, 150, 48);
const QRect third(5602, 1032, 150, 48);

}  // namespace

// Each test starts its own program, but all share the desktop's monitors, so a change to these
// must be undone.
class ClocksEndToEnd : public QObject {
    Q_OBJECT
    bool monitorOff = false;

private slots:
    void initTestCase()
    {
        QVERIFY2(!displayNumber().isEmpty(), "needs DISPLAY on the three-monitor virtual desktop");
        // The expected positions hold only for this layout; a failure here keeps all the tests
        // from running.
        QCOMPARE(QGuiApplication::screens().size(), 3);
    }

    // A failed hot-plug test must not leave the next tests with two monitors.
    void cleanup()
    {
        // The flag is cleared only when the script succeeds, so after a failure the next cleanup
        // tries again.
        if (monitorOff && desktopScript({"monitor", displayNumber(), "on", "2"}))
            monitorOff = false;
    }

    void placement_data()
    {
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<int>("taskbarSi");
        QTest::addColumn<int>("byte12");
        QTest::addColumn<QList<QRect>>("clocks");
        QTest::newRow("second and third monitor") << QList<Setting>{} << 1 << 3 << QList<QRect>{second, third};
        // The primary monitor's clock keeps the same distance: 1762 + 150 = 1912, 8 short of 1920.
        QTest::newRow("primary too") << QList<Setting>{Setting::ForceClockOnFirstMonitor} << 1 << 3
                                     << QList<QRect>{QRect(1762, 1032, 150, 48), second, third};
        QTest::newRow("taskbar at the top")
            << QList<Setting>{} << 1 << 1 << QList<QRect>{QRect(3682, 0, 150, 48), QRect(5602, 0, 150, 48)};
        // The same registry byte as in the row above, but the flag outweighs it.
        QTest::newRow("forced to the bottom")
            << QList<Setting>{Setting::ForceOnBottom} << 1 << 1 << QList<QRect>{second, third};
        // Mirrored: 1920 + 8 = 1928 and 3840 + 8 = 3848.
        QTest::newRow("on the left") << QList<Setting>{Setting::ClockOnTheLeft} << 1 << 3
                                     << QList<QRect>{QRect(1928, 1032, 150, 48), QRect(3848, 1032, 150, 48)};
        QTest::newRow("placed through the window system")
            << QList<Setting>{Setting::EnableWin32API} << 1 << 3 << QList<QRect>{second, third};
        // Wider and lower, yet tied to the same corner: 3632 + 200 = 3832 and 1048 + 32 = 1080.
        QTest::newRow("small taskbar") << QList<Setting>{} << 0 << 3
                                       << QList<QRect>{QRect(3632, 1048, 200, 32), QRect(5552, 1048, 200, 32)};
    }
    void placement()
    {
        QFETCH(QList<Setting>, flags);
        QFETCH(int, taskbarSi);
        QFETCH(int, byte12);
        QFETCH(QList<QRect>, clocks);
        Run run(flags, taskbarSi, 0x7a, byte12);
        // The expected list also gives the count to wait for. The lists are compared in order,
        // from the left monitor to the right.
        QCOMPARE(run.clocks(clocks.size()), clocks);
        QVERIFY(run.program.running());
    }

    // Qt's scaling asked for in the environment, for other Qt programs,
    // leaves the clocks as they are.
    void scalingForOtherProgramsIsIgnored_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("global factor") << QStringList{"QT_SCALE_FACTOR=2"};
        QTest::newRow("all of them") << QStringList{
            "QT_SCALE_FACTOR=1.5", "QT_SCREEN_SCALE_FACTORS=DUMMY0=2;DUMMY1=1.5;DUMMY2=2",
            "QT_AUTO_SCREEN_SCALE_FACTOR=1", "QT_ENABLE_HIGHDPI_SCALING=1", "QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil"};
    }
    void scalingForOtherProgramsIsIgnored()
    {
        QFETCH(QStringList, environment);
        Run run({}, 1, 0x7a, 3, environment);
        // Same rectangles as without any scaling variable, in size as well as place.
        QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
    }

    void monitorUnpluggedAndBack()
    {
        Run run({});
        QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
        // The screen watch must be running before the monitor goes.
        QVERIFY(run.program.waitForLine("screenCheckThread", 5000));
        QVERIFY(desktopScript({"monitor", displayNumber(), "off", "2"}));
        // Set at once, because a failing check below leaves the function and cleanup() must then
        // bring the monitor back.
        monitorOff = true;
        QVERIFY(run.program.waitForLine("checkLoop", 10000));
        // The script counts monitors from 0, so "2" is the third one and the second keeps its
        // clock.
        QCOMPARE(run.clocks(1), QList<QRect>{second});
        QTest::qWait(1500);  // no second rebuild follows
        QCOMPARE(run.program.lines().count("checkLoop"), 1);
        QVERIFY(desktopScript({"monitor", displayNumber(), "on", "2"}));
        monitorOff = false;
        // The first rebuild's line is still in the output, so only the count can show that another
        // one came.
        QTRY_COMPARE_WITH_TIMEOUT(run.program.lines().count("checkLoop"), 2, 10000);
        QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
        // Time for a surplus rebuild to show itself before the count is checked again.
        QTest::qWait(1500);
        QCOMPARE(run.program.lines().count("checkLoop"), 2);
    }

    void fullScreenWindowHidesItsClock_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("with the flag") << true;
        QTest::newRow("without it") << false;
    }
    void fullScreenWindowHidesItsClock()
    {
        QFETCH(bool, flag);
        Run run(flag ? QList<Setting>{Setting::EnableHideOnFullScreen} : QList<Setting>{});
        QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
        // A window that covers the second monitor exactly.
        QWidget film;
        // Without a frame the geometry is the whole window, so it covers x 1920 to 3839 with no
        // offset.
        film.setWindowFlag(Qt::FramelessWindowHint);
        film.setGeometry(1920, 0, 1920, 1080);
        film.show();
        QVERIFY(QTest::qWaitForWindowExposed(&film));
        if (flag)
            QCOMPARE(run.clocks(1), QList<QRect>{third});
        else {
            // Both clocks are there already and clocks(2) would return at once; the pause gives
            // the program time to hide one wrongly.
            QTest::qWait(1000);
            QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
        }
        film.hide();
        // With the flag this shows that the clock returns once the window is gone; without it,
        // that nothing changed.
        QCOMPARE(run.clocks(2), (QList<QRect>{second, third}));
    }
};

// The full-screen window is a QWidget, which needs the QApplication that this macro creates.
QTEST_MAIN(ClocksEndToEnd)
#include "tst_clocks_e2e.moc"
