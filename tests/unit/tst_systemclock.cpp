// SPDX-License-Identifier: MIT
// The clocks where the system shows a clock of its own on a taskbar: the
// stored choice, where ours stand beside it, the taskbars left to it, and
// the system's switch turned off for "instead" and put back as it was.
#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockPlacement.h"
#include "clock/ClockSet.h"
#include "clock/SystemClockSwitchKeeper.h"
#include "core/Settings.h"
#include "core/SystemClockPlacement.h"
#include "core/TimeFormat.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;
using Taskbar = Platform::Taskbar;
using Edge = Platform::TaskbarEdge;
using Switch = Platform::SystemClockSwitch;

Q_DECLARE_METATYPE(tarnwick::Platform::TaskbarEdge)
Q_DECLARE_METATYPE(tarnwick::SystemClockChoice)
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

// The second of three monitors side by side, so that a rectangle taken as
// the monitor's own shows.
const QRect monitor(1920, 0, 1920, 1080);

Rect toRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

Taskbar barWithSystemArea(const QRect& on, Edge edge, int thickness, std::optional<QRect> area)
{
    Taskbar bar;
    bar.monitor = toRect(on);
    bar.edge = edge;
    bar.thickness = thickness;
    if (area)
        bar.systemArea = toRect(*area);
    bar.systemClock = area.has_value();
    return bar;
}

struct Fixture {
    Fixture() : app(platform, home.path()) { app.rebuildClocksSignal = std::make_unique<RestartSignal>(); }
    void store(Setting setting, const QByteArray& text)
    {
        QFile file(home.settingsFile(setting));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QString stored(Setting setting) const
    {
        QFile file(home.settingsFile(setting));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no file)");
    }
    QList<QRect> clockRects() const
    {
        QList<QRect> rects;
        for (const auto& clock : app.clockSet.clocks)
            rects << clock->geometry();
        return rects;
    }
    std::vector<std::string> switchWrites() const
    {
        std::vector<std::string> writes;
        for (const std::string& call : platform.calls()) {
            if (call.rfind("setSystemClockSwitch", 0) == 0)
                writes.push_back(call);
        }
        return writes;
    }
    TestHome home;
    FakePlatform platform;
    App app;
};

using Writes = std::vector<std::string>;

}  // namespace

