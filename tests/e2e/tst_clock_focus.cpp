// SPDX-License-Identifier: MIT
// The real program under a window manager (openbox on the virtual desktop):
// a click on a clock, and the clocks made anew, leave the keyboard with the
// application the user is typing in. Without a window manager nobody moves
// the keyboard anyway, so the test is skipped there.
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/XDesktop.h"

#include <QLineEdit>
#include <QProcess>
#include <QtTest>

using tarnwick::Setting;
using namespace tarnwick::test;

namespace {

QString xdotool(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The window the window manager calls active (_NET_ACTIVE_WINDOW).
quint64 activeWindow()
{
    return xdotool({QStringLiteral("getactivewindow")}).toULongLong();
}

// The centres of the program's shown windows, as the X server has them.
QList<QPoint> windowCentres(qint64 pid)
{
    QList<QPoint> centres;
    const QStringList ids = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n');
    for (const QString& id : ids) {
        if (id.isEmpty())
            continue;
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", id}).split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("X="))
                x = value.toInt();
            else if (line.startsWith("Y="))
                y = value.toInt();
            else if (line.startsWith("WIDTH="))
                w = value.toInt();
            else if (line.startsWith("HEIGHT="))
                h = value.toInt();
        }
        if (w > 1 && h > 1)
            centres << QPoint(x + w / 2, y + h / 2);
    }
    return centres;
}

}  // namespace

class ClockFocus : public QObject {
    Q_OBJECT
    bool monitorOff = false;

private slots:
    void initTestCase()
    {
        QVERIFY2(!displayNumber().isEmpty(), "needs DISPLAY on the three-monitor virtual desktop");
        QProcess check;
        check.start(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
        check.waitForFinished(5000);
        if (!check.readAllStandardOutput().contains("window id"))
            QSKIP("needs a window manager: scripts/virtual-desktop.sh start N --wm");
    }

    void cleanup()
    {
        if (monitorOff && desktopScript({"monitor", displayNumber(), "on", "2"}))
            monitorOff = false;
    }

    void clickAndRebuildLeaveTheKeyboardWhereItWas()
    {
        TestHome home;
        QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly);
        ProgramRun program(home.path());
        program.start();
        QTRY_COMPARE_WITH_TIMEOUT(windowCentres(program.pid()).size(), 2, 15000);

        QLineEdit typing;
        typing.setWindowTitle(QStringLiteral("typing here"));
        typing.setGeometry(200, 200, 400, 60);
        typing.show();
        typing.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&typing));
        const quint64 typingWindow = typing.winId();
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), typingWindow, 5000);

        const QPoint clock = windowCentres(program.pid()).first();
        xdotool({"mousemove", "--sync", QString::number(clock.x()), QString::number(clock.y()), "click", "1"});
        QTest::qWait(1000);
        QCOMPARE(activeWindow(), typingWindow);
        QVERIFY(typing.isActiveWindow());

        // A monitor unplugged and back: every clock is closed and made anew.
        QVERIFY(desktopScript({"monitor", displayNumber(), "off", "2"}));
        monitorOff = true;
        QTRY_COMPARE_WITH_TIMEOUT(windowCentres(program.pid()).size(), 1, 15000);
        QVERIFY(desktopScript({"monitor", displayNumber(), "on", "2"}));
        monitorOff = false;
        QTRY_COMPARE_WITH_TIMEOUT(windowCentres(program.pid()).size(), 2, 15000);
        QTest::qWait(1000);
        QCOMPARE(activeWindow(), typingWindow);
        QVERIFY(program.running());
    }
};

QTEST_MAIN(ClockFocus)
#include "tst_clock_focus.moc"
