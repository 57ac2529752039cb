// SPDX-License-Identifier: MIT
// The real binary with a real notification area (trayer) on a desktop of its
// own: clicks on the tray icon, the menu a right click on a clock opens, and
// the quit entry. The desktop runs on display TARNWICK_TRAY_DISPLAY when
// set, else on a number the X server finds free, so it never meets the
// desktop the other tests share, nor anyone else's.
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QtTest>

using tarnwick::Setting;
using tarnwick::test::ProgramRun;
using tarnwick::test::TestHome;

namespace {

QString desktopScript()
{
    return QStringLiteral(TARNWICK_SCRIPTS "/virtual-desktop.sh");
}

// Known once initTestCase has started the desktop.
QString startedDisplayNumber;

QString displayName()
{
    return QLatin1Char(':') + startedDisplayNumber;
}

// Runs an X tool on our display and returns what it printed.
QString x11(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program's mapped windows as X places them.
QList<QRect> visibleWindows()
{
    QList<QRect> windows;
    const QStringList ids =
        x11("xdotool", {"search", "--onlyvisible", "--class", "tarnwick"}).split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        QMap<QString, int> v;
        for (const QString& line : x11("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                v[line.left(eq)] = line.mid(eq + 1).toInt();
        }
        windows << QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
    }
    return windows;
}

// The tray icon is the small one, embedded in trayer's panel.
QRect trayIcon()
{
    for (const QRect& r : visibleWindows())
        if (r.width() > 1 && r.width() <= 32 && r.height() <= 32)
            return r;
    return {};
}

// The menu is the only tall window of the program.
QRect openMenu()
{
    for (const QRect& r : visibleWindows())
        if (r.height() > 100)
            return r;
    return {};
}

void click(const QPoint& p, int button)
{
    // No --sync: it waits for a motion that never comes when the pointer
    // is there already.
    x11("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", QString::number(button)});
}

int count(ProgramRun& run, const QString& line)
{
    return run.lines().count(line);
}

}  // namespace

class TrayEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString wanted = qEnvironmentVariable("TARNWICK_TRAY_DISPLAY", QStringLiteral("auto"));
        QProcess start;
        start.start("bash", {desktopScript(), "start", wanted, "--tray"});
        QVERIFY(start.waitForFinished(120000));
        QVERIFY2(start.exitCode() == 0, start.readAllStandardError().constData());
        const QString said = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
        startedDisplayNumber = said.section(QStringLiteral("DISPLAY=:"), -1);
        QVERIFY2(!startedDisplayNumber.isEmpty(), qPrintable(said));
        desktopStarted_ = true;
    }

    void cleanupTestCase()
    {
        if (!desktopStarted_)
            return;
        QProcess stop;
        stop.start("bash", {desktopScript(), "stop", startedDisplayNumber});
        QVERIFY(stop.waitForFinished(60000));
    }

    // A right click opens the menu and nothing else; a left click rebuilds
    // the clocks (each build starts one screen watch, which says so); the
    // quit entry ends the program with 0 and takes the icon with it.
    void clicksOnTheTrayIcon()
    {
        TestHome home;
        ProgramRun run(home.path());
        startProgram(run, home);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!trayIcon().isNull(), 10000);
        const QPoint icon = trayIcon().center();
        QCOMPARE(count(run, "screenCheckThread"), 1);

        click(icon, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!openMenu().isNull(), 10000);
        x11("xdotool", {"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(openMenu().isNull(), 10000);

        click(icon, 1);
        QVERIFY(run.waitForLine("close", 10000));
        QTRY_COMPARE_WITH_TIMEOUT(count(run, "screenCheckThread"), 2, 10000);
        // Both clocks of the first build closed once, by the left click only.
        QCOMPARE(count(run, "close"), 2);

        click(icon, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!openMenu().isNull(), 10000);
        const QRect menu = openMenu();
        click(QPoint(menu.center().x(), menu.bottom() - 20), 1);  // "Quit Tarnwick", the last entry
        QVERIFY(run.waitForExit(10000));
        QVERIFY(!run.crashed());
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(count(run, "screenCheckThread"), 2);
        QTRY_VERIFY_WITH_TIMEOUT(trayIcon().isNull(), 10000);
    }

    // The German menu from a right click on the clock of the second
    // monitor (3682, 1032, 150 x 48 at 96 DPI): the first time 220 px above
    // the clock, since its height is not known yet; then exactly on top of
    // it. The screenshot is left in the test's working folder (the build
    // tree's) for a human eye.
    void rightClickOnAClockInGerman()
    {
        TestHome home;
        QFile language(home.settingsFile(Setting::PreferredLanguage));
        QVERIFY(language.open(QIODevice::WriteOnly));
        language.write("de");
        language.close();
        ProgramRun run(home.path());
        startProgram(run, home);
        if (QTest::currentTestFailed())
            return;
        const QRect clock(3682, 1032, 150, 48);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows().contains(clock), 10000);

        click(clock.center(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!openMenu().isNull(), 10000);
        const QRect first = openMenu();
        QVERIFY(run.waitForLine("480", 10000));
        QCOMPARE(first.y(), clock.y() - 220);
        QVERIFY(first.left() >= 1920 && first.right() < 3840);
        const QString shot = QDir::current().absoluteFilePath("tarnwick-menu-de.png");
        x11("import", {"-window", "root", "-crop", "700x420+3300+660", shot});
        QVERIFY(QFileInfo(shot).size() > 0);
        qInfo("screenshot of the German menu: %s", qPrintable(shot));
        x11("xdotool", {"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(openMenu().isNull(), 10000);

        click(clock.center(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!openMenu().isNull(), 10000);
        const QRect second = openMenu();
        QVERIFY(run.waitForLine(QString::number(second.height()), 10000));
        QCOMPARE(second.y() + second.height(), clock.y());
        x11("xdotool", {"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(openMenu().isNull(), 10000);
        QCOMPARE(count(run, "screenCheckThread"), 1);  // a right click rebuilds nothing
    }

private:
    // The program on our desktop, dark theme, past the welcome notice, its
    // clocks built.
    static void startProgram(ProgramRun& run, const TestHome& home)
    {
        QFile flag(home.settingsFile(Setting::WelcomeNoticeShown));
        QVERIFY(flag.open(QIODevice::WriteOnly));
        run.env().insert("DISPLAY", displayName());
        run.env().remove("QT_QPA_PLATFORM");
        run.env().insert("TARNWICK_REGISTRY_FILE", TARNWICK_FIXTURES "/clocks-dark.reg");
        run.start();
        QVERIFY(run.waitForLine("screenCheckThread", 20000));
    }

    bool desktopStarted_ = false;
};

QTEST_GUILESS_MAIN(TrayEndToEndTest)
#include "tst_tray_e2e.moc"
