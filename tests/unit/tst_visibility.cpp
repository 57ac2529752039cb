// SPDX-License-Identifier: MIT
// When a clock shows and hides: the decision order with its strict cursor
// bounds, the full-screen scan, and the loops that drive them.
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/Visibility.h"
#include "support/FakePlatform.h"
#include "support/GuiCounter.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::GuiCounter;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

Q_DECLARE_METATYPE(tarnwick::VisibilityAction)

namespace {
using A = VisibilityAction;

void setFlag(const TestHome& home, const char* key)
{
    QFile f(home.settingsFile(key));
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A screen at 0,0 800 x 600 with a 48 design-pixel clock.
VisibilityState screenState()
{
    VisibilityState s;
    s.screen = QRect(0, 0, 800, 600);
    s.preferredHeight = 48;
    return s;
}
}  // namespace

class VisibilityTest : public QObject {
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("hideOnFullScreen");
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<bool>("disableHideWithTaskbar");
        QTest::addColumn<bool>("rdp");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<VisibilityAction>("action");
        const QPoint any(400, 300);
        QTest::newRow("nothing special") << false << false << false << false << false << any << A::Show;
        QTest::newRow("full screen, flag") << true << true << false << false << false << any << A::Hide;
        QTest::newRow("full screen, no flag") << true << false << false << false << false << any << A::Show;
        QTest::newRow("auto-hide, last row") << false << false << true << false << false << QPoint(400, 599) << A::Show;
        QTest::newRow("auto-hide, left corner")
            << false << false << true << false << false << QPoint(0, 599) << A::Keep;
        QTest::newRow("auto-hide, right edge")
            << false << false << true << false << false << QPoint(800, 599) << A::Keep;
        QTest::newRow("auto-hide, threshold")
            << false << false << true << false << false << QPoint(400, 552) << A::Hide;
        QTest::newRow("auto-hide, band top") << false << false << true << false << false << QPoint(400, 553) << A::Keep;
        QTest::newRow("auto-hide, band bottom")
            << false << false << true << false << false << QPoint(400, 598) << A::Keep;
        QTest::newRow("auto-hide beats rdp") << false << false << true << false << true << QPoint(400, 599) << A::Show;
        QTest::newRow("auto-hide disabled") << false << false << true << true << false << QPoint(400, 100) << A::Show;
        QTest::newRow("rdp") << false << false << false << false << true << any << A::Hide;
        QTest::newRow("full screen beats auto-hide")
            << true << true << true << false << false << QPoint(400, 599) << A::Hide;
    }
    void decision()
    {
        QFETCH(bool, fullScreen);
        QFETCH(bool, hideOnFullScreen);
        QFETCH(bool, autoHide);
        QFETCH(bool, disableHideWithTaskbar);
        QFETCH(bool, rdp);
        QFETCH(QPoint, cursor);
        QFETCH(VisibilityAction, action);
        VisibilityState s = screenState();
        s.fullScreen = fullScreen;
        s.hideOnFullScreen = hideOnFullScreen;
        s.autoHide = autoHide;
        s.disableHideWithTaskbar = disableHideWithTaskbar;
        s.rdpRunning = rdp;
        s.hideOnRDP = true;
        int cursorReads = 0;
        QCOMPARE(decideVisibility(s,
                                  [&] {
                                      ++cursorReads;
                                      return cursor;
                                  }),
                 action);
        // The cursor is looked at only while the taskbar rule applies.
        QCOMPARE(cursorReads > 0, autoHide && !disableHideWithTaskbar && !(fullScreen && hideOnFullScreen));
    }

