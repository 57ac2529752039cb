// SPDX-License-Identifier: MIT
// The display-change filter: after a display change the program hands
// itself the work-area notice, once for a burst of them, through a window
// of its own that exists even when no clock does; the message itself goes
// on to Qt; and the clock set installs the filter with its screen watch.
#include "app/App.h"
#include "clock/ClockSet.h"
#include "clock/DisplayChangeFilter.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QAbstractEventDispatcher>
#include <QWindow>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {

// A message as the fake platform sees it: anything that is not null.
int someMessage = 0;

// The native windows of the program that nobody sees.
QSet<WId> hiddenWindows()
{
    QSet<WId> ids;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && !window->isVisible())
            ids.insert(window->winId());
    }
    return ids;
}

std::string noticeTo(WId window)
{
    return "sendWorkAreaChange " + std::to_string(window);
}

}  // namespace

class DisplayChangeFilterTest : public QObject {
    Q_OBJECT
private slots:
    void aBurstOfDisplayChangesGivesOneNotice()
    {
        FakePlatform platform;
        QVERIFY(hiddenWindows().isEmpty());
        DisplayChangeFilter filter(platform, [] {});
        // The filter's own window, there with no other window of the program.
        const QSet<WId> own = hiddenWindows();
        QCOMPARE(own.size(), 1);
        long result = 0;
        // One message per window of the program, as the system sends them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!filter.nativeEventFilter("test_display_change", &someMessage, &result));
        // Not in the middle of Qt's own handling of the message.
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);
        QTRY_COMPARE(platform.countCalls("sendWorkAreaChange"), 1);
        QCOMPARE(platform.calls().back(), noticeTo(*own.begin()));
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 1);

        // A later change gets its own.
        QVERIFY(!filter.nativeEventFilter("test_display_change", &someMessage, &result));
        QTRY_COMPARE(platform.countCalls("sendWorkAreaChange"), 2);
    }

    void otherMessagesAreLeftAlone()
    {
        FakePlatform platform;
        int taskbarChanges = 0;
        DisplayChangeFilter filter(platform, [&taskbarChanges] { ++taskbarChanges; });
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &someMessage, &result));
        QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &someMessage, &result));
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);
        QCOMPARE(taskbarChanges, 0);
    }

    // A taskbar notice is passed on as it comes (the clock set waits for
    // the burst to end), goes on to Qt, and is no display change.
    void taskbarChangesArePassedOn()
    {
        FakePlatform platform;
        int taskbarChanges = 0;
        DisplayChangeFilter filter(platform, [&taskbarChanges] { ++taskbarChanges; });
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("test_taskbar_change", &someMessage, &result));
        QVERIFY(!filter.nativeEventFilter("test_taskbar_change", &someMessage, &result));
        QCOMPARE(taskbarChanges, 2);
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);
    }

    void theClockSetInstallsItWithItsScreenWatch()
    {
        TestHome home;
        FakePlatform platform;
        long result = 0;
        {
            App app(platform, home.path());
            app.clockSet.watchScreens();
            QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", &someMessage, &result);
            QTRY_COMPARE(platform.countCalls("sendWorkAreaChange"), 1);
        }
        // Gone with its clock set, and its window with it.
        QVERIFY(hiddenWindows().isEmpty());
        QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", &someMessage, &result);
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 1);
    }
};

QTEST_MAIN(DisplayChangeFilterTest)
#include "tst_displaychangefilter.moc"
