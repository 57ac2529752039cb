// SPDX-License-Identifier: MIT
// The display-change filter: after a display change one window of the
// program is handed the work-area notice, once for a burst of them, the
// message itself goes on to Qt, and the clock set installs the filter with
// its screen watch.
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

std::string noticeTo(const QWindow& window)
{
    return "sendWorkAreaChange " + std::to_string(window.winId());
}

}  // namespace

class DisplayChangeFilterTest : public QObject {
    Q_OBJECT
private slots:
    void aBurstOfDisplayChangesGivesOneNotice()
    {
        FakePlatform platform;
        DisplayChangeFilter filter(platform);
        QWindow window;
        window.create();
        long result = 0;
        // One message per window of the program, as the system sends them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!filter.nativeEventFilter("test_display_change", &someMessage, &result));
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);  // not in the middle of Qt's handling
        QTRY_COMPARE(platform.countCalls("sendWorkAreaChange"), 1);
        QCOMPARE(platform.calls().back(), noticeTo(window));
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 1);

        // A later change gets its own.
        QVERIFY(!filter.nativeEventFilter("test_display_change", &someMessage, &result));
        QTRY_COMPARE(platform.countCalls("sendWorkAreaChange"), 2);
    }

    void otherMessagesAreLeftAlone()
    {
        FakePlatform platform;
        DisplayChangeFilter filter(platform);
        QWindow window;
        window.create();
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &someMessage, &result));
        QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &someMessage, &result));
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);
    }

    void withoutAWindowNothingIsSent()
    {
        FakePlatform platform;
        DisplayChangeFilter filter(platform);
        QWindow neverMade;  // no native window yet, and none is made for this
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("test_display_change", &someMessage, &result));
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 0);
        QVERIFY(!neverMade.handle());
    }

    void theClockSetInstallsItWithItsScreenWatch()
    {
        TestHome home;
        FakePlatform platform;
        QWindow window;
        window.create();
        long result = 0;
        {
            App app(platform, home.path());
            app.clockSet.watchScreens();
            QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", &someMessage, &result);
            QTRY_COMPARE(platform.countCalls(noticeTo(window)), 1);
        }
        // Gone with its clock set.
        QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", &someMessage, &result);
        QTest::qWait(50);
        QCOMPARE(platform.countCalls("sendWorkAreaChange"), 1);
    }
};

QTEST_MAIN(DisplayChangeFilterTest)
#include "tst_displaychangefilter.moc"