    void fullScreenScan_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QRect>("rect");  // left, top, right, bottom as x, y, w, h fields
        QTest::addColumn<bool>("vanished");
        QTest::addColumn<bool>("onFirstMonitor");
        QTest::addColumn<QString>("process");
        QTest::addColumn<bool>("found");
        QTest::newRow("covers the screen") << true << QRect(0, 0, 800, 600) << false << false << "" << true;
        QTest::newRow("one pixel short") << true << QRect(0, 0, 800, 599) << false << false << "" << false;
        QTest::newRow("invisible") << false << QRect(0, 0, 800, 600) << false << false << "" << false;
        QTest::newRow("vanished mid-scan") << true << QRect(0, 0, 800, 600) << true << false << "" << false;
        QTest::newRow("text input host") << true << QRect(0, 0, 800, 600) << false << true << "TextInputHost.exe"
                                         << false;
        QTest::newRow("other process") << true << QRect(0, 0, 800, 600) << false << true << "game.exe" << true;
        QTest::newRow("process gone") << true << QRect(0, 0, 800, 600) << false << true << "" << false;
    }
    void fullScreenScan()
    {
        QFETCH(bool, visible);
        QFETCH(QRect, rect);
        QFETCH(bool, vanished);
        QFETCH(bool, onFirstMonitor);
        QFETCH(QString, process);
        QFETCH(bool, found);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app, 1.0, 1.0, QGuiApplication::primaryScreen());
        FakePlatform::FakeWindow w;
        w.handle = 77;
        w.visible = visible;
        w.rect = {rect.x(), rect.y(), rect.width(), rect.height()};
        w.vanished = vanished;
        w.pid = 4242;
        w.title = "Film";
        FakePlatform::FakeWindow other{78, true, {0, 0, 10, 10}, "small", 1, false};
        platform.setWindows({other, w});
        if (!process.isEmpty())
            platform.setProcessNamesById(4242, {process.toStdString()});
        QCOMPARE(theresFullScreenWin(clock, onFirstMonitor), found);
    }

    void hidesUnderAFullScreenWindowOnlyWithTheFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("EnableHideOnFullScreen") << true;
        QTest::newRow("without it") << false;
    }
    void hidesUnderAFullScreenWindowOnlyWithTheFlag()
    {
        QFETCH(bool, flag);
        TestHome home;
        if (flag)
            setFlag(home, "EnableHideOnFullScreen");
        FakePlatform platform;
        platform.setWindows({{9, true, {0, 0, 800, 600}, "Film", 1, false}});
        App app(platform, home.path());
        app.timeStr.set("9:05");
        Clock clock(app, 1.0, 1.0, QGuiApplication::primaryScreen());
        GuiCounter hides(&clock, &Clock::hideSignal);
        GuiCounter shows(&clock, &Clock::refresh);
        QTest::qWait(500);  // two cycles of the loop
        QCOMPARE(hides.count() == 0, !flag);
        if (flag)
            QTRY_VERIFY(!clock.isVisible());
        else
            QVERIFY(shows.count() >= 4 && clock.isVisible());
    }

    void remoteDesktopHidesThroughTheCopyLoop()
    {
        TestHome home;
        setFlag(home, "EnableHideOnRDP");
        FakePlatform platform;
        platform.setProcesses({"explorer.exe", "mstsc.exe"});
        App app(platform, home.path());
        app.remoteDesktopWorker = std::make_unique<KillableThread>([&app] { checkRDP(app); }, true);
        app.remoteDesktopWorker->start();
        QTRY_VERIFY(app.isRDPRunning.load());
        Clock clock(app, 1.0, 1.0, QGuiApplication::primaryScreen());
        QVERIFY(clock.remoteDesktopCopyWorker->isStarted());
        QTRY_VERIFY(!clock.isVisible());
        GuiCounter shows(&clock, &Clock::refresh);
        QTest::qWait(300);
        QCOMPARE(shows.count(), 0);
    }

    void processNameMustMatchExactly()
    {
        TestHome home;
        FakePlatform platform;
        platform.setProcesses({"MSTSC.EXE", "mstsc.exe.bak"});
        App app(platform, home.path());
        app.isRDPRunning = true;
        app.remoteDesktopWorker = std::make_unique<KillableThread>([&app] { checkRDP(app); }, true);
        app.remoteDesktopWorker->start();
        QTRY_VERIFY(!app.isRDPRunning.load());
    }
};

QTEST_MAIN(VisibilityTest)
#include "tst_visibility.moc"