class SystemClockTest : public QObject {
    Q_OBJECT
private slots:
    void theStoredChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SystemClockChoice>("choice");
        QTest::addColumn<bool>("understood");
        const auto beside = SystemClockChoice::Beside;
        QTest::newRow("no file") << QString() << beside << true;
        QTest::newRow("beside") << "beside" << beside << true;
        QTest::newRow("instead, written by echo") << "instead\n" << SystemClockChoice::Instead << true;
        QTest::newRow("none, in capitals, blanks around") << "  NONE \r\n" << SystemClockChoice::None << true;
        QTest::newRow("something else") << "left" << beside << false;
        QTest::newRow("a word inside") << "besides" << beside << false;
        QTest::newRow("two words") << "none instead" << beside << false;
    }
    void theStoredChoice()
    {
        QFETCH(QString, text);
        QFETCH(SystemClockChoice, choice);
        QFETCH(bool, understood);
        const SystemClockChoiceReading reading = parseSystemClockPlacement(text);
        QCOMPARE(reading.choice, choice);
        QCOMPARE(reading.problem.isEmpty(), understood);
        if (understood)
            QCOMPARE(parseSystemClockPlacement(systemClockPlacementText(choice)).choice, choice);
    }

    // Along a bottom or top bar ours ends where the system's area begins, on
    // a left or right bar it stands on top of it; at every scale, and never
    // past the monitor's edge. A clock elsewhere on the bar stays.
    void besideTheSystemsArea_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("onTheLeft");
        QTest::addColumn<bool>("forceOnBottom");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("clock");
        const Edge b = Edge::Bottom, t = Edge::Top, l = Edge::Left, r = Edge::Right;
        QTest::newRow("bottom, 100 %, a clock 90 wide")
            << b << 48 << 1.0 << false << false << QRect(3750, 1032, 90, 48) << QRect(3600, 1032, 150, 48);
        QTest::newRow("bottom, 150 %") << b << 72 << 1.5 << false << false << QRect(3700, 1008, 140, 72)
                                       << QRect(3475, 1008, 225, 72);
        QTest::newRow("bottom, 200 %") << b << 96 << 2.0 << false << false << QRect(3640, 984, 200, 96)
                                       << QRect(3340, 984, 300, 96);
        QTest::newRow("top, 150 %, a thin bar")
            << t << 40 << 1.5 << false << false << QRect(3760, 0, 80, 40) << QRect(3535, 0, 225, 40);
        QTest::newRow("a primary's notification area")
            << b << 48 << 1.0 << false << false << QRect(3500, 1032, 340, 48) << QRect(3350, 1032, 150, 48);
        QTest::newRow("an area only just reaching the clock")
            << b << 48 << 1.0 << false << false << QRect(3831, 1032, 9, 48) << QRect(3681, 1032, 150, 48);
        QTest::newRow("an area wider than the room left")
            << b << 48 << 1.0 << false << false << QRect(2000, 1032, 1840, 48) << QRect(1920, 1032, 150, 48);
        QTest::newRow("right bar, 100 %")
            << r << 60 << 1.0 << false << false << QRect(3780, 1000, 60, 80) << QRect(3780, 952, 60, 48);
        QTest::newRow("left bar, 200 %") << l << 124 << 2.0 << false << false << QRect(1920, 900, 124, 180)
                                         << QRect(1920, 804, 124, 96);
        // Nothing in the way: the other end of the bar, or the bottom edge
        // of the monitor for a clock of a top bar.
        QTest::newRow("the left corner") << b << 48 << 1.0 << true << false << QRect(3750, 1032, 90, 48)
                                         << QRect(1928, 1032, 150, 48);
        QTest::newRow("a top bar's clock at the bottom")
            << t << 40 << 1.0 << false << true << QRect(3760, 0, 80, 40) << QRect(3682, 1032, 150, 48);
    }
    void besideTheSystemsArea()
    {
        QFETCH(Edge, edge);
        QFETCH(int, thickness);
        QFETCH(double, scale);
        QFETCH(bool, onTheLeft);
        QFETCH(bool, forceOnBottom);
        QFETCH(QRect, area);
        QFETCH(QRect, clock);
        const Taskbar bar = barWithSystemArea(monitor, edge, thickness, area);
        const QRect inCorner = clockGeometryOnTaskbar(monitor, bar, scale, scale, 150, 48, onTheLeft, forceOnBottom);
        const QRect beside = besideSystemArea(inCorner, bar);
        QCOMPARE(beside, clock);
        QCOMPARE(beside.size(), inCorner.size());
        QVERIFY(monitor.contains(beside));
        // Once beside, nothing moves it further.
        QCOMPARE(besideSystemArea(beside, bar), beside);
        if (monitor.left() < beside.left())
            QVERIFY(!beside.intersects(area));
    }

    // The offscreen screen (800 x 600 at 0, 0) is the primary one, so these
    // also show when the primary gets a clock.
    void theClockSetFollowsTheChoice_data()
    {
        QTest::addColumn<QByteArray>("choice");
        QTest::addColumn<bool>("forcePrimary");
        QTest::addColumn<bool>("systemClock");
        QTest::addColumn<QList<QRect>>("clocks");
        QTest::addColumn<QString>("told");
        const QList<QRect> beside{QRect(550, 560, 150, 40)};
        const QList<QRect> inCorner{QRect(642, 560, 150, 40)};
        const QString besideLine("The system draws at (700, 560, 800, 600); the clock stands beside it");
        QTest::newRow("beside, by default") << QByteArray() << true << true << beside << besideLine;
        QTest::newRow("what the taskbar holds, told")
            << QByteArray() << true << true << beside
            << "Taskbar of the monitor (0, 0, 800 x 600): bottom, 40 pixels, the system's own at (700, 560, 800, "
               "600), with its clock";
        QTest::newRow("beside, the primary left alone") << QByteArray("beside") << false << true << QList<QRect>{}
                                                        << "This is primay screen and is set to be skipped";
        QTest::newRow("none") << QByteArray("none") << true << true << QList<QRect>{}
                              << "The system shows its own clock on this taskbar";
        QTest::newRow("none, a bar without the system's clock")
            << QByteArray("none") << true << false << inCorner
            << "Taskbar of the monitor (0, 0, 800 x 600): bottom, 40 pixels";
        QTest::newRow("instead: the primary too") << QByteArray("instead") << false << true << beside << besideLine;
        QTest::newRow("a choice that is none")
            << QByteArray("elsewhere") << true << true << beside
            << "SystemClockPlacement: \"elsewhere\" is not one of \"beside\", \"instead\" and \"none\"; the clocks "
               "stand beside the system's";
    }
    void theClockSetFollowsTheChoice()
    {
        QFETCH(QByteArray, choice);
        QFETCH(bool, forcePrimary);
        QFETCH(bool, systemClock);
        QFETCH(QList<QRect>, clocks);
        QFETCH(QString, told);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        if (!choice.isEmpty())
            f.store(Setting::SystemClockPlacement, choice);
        if (forcePrimary)
            f.store(Setting::ForceClockOnFirstMonitor, "");
        f.platform.setTaskbars({barWithSystemArea(
            screen, Edge::Bottom, 40, systemClock ? std::optional<QRect>(QRect(700, 560, 100, 40)) : std::nullopt)});
        StdoutCapture out;
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockRects(), clocks);
        QVERIFY2(out.lines().contains(told), qPrintable(out.lines().join('\n')));
    }

    // Beside the system's clock, the distance from the corner counts from
    // where the clock then stands.
    void theDistanceCountsFromBesideTheSystemsClock()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.store(Setting::ForceClockOnFirstMonitor, "");
        f.store(Setting::CornerOffset, "20");
        f.platform.setTaskbars({barWithSystemArea(screen, Edge::Bottom, 40, QRect(700, 560, 100, 40))});
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockRects(), QList<QRect>{QRect(530, 560, 150, 40)});
    }

    // The system's clock is as wide as its text: the taskbars are looked at
    // again on a new day's first text and on new regional formats, where a
    // bar shows the system's clock; not on every text.
    void theSystemsClockIsLookedAtAgainWhenItsTextChanges()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.store(Setting::ForceClockOnFirstMonitor, "");
        f.platform.setTaskbars({barWithSystemArea(screen, Edge::Bottom, 40, QRect(700, 560, 100, 40))});
        QDateTime now(QDate(2026, 9, 9), QTime(23, 58, 30));
        f.app.now = [&now] { return now; };
        f.app.dateTimeFormat.set(
            std::make_shared<const TimeFormat>(TimeFormat{"%#H:%M", localeNamesFor(f.platform, std::string("en_US"))}));
        f.app.clockSet.timeText().start();
        f.app.clockSet.loadClocks();
        f.platform.watchSystemChanges([&f](Platform::SystemChange c) { f.app.clockSet.systemChanged(c); });
        f.platform.clearCalls();

        now = now.addSecs(60);
        f.app.clockSet.timeText().update();
        QTest::qWait(400);  // past the taskbars' settle time, were they looked at
        QCOMPARE(f.platform.countCalls("taskbars"), 0);

        now = now.addSecs(60);  // 0:00 on the tenth
        f.app.clockSet.timeText().update();
        QTRY_VERIFY(f.platform.countCalls("taskbars") > 0);

        f.platform.clearCalls();
        f.platform.announce(Platform::SystemChange::RegionalFormats);
        QTRY_VERIFY(f.platform.countCalls("taskbars") > 0);
    }

    // A taskbar the shell makes late, after the broadcast that announced the
    // first, is heard of through the window notices: once per taskbar
    // window, not again when one is clicked, and never for other windows.
    void aTaskbarMadeLateIsLookedAt()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Fixture f;
        f.store(Setting::ForceClockOnFirstMonitor, "");
        f.platform.setTaskbars({barWithSystemArea(screen, Edge::Bottom, 40, std::nullopt)});
        FakePlatform::FakeWindow editor;
        editor.handle = 11;
        editor.rect = {0, 0, 400, 300};
        FakePlatform::FakeWindow taskbar;
        taskbar.handle = 12;
        taskbar.rect = {800, 560, 1600, 600};
        taskbar.taskbar = true;
        f.platform.setWindows({editor, taskbar});
        f.app.clockSet.loadClocks();
        QTRY_COMPARE(f.platform.windowWatches(), 1);
        f.platform.clearCalls();

        f.platform.announceWindowChange(editor.handle);
        QTest::qWait(400);  // past the burst and the taskbars' settle time, were they looked at
        QCOMPARE(f.platform.countCalls("taskbars"), 0);

        f.platform.announceWindowChange(taskbar.handle);
        QTRY_VERIFY(f.platform.countCalls("taskbars") > 0);

        QTest::qWait(1500);  // the second look, then quiet
        f.platform.clearCalls();
        f.platform.announceWindowChange(taskbar.handle);
        QTest::qWait(400);
        QCOMPARE(f.platform.countCalls("taskbars"), 0);
    }

    // "instead" turns the system's clock off once and keeps the user's own
    // value on disk; another choice, or the program's end, puts it back
    // exactly (no value stays no value) and drops what was kept.
    void insteadTurnsTheSystemsClockOffAndBack_data()
    {
        QTest::addColumn<std::optional<std::uint32_t>>("usersValue");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("putBack");
        QTest::newRow("no value stored") << std::optional<std::uint32_t>() << "none"
                                         << "setSystemClockSwitch none";
        QTest::newRow("shown by the user") << std::optional<std::uint32_t>(1) << "1"
                                           << "setSystemClockSwitch 1";
        QTest::newRow("some other number") << std::optional<std::uint32_t>(7) << "7"
                                           << "setSystemClockSwitch 7";
    }
    void insteadTurnsTheSystemsClockOffAndBack()
    {
        QFETCH(std::optional<std::uint32_t>, usersValue);
        QFETCH(QString, kept);
        QFETCH(QString, putBack);
        Fixture f;
        f.platform.scriptSystemClockSwitch({true, usersValue});
        f.store(Setting::SystemClockPlacement, "instead");
        f.app.clockSet.loadClocks();
        QCOMPARE(f.switchWrites(), Writes{"setSystemClockSwitch 0"});
        QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), kept);
        QCOMPARE(f.platform.systemClockSwitch().stored, std::optional<std::uint32_t>(0));

        // Its own broadcast (or any taskbar notice) brings no second write,
        // and a rebuild none either.
        f.app.clockSet.checkTaskbars();
        f.app.clockSet.restartClocks();
        QCOMPARE(f.switchWrites(), Writes{"setSystemClockSwitch 0"});

        f.app.settings().writeValue(Setting::SystemClockPlacement, "beside");
        QCOMPARE(f.switchWrites(), (Writes{"setSystemClockSwitch 0", putBack.toStdString()}));
        QCOMPARE(f.platform.systemClockSwitch().stored, usersValue);
        QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("(no file)"));

        // Chosen again, then the program ends.
        f.platform.clearCalls();
        f.app.settings().writeValue(Setting::SystemClockPlacement, "instead");
        f.app.clockSet.putBackSystemClock();
        QCOMPARE(f.switchWrites(), (Writes{"setSystemClockSwitch 0", putBack.toStdString()}));
        QCOMPARE(f.platform.systemClockSwitch().stored, usersValue);
        QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("(no file)"));
    }

    // What a copy that ended without putting the switch back left, or what
    // the user did themselves, is never taken for the user's own value.
    void theUsersOwnValueIsNeverLost()
    {
        {
            // A copy ended without putting it back: the kept value stands.
            Fixture f;
            f.platform.scriptSystemClockSwitch({true, 0});
            f.store(Setting::SystemClockSwitchBefore, "1");
            f.store(Setting::SystemClockPlacement, "instead");
            f.app.clockSet.loadClocks();
            QCOMPARE(f.switchWrites(), Writes{});
            f.app.clockSet.putBackSystemClock();
            QCOMPARE(f.switchWrites(), Writes{"setSystemClockSwitch 1"});
        }
        {
            // An older copy put it back as it ended while this one runs on:
            // it is turned off again, the value kept anew.
            Fixture f;
            f.platform.scriptSystemClockSwitch({true, 0});
            f.store(Setting::SystemClockPlacement, "instead");
            f.app.clockSet.loadClocks();
            f.platform.scriptSystemClockSwitch({true, 1});
            f.app.clockSet.checkTaskbars();
            QCOMPARE(f.switchWrites(), Writes{"setSystemClockSwitch 0"});
            QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("1"));
        }
        {
            // Off by the user's own hand: nothing to do, nothing to put back.
            Fixture f;
            f.platform.scriptSystemClockSwitch({true, 0});
            f.store(Setting::SystemClockPlacement, "instead");
            f.app.clockSet.loadClocks();
            f.app.clockSet.putBackSystemClock();
            QCOMPARE(f.switchWrites(), Writes{});
            QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("(no file)"));
        }
        {
            // A system without the switch: nothing written, nothing kept.
            Fixture f;
            f.store(Setting::SystemClockPlacement, "instead");
            f.app.clockSet.loadClocks();
            QCOMPARE(f.switchWrites(), Writes{});
            QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("(no file)"));
        }
    }

    // A write that fails is told, and what was kept stays for the next try
    // and for the uninstaller.
    void aFailedWriteKeepsTheValue()
    {
        Fixture f;
        f.platform.scriptSystemClockSwitch({true, 0}, true);
        f.store(Setting::SystemClockSwitchBefore, "none");
        StdoutCapture out;
        f.app.clockSet.putBackSystemClock();
        QVERIFY(out.lines().contains("Cannot put the system's clock switch back: Access is denied."));
        QCOMPARE(f.stored(Setting::SystemClockSwitchBefore), QString("none"));

        f.platform.scriptSystemClockSwitch({true, 1}, true);
        f.store(Setting::SystemClockSwitchBefore, "");
        f.store(Setting::SystemClockPlacement, "instead");
        StdoutCapture again;
        f.app.clockSet.loadClocks();
        QVERIFY(again.lines().contains("Cannot switch the system's clock off: Access is denied."));
    }
};

// The clock set scales by the screen's DPI: 96 makes it 100 %.
int main(int argc, char** argv)
{
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    SystemClockTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_systemclock.moc"
