// SPDX-License-Identifier: MIT
// Windows kept out of task lists on a real X server: the states panels read
// (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER) are on the window
// when it is shown, stay through hiding and showing again, and come back
// when a window manager drops them, with or without a window manager (the
// openbox stage runs this again under one).
#include "platform/x11/X11Platform.h"

#include <QProcess>
#include <QWidget>
#include <QtTest>

using namespace tarnwick;

namespace {

const QStringList skipStates{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};

QString xprop(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The window's _NET_WM_STATE as the X server has it; empty when absent.
QStringList stateOf(const QWidget& window)
{
    const QString line = xprop({"-id", QString::number(window.winId()), "_NET_WM_STATE"});
    if (!line.contains(QLatin1Char('=')))
        return {};
    return line.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts).replaceInStrings(" ", "");
}

bool hasSkipStates(const QWidget& window)
{
    const QStringList state = stateOf(window);
    return state.contains(skipStates[0]) && state.contains(skipStates[1]);
}

bool windowManagerRuns()
{
    return xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// A window made the way the clocks are: a frameless tool window on top.
struct ToolWindow {
    explicit ToolWindow(Platform& platform)
    {
        window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.setGeometry(2000, 900, 150, 48);
        platform.keepOutOfTaskLists(static_cast<std::uintptr_t>(window.winId()));
    }
    QWidget window;
};

}  // namespace

class X11TaskListsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (DISPLAY)"); }

    void shownWithTheStatesAndQtsOwn()
    {
        x11::X11Platform platform;
        ToolWindow tool(platform);
        // Before the first map, where a window manager takes them from.
        QVERIFY(hasSkipStates(tool.window));
        tool.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
        QTRY_VERIFY(hasSkipStates(tool.window));
        // Qt's own state of a window on top is kept beside them.
        QVERIFY2(stateOf(tool.window).contains("_NET_WM_STATE_ABOVE"), qPrintable(stateOf(tool.window).join(' ')));
    }

    // A window manager removes the state of a window it no longer manages;
    // a hidden window gets the states back, as removing the property by
    // hand shows the same way with or without one.
    void keptThroughHidingAndShowing()
    {
        x11::X11Platform platform;
        ToolWindow tool(platform);
        for (int round = 0; round < 2; ++round) {
            tool.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
            QTRY_VERIFY(hasSkipStates(tool.window));
            tool.window.hide();
            QTRY_VERIFY(hasSkipStates(tool.window));
            xprop({"-id", QString::number(tool.window.winId()), "-remove", "_NET_WM_STATE"});
            QTRY_VERIFY(hasSkipStates(tool.window));
        }
        tool.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
        QTRY_VERIFY(hasSkipStates(tool.window));
    }

    // The state of a shown window is the window manager's: the states are
    // asked of it when it publishes a state without them.
    void askedOfTheWindowManagerWhileShown()
    {
        if (!windowManagerRuns())
            QSKIP("needs a window manager: scripts/virtual-desktop.sh start N --wm");
        x11::X11Platform platform;
        ToolWindow tool(platform);
        tool.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
        QTRY_VERIFY(hasSkipStates(tool.window));
        xprop({"-id", QString::number(tool.window.winId()), "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
               "_NET_WM_STATE_ABOVE"});
        QTRY_VERIFY(hasSkipStates(tool.window));
    }

    // Only the windows handed over carry the states.
    void otherWindowsAreLeftAlone()
    {
        x11::X11Platform platform;
        ToolWindow tool(platform);
        QWidget ordinary;
        ordinary.setGeometry(2300, 600, 200, 100);
        ordinary.show();
        tool.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ordinary));
        QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
        QTRY_VERIFY(hasSkipStates(tool.window));
        const QStringList state = stateOf(ordinary);
        QVERIFY2(!state.contains(skipStates[0]) && !state.contains(skipStates[1]), qPrintable(state.join(' ')));
    }
};

QTEST_MAIN(X11TaskListsTest)
#include "tst_x11tasklists.moc"
