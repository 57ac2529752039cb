// SPDX-License-Identifier: MIT
// The real program beside a real panel: tint2 on every monitor of the
// virtual desktop, with a task list and a clock of its own, under openbox.
// The clocks sit on the panels, are not listed as tasks, and CornerOffset
// moves them off the panel's own clock. Without a window manager nobody
// lists tasks, so the test is skipped there.
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/XDesktop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using tarnwick::Setting;
using namespace tarnwick::test;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program's shown windows, as the X server has them.
QStringList shownWindowsOf(qint64 pid)
{
    return run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}

// Their rectangles in root coordinates, sorted by x (a window manager's
// frames stand between them and the root, so they are asked one by one).
QList<QRect> shownClocksOf(qint64 pid)
{
    QList<QRect> rects;
    for (const QString& window : shownWindowsOf(pid)) {
        QMap<QString, int> values;
        for (const QString& line : run("xdotool", {"getwindowgeometry", "--shell", window}).split('\n'))
            values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        rects << QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
    }
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return rects;
}

// The left edges of the program's clocks, when each is a clock on a
// panel: 150 x 40 on the bottom 40 pixels (openbox may nudge a window up by
// a few pixels; along the bar it leaves it where it was put).
QList<int> clocksOnPanels(qint64 pid)
{
    QList<int> lefts;
    for (const QRect& clock : shownClocksOf(pid)) {
        if (clock.size() != QSize(150, 40) || clock.top() < 1030 || clock.bottom() > 1079)
            return {};
        lefts << clock.x();
    }
    return lefts;
}

bool leftOutOfTaskLists(const QString& window)
{
    const QString state = run("xprop", {"-id", window, "_NET_WM_STATE"});
    return state.contains("_NET_WM_STATE_SKIP_TASKBAR") && state.contains("_NET_WM_STATE_SKIP_PAGER");
}

// The panels' work area: the whole desktop but their 40 pixels.
bool panelsStand()
{
    return run("xprop", {"-root", "_NET_WORKAREA"}).contains("0, 0, 5760, 1040");
}

void writeOffset(const TestHome& home, const QByteArray& text)
{
    QFile file(home.settingsFile(Setting::CornerOffset));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

}  // namespace

class PanelEndToEnd : public QObject {
    Q_OBJECT
    QProcess panel;

private slots:
    void initTestCase()
    {
        QVERIFY2(!displayNumber().isEmpty(), "needs DISPLAY on the three-monitor virtual desktop");
        if (!run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            QSKIP("needs a window manager: scripts/virtual-desktop.sh start N --wm");
        QVERIFY2(!QStandardPaths::findExecutable("tint2").isEmpty(), "needs tint2 (Debian package tint2)");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QDir::tempPath());  // none of the user's own panel settings
        panel.setProcessEnvironment(env);
        panel.start("tint2", {"-c", QStringLiteral(TARNWICK_FIXTURES "/panel.tint2rc")});
        QVERIFY(panel.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(panelsStand(), 15000);
    }

    void cleanupTestCase()
    {
        if (panel.state() == QProcess::NotRunning)
            return;
        panel.terminate();
        if (!panel.waitForFinished(5000))
            panel.kill();
        panel.waitForFinished(5000);
    }

    void onThePanelsOutOfTheTaskListsAndMovedByHand()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly));
        ProgramRun program(home.path());
        program.env().insert("TARNWICK_REGISTRY_FILE", QStringLiteral(TARNWICK_FIXTURES "/clocks-dark.reg"));
        program.start();

        // In the right corner of the second and third monitor's panel, cut
        // to its 40 pixels.
        const QList<int> inTheCorner{3682, 5602};
        QTRY_COMPARE_WITH_TIMEOUT(clocksOnPanels(program.pid()), inTheCorner, 15000);
        QStringList windows = shownWindowsOf(program.pid());
        QCOMPARE(windows.size(), 2);
        for (const QString& window : windows)
            QVERIFY2(leftOutOfTaskLists(window), qPrintable(window));

        // Moved off the panel's clock by hand, while running: rebuilt there,
        // and the new windows are left out too.
        writeOffset(home, "100\n");
        const QList<int> moved{3582, 5502};
        QTRY_COMPARE_WITH_TIMEOUT(clocksOnPanels(program.pid()), moved, 15000);
        windows = shownWindowsOf(program.pid());
        QCOMPARE(windows.size(), 2);
        for (const QString& window : windows)
            QVERIFY2(leftOutOfTaskLists(window), qPrintable(window));

        // Nonsense puts them back in the corner, with one line saying why.
        writeOffset(home, "far away");
        QTRY_COMPARE_WITH_TIMEOUT(clocksOnPanels(program.pid()), inTheCorner, 15000);
        QVERIFY(program.waitForLine("CornerOffset: \"far away\" is not a whole number", 5000));
        QVERIFY(program.running());
    }
};

QTEST_MAIN(PanelEndToEnd)
#include "tst_panel_e2e.moc"
