// SPDX-License-Identifier: MIT
// The display-change filter: every window that hears of a display change is
// handed the work-area notice as well, the message itself goes on to Qt, and
// the clock set installs the filter with its screen watch.
#include "app/App.h"
#include "clock/ClockSet.h"
#include "clock/DisplayChangeFilter.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QAbstractEventDispatcher>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {

// The fake platform takes the message pointer for the window it went to.
void* windowMessage(std::uintptr_t window)
{
    return reinterpret_cast<void*>(window);
}

}  // namespace

class DisplayChangeFilterTest : public QObject {
    Q_OBJECT
private slots:
    void displayChangeIsPassedOnWithTheWorkAreaNotice()
    {
        FakePlatform platform;
        DisplayChangeFilter filter(platform);
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("test_display_change", windowMessage(0x1234), &result));
        QVERIFY(!filter.nativeEventFilter("test_display_change", windowMessage(0x5678), &result));
        QCOMPARE(platform.calls(), (std::vector<std::string>{"postWorkAreaChange " + std::to_string(0x1234),
                                                             "postWorkAreaChange " + std::to_string(0x5678)}));
    }

    void otherMessagesAreLeftAlone()
    {
        FakePlatform platform;
        DisplayChangeFilter filter(platform);
        long result = 0;
        QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", windowMessage(0x1234), &result));
        QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", windowMessage(0x1234), &result));
        QCOMPARE(platform.countCalls("postWorkAreaChange"), 0);
    }

    void theClockSetInstallsItWithItsScreenWatch()
    {
        TestHome home;
        FakePlatform platform;
        long result = 0;
        {
            App app(platform, home.path());
            app.clockSet.watchScreens();
            QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", windowMessage(0x42),
                                                                    &result);
            QCOMPARE(platform.countCalls("postWorkAreaChange " + std::to_string(0x42)), 1);
        }
        // Gone with its clock set.
        QAbstractEventDispatcher::instance()->filterNativeEvent("test_display_change", windowMessage(0x43), &result);
        QCOMPARE(platform.countCalls("postWorkAreaChange"), 1);
    }
};

QTEST_MAIN(DisplayChangeFilterTest)
#include "tst_displaychangefilter.moc"
