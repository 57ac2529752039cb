// SPDX-License-Identifier: MIT
// The clock window: layout and placement, the theme rule, the calendar key
// presses and what a closed window ignores.
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockPlacement.h"
#include "clock/Label.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {
// A setting counts as on when its file exists, so opening it for writing is enough and the file
// stays empty. QVERIFY returns from this helper only: if the open fails, the test is marked failed
// but the calling slot runs on.
void setFlag(const TestHome& home, Setting flag)
{
    QFile f(home.settingsFile(flag));
    QVERIFY(f.open(QIODevice::WriteOnly));
}
}  // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Tests that build a window make their own TestHome, FakePlatform and App,
// so no flag or registry value passes from one to the next.
class ClockTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QRect>("window");
        const QRect s(0, 0, 800, 600);
        // The expected x leaves a margin of 8 between window and screen edge, scaled by the factor
        // like the size: 800 - 150 - 8 = 642. The y has no margin: 600 - 48 = 552.
        QTest::newRow("factor 1") << s << 1.0 << false << false << false << QRect(642, 552, 150, 48);
        // Rounding comes last. At 1.25 the width is 187.5 and the margin 10, so x is 800 - 187.5 -
        // 10 = 602.5, cut to 602, and the width is cut to 187. Subtracting the already cut width
        // would give 603.
        QTest::newRow("factor 1.25") << s << 1.25 << false << false << false << QRect(602, 540, 187, 60);
        QTest::newRow("factor 1.5") << s << 1.5 << false << false << false << QRect(563, 528, 225, 72);
        QTest::newRow("left at 1.25") << s << 1.25 << false << false << true << QRect(10, 540, 187, 60);
        QTest::newRow("small layout") << s << 1.0 << true << false << false << QRect(592, 568, 200, 32);
        QTest::newRow("top") << s << 1.5 << false << true << false << QRect(563, 0, 225, 72);
        // The exact x is -800 + 800 - 187.5 - 10 = -197.5. Truncation gives -197, where rounding
        // down would give -198, so this row tells the two apart.
        QTest::newRow("negative x truncates toward zero")
            << QRect(-800, 0, 800, 600) << 1.25 << false << false << false << QRect(-197, 540, 187, 60);
        // The screen's own origin counts: 1920 + 1920 - 150 - 8 = 3682.
        QTest::newRow("second monitor") << QRect(1920, 0, 1920, 1080) << 1.0 << false << false << false
                                        << QRect(3682, 1032, 150, 48);
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(double, factor);
        QFETCH(bool, small);
        QFETCH(bool, atTop);
        QFETCH(bool, left);
        QFETCH(QRect, window);
        // The second argument is false in every row, so the three-line layout is not placed here;
        // layoutTable covers its size.
        const ClockLayout layout = clockLayout(small, false);
        QCOMPARE(clockGeometry(screen, factor, factor, layout.preferredWidth, layout.preferredHeight, atTop, left),
                 window);
    }

    void layoutTable_data()
    {
        QTest::addColumn<bool>("smallTaskbar");
        QTest::addColumn<bool>("allThree");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tightTopAndBottom");
        QTest::newRow("small, two lines") << true << false << QSize(200, 32) << true;
        // Three lines do not fit the 32 high layout, so a small taskbar then gets the same 150 x
        // 48 as a normal one.
        QTest::newRow("small, three lines") << true << true << QSize(150, 48) << true;
        QTest::newRow("normal, three lines") << false << true << QSize(150, 48) << true;
        QTest::newRow("normal, two lines") << false << false << QSize(150, 48) << false;
    }
    void layoutTable()
    {
        QFETCH(bool, smallTaskbar);
        QFETCH(bool, allThree);
        QFETCH(QSize, size);
        QFETCH(bool, tightTopAndBottom);
        const ClockLayout l = clockLayout(smallTaskbar, allThree);
        QCOMPARE(QSize(l.preferredWidth, l.preferredHeight), size);
        // The style is only searched for this one margin, which is absent just for two lines on a
        // normal taskbar; the rest of the style string may change without failing here.
        QCOMPARE(l.containerStyle.contains("margin-top: 2px"), tightTopAndBottom);
    }

    void taskbarBytes()
    {
        QByteArray stuck(48, '\0');
        QVERIFY(!taskbarAutoHides(stuck) && !taskbarAtTop(stuck));
        // Byte 8 decides hiding and byte 12 the edge. Each is read on its own, and all other bytes
        // stay zero here.
        stuck[8] = char(123);
        stuck[12] = 1;
        QVERIFY(taskbarAutoHides(stuck) && taskbarAtTop(stuck));
        // Short values must be read within their length. left(9) still holds index 8, so hiding is
        // seen, while left(12) ends at index 11 and the missing edge byte means not at the top.
        QVERIFY(taskbarAutoHides(stuck.left(9)) && !taskbarAtTop(stuck.left(12)));
        QVERIFY(!taskbarAutoHides(stuck.left(8)));
        const RegistryBytes d = windowsDefaultStuckRects();
        const QByteArray defaults(reinterpret_cast<const char*>(d.data()), int(d.size()));
        QVERIFY(!taskbarAutoHides(defaults) && !taskbarAtTop(defaults));
    }

    // The real window on the offscreen screen (800 x 600 at 0,0).
    void windowFromRegistryAndFlags_data()
    {
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<int>("taskbarSi");
        QTest::addColumn<int>("byte12");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("alignment");
        QTest::newRow("defaults") << QList<Setting>{} << 1 << 3 << QRect(642, 552, 150, 48) << int(Qt::AlignRight);
        QTest::newRow("taskbar at top") << QList<Setting>{} << 1 << 1 << QRect(642, 0, 150, 48) << int(Qt::AlignRight);
        QTest::newRow("top but forced to the bottom")
            << QList<Setting>{Setting::ForceOnBottom} << 1 << 1 << QRect(642, 552, 150, 48) << int(Qt::AlignRight);
        QTest::newRow("left") << QList<Setting>{Setting::ClockOnTheLeft} << 1 << 3 << QRect(8, 552, 150, 48)
                              << int(Qt::AlignLeft);
        QTest::newRow("small") << QList<Setting>{} << 0 << 3 << QRect(592, 568, 200, 32) << int(Qt::AlignRight);
        // The week day flag asks for the third line, so TaskbarSi 0 no longer gives the 200 x 32
        // window of the row above.
        QTest::newRow("small with three lines")
            << QList<Setting>{Setting::EnableWeekDay} << 0 << 3 << QRect(642, 552, 150, 48) << int(Qt::AlignRight);
        QTest::newRow("win32 positioning")
            << QList<Setting>{Setting::EnableWin32API} << 1 << 3 << QRect(642, 552, 150, 48) << int(Qt::AlignRight);
    }
    void windowFromRegistryAndFlags()
    {
        QFETCH(QList<Setting>, flags);
        QFETCH(int, taskbarSi);
        QFETCH(int, byte12);
        QFETCH(QRect, geometry);
        QFETCH(int, alignment);
        TestHome home;
        for (const Setting flag : flags)
            setFlag(home, flag);
        FakePlatform platform;
        platform.setValue(reg::advanced.toStdString(), "TaskbarSi", std::uint64_t(taskbarSi));
        RegistryBytes stuck = windowsDefaultStuckRects();
        // Only the edge byte is replaced, so the other bytes keep the default value's content: 1
        // puts the taskbar at the top, 3 at the bottom.
        stuck[12] = std::uint8_t(byte12);
        platform.setValue(reg::stuckRects3.toStdString(), "Settings", stuck);
        App app(platform, home.path());
        // Both factors are 1.0, so the expected rectangles are unscaled. Locals are destroyed in
        // reverse order: the clock goes before the App it got its uses from, and the App before
        // the platform.
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QCOMPARE(clock.geometry(), geometry);
        QCOMPARE(clock.label->geometry(), QRect(QPoint(0, 0), geometry.size()));
        // The mask drops the vertical alignment bits, which would otherwise make the comparison
        // with a plain AlignLeft or AlignRight fail.
        QCOMPARE(int(clock.label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        // Rect holds edges, not a size; the numbers match width and height only because this
        // screen starts at 0,0.
        QCOMPARE(clock.fullScreenRect, (Rect{0, 0, 800, 600}));
        QCOMPARE(clock.toolTip(), QString("Tarnwick version 2.4\n\nClick once to show notifications"));
        const bool win32 = flags.contains(Setting::EnableWin32API);
        // Several rows end at this same rectangle, so geometry alone cannot show which way the
        // window was placed. The recorded call can: one with EnableWin32API, none without.
        QCOMPARE(platform.countCalls("setWindowPos 642 552 150 48"), win32 ? 1 : 0);
        QCOMPARE(platform.countCalls("keepOutOfTaskLists"), 1);
        QVERIFY(clock.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(clock.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(clock.windowFlags() & Qt::FramelessWindowHint);
        // Qt::Tool is made of several bits, some shared with other window types, so the masked
        // value must equal all of it; a nonzero test would pass for an ordinary window too.
        QCOMPARE(clock.windowFlags() & Qt::Tool, Qt::Tool);
    }

    void fontFollowsTheWindowsVersion_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("family");
        QTest::newRow("Windows 10") << 19045 << "Segoe UI";
        QTest::newRow("Windows 11") << 22631 << "Segoe UI Variable Text";
    }
    void fontFollowsTheWindowsVersion()
    {
        QFETCH(int, build);
        QFETCH(QString, family);
        TestHome home;
        FakePlatform platform;
        platform.setWindowsBuild(std::uint32_t(build));
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        // families() gives the names asked for, whether or not the font is installed, so this
        // works on any machine. value(0) yields an empty string for an empty list, which fails the
        // comparison without an index error.
        QCOMPARE(clock.label->font().families().value(0), family);
        QCOMPARE(clock.label->font().pointSize(), 9);
    }

    // The system's suggested rectangle for a new monitor scale is refused:
    // the window keeps the place the program gave it until the rebuild.
    void scaleChangeRequestIsAnswered()
    {
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        // nativeEvent is protected; reached as the toolkit reaches it.
        struct Reach : QWidget {
            using QWidget::nativeEvent;
        };
        // The using declaration names QWidget's own member, so the pointer has QWidget's type and
        // can be called on a Clock. The call is virtual and reaches the Clock's override.
        const auto nativeEvent = &Reach::nativeEvent;
        // Starting from -1 shows that the handler itself wrote the 0.
        long result = -1;
        QVERIFY((clock.*nativeEvent)("test_scale_change", nullptr, &result));
        QCOMPARE(result, 0L);
        result = -1;
        // A display change is left unhandled: false lets the event go on to its normal processing.
        QVERIFY(!(clock.*nativeEvent)("test_display_change", nullptr, &result));
    }

    // The clock set asks when the system announces a theme change; a
    // refresh no longer reads the theme.
    void themeFollowsTheSystemWhenAsked()
    {
        TestHome home;
        FakePlatform platform;
        const std::string key = reg::personalize.toStdString();
        platform.setValue(key, "SystemUsesLightTheme", std::uint64_t{0});
        App app(platform, home.path());
        // The text is set before the clock exists and is checked again at the end, so it must
        // survive the switch of theme.
        app.timeStr.set("9:05");
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QVERIFY(clock.darkThemeApplied);
        QVERIFY(clock.label->styleSheet().contains("color: white"));
        QCOMPARE(clock.label->bgopacity, 0.1);
        QCOMPARE(clock.label->font().weight(), int(QFont::Medium));

        platform.setValue(key, "SystemUsesLightTheme", std::uint64_t{1});
        // The registry already says light, yet a refresh must keep the dark look; only
        // followTheme() below picks the change up.
        clock.refreshAndShow();
        QVERIFY(clock.darkThemeApplied);
        clock.followTheme();
        QVERIFY(!clock.darkThemeApplied);
        QCOMPARE(clock.label->styleSheet(), QString("padding: 1px;padding-right: 5px; color: black;"));
        QCOMPARE(clock.label->bgopacity, 0.5);
        QCOMPARE(clock.label->font().weight(), int(QFont::Normal));
        QCOMPARE(clock.label->text(), QString("9:05"));
        QVERIFY(clock.isVisible());
    }

    void forcedDarkOnALightSystem()
    {
        TestHome home;
        setFlag(home, Setting::ForceDarkTheme);
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QVERIFY(clock.darkThemeApplied);
        // darkThemeApplied is already true and would stay so even if followTheme() did nothing.
        // Emptying the style first makes the second application visible.
        clock.label->setStyleSheet(QString());
        clock.followTheme();  // a light system never matches the dark theme: applied again at every look
        QCOMPARE(clock.label->styleSheet(), QString("padding: 1px;padding-right: 5px; color: white;"));
    }

    void closedWindowIgnoresRefreshAndStopsItsRules()
    {
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        // Held by pointer and still read after close(), so closing must hide the window without
        // deleting the object; the unique_ptr remains its owner.
        auto clock = std::make_unique<Clock>(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QCOMPARE(platform.windowWatches(), 1);
        clock->close();
        QCOMPARE(platform.windowWatches(), 0);  // no window notice reaches it any more
        QVERIFY(!clock->shouldBeVisible);
        QVERIFY(!clock->isVisible());
        // A late refresh may still arrive after closing. It must not show the window again, and
        // visibility must stay false along with it.
        clock->refreshAndShow();
        QVERIFY(!clock->isVisible());
        QVERIFY(!clock->visibility);
    }

    void clickOpensTheClockPanel_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("sent");
        QTest::newRow("left") << int(Qt::LeftButton) << 1;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 1;
    }
    void clickOpensTheClockPanel()
    {
        QFETCH(int, button);
        QFETCH(int, sent);
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        Clock clock(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        // The click goes to the label, which covers the whole window, and not to the Clock itself.
        QTest::mouseClick(clock.label, Qt::MouseButton(button));
        QCOMPARE(platform.countCalls("sendClockPanelKeys"), sent);
    }
};

// The tests create real widgets, so the main function made here has to provide a QApplication
// before any slot runs.
QTEST_MAIN(ClockTest)
#include "tst_clock.moc"
