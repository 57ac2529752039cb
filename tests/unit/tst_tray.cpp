// SPDX-License-Identifier: MIT
// The tray icon and its menu: the style sheets at three DPIs, the theme and
// icon choice, the entries in two languages, what each entry and each kind
// of click does, and the menu window itself. The offscreen screen runs at
// 120 logical DPI here (see main), so the real menu is styled with lengths
// that differ from the design pixels.
#include "app/App.h"
#include "app/Startup.h"
#include "clock/Clock.h"
#include "core/SystemSettings.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"
#include "tray/MenuStyle.h"
#include "tray/TaskbarIconTray.h"

#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// menuStyleSheetText compares whole sheets, so each blank, line break and the order of the rules
// count, and the last rule has no line break after it. At 96 DPI the scale is 1, so the lengths
// here are the design pixels themselves: 30 for a row's height, 10 for paddings, 8 and 4 for the
// two radii, 2 for margins.
const QString dark96 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(60, 60, 60); padding: 2px; outline: 0px; color: white; background: #262626; "
    "border-radius: 8px; }\n"
    "QMenu::separator { margin: 2px; height: 1px; background: rgb(60, 60, 60); }\n"
    "QMenu::icon { padding-left: 10px; }\n"
    "QMenu::item { height: 30px; border: none; background: transparent; padding-right: 10px; padding-left: 10px; "
    "border-radius: 4px; margin: 2px; }\n"
    "QMenu::item:selected { background: rgba(255, 255, 255, 34%); height: 30px; outline: none; border: none; "
    "padding-right: 10px; padding-left: 10px; border-radius: 4px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 30px; outline: none; border: none; "
    "padding-right: 10px; padding-left: 10px; border-radius: 4px; }");

// Differs from dark96 in colours alone: grey 200 instead of 60 for border and separator, black
// text on #eeeeee, and a black highlight at 43% instead of a white one at 34%. The lengths must
// stay those of dark96, since the theme has no part in the scaling.
const QString light96 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(200, 200, 200); padding: 2px; outline: 0px; color: black; background: #eeeeee; "
    "border-radius: 8px; }\n"
    "QMenu::separator { margin: 2px; height: 1px; background: rgb(200, 200, 200); }\n"
    "QMenu::icon { padding-left: 10px; }\n"
    "QMenu::item { height: 30px; border: none; background: transparent; padding-right: 10px; padding-left: 10px; "
    "border-radius: 4px; margin: 2px; }\n"
    "QMenu::item:selected { background: rgba(0, 0, 0, 43%); height: 30px; outline: none; border: none; "
    "padding-right: 10px; padding-left: 10px; border-radius: 4px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 30px; outline: none; border: none; "
    "padding-right: 10px; padding-left: 10px; border-radius: 4px; }");

// 120 DPI: 1, 2, 5, 10, 12 and 37 for 1, 2, 4, 8, 10 and 30 (37.5 truncated).
const QString dark120 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(60, 60, 60); padding: 2px; outline: 0px; color: white; background: #262626; "
    "border-radius: 10px; }\n"
    "QMenu::separator { margin: 2px; height: 1px; background: rgb(60, 60, 60); }\n"
    "QMenu::icon { padding-left: 12px; }\n"
    "QMenu::item { height: 37px; border: none; background: transparent; padding-right: 12px; padding-left: 12px; "
    "border-radius: 5px; margin: 2px; }\n"
    "QMenu::item:selected { background: rgba(255, 255, 255, 34%); height: 37px; outline: none; border: none; "
    "padding-right: 12px; padding-left: 12px; border-radius: 5px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 37px; outline: none; border: none; "
    "padding-right: 12px; padding-left: 12px; border-radius: 5px; }");

// The lengths of dark120 with the colours of light96. Besides the plain text comparison, the real
// menu must carry this sheet in themeFromAppsUseLightTheme. The six sheets are written out in
// full, so a new rule in the style has to be added to each of them.
const QString light120 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(200, 200, 200); padding: 2px; outline: 0px; color: black; background: #eeeeee; "
    "border-radius: 10px; }\n"
    "QMenu::separator { margin: 2px; height: 1px; background: rgb(200, 200, 200); }\n"
    "QMenu::icon { padding-left: 12px; }\n"
    "QMenu::item { height: 37px; border: none; background: transparent; padding-right: 12px; padding-left: 12px; "
    "border-radius: 5px; margin: 2px; }\n"
    "QMenu::item:selected { background: rgba(0, 0, 0, 43%); height: 37px; outline: none; border: none; "
    "padding-right: 12px; padding-left: 12px; border-radius: 5px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 37px; outline: none; border: none; "
    "padding-right: 12px; padding-left: 12px; border-radius: 5px; }");

// 144 DPI: 1, 3, 6, 12, 15 and 45 (1.5 truncated to 1).
const QString dark144 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(60, 60, 60); padding: 3px; outline: 0px; color: white; background: #262626; "
    "border-radius: 12px; }\n"
    "QMenu::separator { margin: 3px; height: 1px; background: rgb(60, 60, 60); }\n"
    "QMenu::icon { padding-left: 15px; }\n"
    "QMenu::item { height: 45px; border: none; background: transparent; padding-right: 15px; padding-left: 15px; "
    "border-radius: 6px; margin: 3px; }\n"
    "QMenu::item:selected { background: rgba(255, 255, 255, 34%); height: 45px; outline: none; border: none; "
    "padding-right: 15px; padding-left: 15px; border-radius: 6px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 45px; outline: none; border: none; "
    "padding-right: 15px; padding-left: 15px; border-radius: 6px; }");

// The two sheets for 144 DPI are checked through menuStyleSheet alone: the process runs at one
// DPI, 120, so no real menu here reaches them. At the scale of 1.5 only the border's 1 is cut
// down; the other lengths come out whole.
const QString light144 = QStringLiteral(
    "QWidget { background-color: transparent; }\n"
    "QMenu { border: 1px solid rgb(200, 200, 200); padding: 3px; outline: 0px; color: black; background: #eeeeee; "
    "border-radius: 12px; }\n"
    "QMenu::separator { margin: 3px; height: 1px; background: rgb(200, 200, 200); }\n"
    "QMenu::icon { padding-left: 15px; }\n"
    "QMenu::item { height: 45px; border: none; background: transparent; padding-right: 15px; padding-left: 15px; "
    "border-radius: 6px; margin: 3px; }\n"
    "QMenu::item:selected { background: rgba(0, 0, 0, 43%); height: 45px; outline: none; border: none; "
    "padding-right: 15px; padding-left: 15px; border-radius: 6px; }\n"
    "QMenu::item:selected:disabled { background: transparent; height: 45px; outline: none; border: none; "
    "padding-right: 15px; padding-left: 15px; border-radius: 6px; }");

// Converted once to std::string, the form in which the tests hand the key to the fake platform's
// setValue.
const std::string personalize = reg::personalize.toStdString();

// A program state in which the tray's effects can run: rebuilds need the
// signal object and the two replaceable workers; the relaunch, the path.
struct Fixture {
    // The app keeps to the test's own home folder and the fake platform, so no test touches the
    // user's settings or a real registry.
    Fixture() : app(platform, home.path())
    {
        app.resourceFolder = QStringLiteral(":/resources");
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        app.executable = QStringLiteral("/opt/tarnwick/tarnwick");
        // Ending the program must not end the test process, so the hook does nothing here.
        // restartEntry puts a recorder in its place to see the exit codes.
        app.exitProgram = [](int) {};
    }
    // A setting is on when its file exists, so opening the file for writing is enough and it stays
    // empty. QVERIFY leaves only this helper when it fails: the failure is recorded, but the
    // calling test goes on.
    void flag(Setting setting)
    {
        QFile f(home.settingsFile(setting));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The order of the three members matters: app is built from platform and the home's path, so
    // both must be constructed before it and destroyed after it.
    TestHome home;
    FakePlatform platform;
    App app;
};

// QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as images.
// An icon without a picture gives a null image, which the callers check for, as two null images
// would compare equal.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the rows for the slot of the same name. Each test that needs a tray first makes a Fixture of its
// own and then the tray from it, so no state passes between tests and the tray goes before the app
// it uses.
class TrayTest : public QObject {
    Q_OBJECT
private slots:
    void scaledPxTruncates_data()
    {
        // QFETCH looks a column up by its name and expects the type given here, so a column and
        // its QFETCH must be changed together.
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QList<int>>("expected");  // for 1, 2, 4, 8, 10, 30
        QTest::newRow("96") << 96.0 << QList<int>{1, 2, 4, 8, 10, 30};
        QTest::newRow("120") << 120.0 << QList<int>{1, 2, 5, 10, 12, 37};
        QTest::newRow("144") << 144.0 << QList<int>{1, 3, 6, 12, 15, 45};
    }
    void scaledPxTruncates()
    {
        QFETCH(double, dpi);
        QFETCH(QList<int>, expected);
        QList<int> got;
        // The same six design lengths in the same order as the rows list their results. At 120 DPI
        // the scale is 120 / 96 = 1.25, so 4 gives 5, while 10 gives 12.5 and is cut to 12 rather
        // than rounded to 13.
        for (int n : {1, 2, 4, 8, 10, 30})
            got << scaledPx(dpi, n);
        QCOMPARE(got, expected);
    }

    void menuStyleSheetText_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dark at 96") << 96.0 << true << dark96;
        QTest::newRow("light at 96") << 96.0 << false << light96;
        QTest::newRow("dark at 120") << 120.0 << true << dark120;
        QTest::newRow("light at 120") << 120.0 << false << light120;
        QTest::newRow("dark at 144") << 144.0 << true << dark144;
        QTest::newRow("light at 144") << 144.0 << false << light144;
    }
    void menuStyleSheetText()
    {
        QFETCH(double, dpi);
        QFETCH(bool, dark);
        QFETCH(QString, expected);
        // The sheet's builder gets the scaling as a function, which lets the text be checked at
        // any DPI without a screen that has it.
        QCOMPARE(menuStyleSheet(dark, [dpi](int n) { return scaledPx(dpi, n); }), expected);
    }

    // The real tray on the 120 DPI screen, for every AppsUseLightTheme.
    void themeFromAppsUseLightTheme_data()
    {
        QTest::addColumn<int>("value");  // -1: missing
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sheet");
        // Only a value of 0 selects the dark menu with white icons. A missing value and any other
        // number tried here, 1 and 2, give the light menu with black icons.
        QTest::newRow("missing") << -1 << "black" << light120;
        QTest::newRow("0") << 0 << "white" << dark120;
        QTest::newRow("1") << 1 << "black" << light120;
        QTest::newRow("2") << 2 << "black" << light120;
    }
    void themeFromAppsUseLightTheme()
    {
        QFETCH(int, value);
        QFETCH(QString, mode);
        QFETCH(QString, sheet);
        Fixture f;
        // Written before the tray is built, because the constructor already picks icons and style
        // from it. For -1 nothing is written, which is the case of the missing value.
        if (value >= 0)
            f.platform.setValue(personalize, "AppsUseLightTheme", std::uint64_t(value));
        TaskbarIconTray tray(trayUsesOf(f.app));
        // Confirms that main's 120 DPI has reached the tray: 30 * 1.25 = 37.5, cut to 37. With
        // another DPI the comparison with the 120 DPI sheets below would fail for a reason that is
        // hard to see.
        QCOMPARE(tray.getPx(30), 37);
        QCOMPARE(tray.iconMode, mode);
        QCOMPARE(tray.contextMenu()->styleSheet(), sheet);
        const QString other = mode == "white" ? "black" : "white";
        const QList<QPair<QAction*, QString>> icons{{tray.settingsAction, "settings"}, {tray.reloadAction, "clock"},
                                                    {tray.nameAction, "about"},        {tray.restartAction, "restart"},
                                                    {tray.hideAction, "hide"},         {tray.quitAction, "close"}};
        // Each picture must equal its file in the chosen colour and differ from the same file in
        // the other colour. The second check shows that the two files really differ, without which
        // the first could pass with the wrong one.
        for (const auto& [action, name] : icons) {
            const QImage shown = iconImage(action->icon());
            QVERIFY2(!shown.isNull(), qPrintable(name));
            QCOMPARE(shown, iconImage(QIcon(":/resources/" + name + "_" + mode + ".png")));
            QVERIFY2(shown != iconImage(QIcon(":/resources/" + name + "_" + other + ".png")), qPrintable(name));
        }
    }

    // The tray starts with no value, hence black, and the value then changes behind its back. Only
    // opening the menu may bring the new theme, as nothing else in this test tells the tray about
    // the change.
    void themeIsReadAgainWhenTheMenuOpens()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        QCOMPARE(tray.iconMode, QString("black"));
        f.platform.setValue(personalize, "AppsUseLightTheme", std::uint64_t{0});
        // Queued before execMenu, which blocks in an event loop of its own until the menu closes.
        // The timer fires inside that loop; without it the test would hang on the next line.
        QTimer::singleShot(0, tray.contextMenu(), &QMenu::close);
        tray.execMenu(QPoint(100, 100));
        QCOMPARE(tray.iconMode, QString("white"));
        QCOMPARE(tray.contextMenu()->styleSheet(), dark120);
    }

    void entries_data()
    {
        // The texts of all nine entries from top to bottom. The empty ones, at positions 0, 3 and
        // 5, are separators.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "en"
                                 << QStringList{"",
                                                "Tarnwick Settings",
                                                "Reload Clocks",
                                                "",
                                                "Tarnwick v2.4",
                                                "",
                                                "Restart Tarnwick",
                                                "Hide Tarnwick",
                                                "Quit Tarnwick"};
        QTest::newRow("German") << "de"
                                << QStringList{"",
                                               "Tarnwick-Einstellungen",
                                               "Uhren neu laden",
                                               "",
                                               "Tarnwick v2.4",
                                               "",
                                               "Tarnwick neu starten",
                                               "Tarnwick ausblenden",
                                               "Tarnwick beenden"};
    }
    void entries()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        Fixture f;
        // The catalogue must be set before the tray is built, since the entries are compared right
        // after construction and nothing retranslates them in between.
        f.app.lang = catalogueFor(language);
        TaskbarIconTray tray(trayUsesOf(f.app));
        const QList<QAction*> actions = tray.contextMenu()->actions();
        QCOMPARE(actions.size(), 9);
        QStringList shown;
        for (QAction* a : actions)
            shown << a->text();
        QCOMPARE(shown, texts);
        // Lines up with the positions in the menu; a null pointer stands for a separator. The loop
        // can so check kind, order and identity of the entries together.
        const QList<QAction*> named{nullptr, tray.settingsAction, tray.reloadAction, nullptr,        tray.nameAction,
                                    nullptr, tray.restartAction,  tray.hideAction,   tray.quitAction};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(actions[i]->isSeparator(), named[i] == nullptr);
            if (named[i]) {
                QCOMPARE(actions[i], named[i]);
                // The entries are children of the application object and not of the menu, which
                // does not take over actions that are merely added to it. The entry with the name
                // and version number is the only disabled one: it informs and does nothing.
                QCOMPARE(named[i]->parent(), QCoreApplication::instance());
                QVERIFY(!named[i]->icon().isNull());
                QCOMPARE(named[i]->isEnabled(), named[i] != tray.nameAction);
            }
        }
        QCOMPARE(tray.contextMenu()->title(), QString("Tarnwick"));
    }

    // The menu has no parent and is a window of its own, without a frame, above other windows and
    // with a translucent background, which the rounded corners of the style sheet need.
    void menuWindow()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        QMenu* menu = tray.contextMenu();
        QVERIFY(menu->parent() == nullptr);
        QVERIFY(menu->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(menu->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(menu->testAttribute(Qt::WA_TranslucentBackground));
        // Not shown yet: Qt's default height, which the clock label reads
        // as "unknown".
        QCOMPARE(menu->height(), 480);
        // Applying the style to a menu that was never shown must not lay it out, or the height of
        // 480 would no longer tell that it has not been open.
        tray.applyStyleSheet();
        QCOMPARE(menu->height(), 480);

        QPoint openedAt;
        // The position is taken inside the menu's own event loop, while it is open, and the menu
        // is then closed so that execMenu returns.
        QTimer::singleShot(0, menu, [&] {
            openedAt = menu->pos();
            menu->close();
        });
        tray.execMenu(QPoint(120, 80));
        QCOMPARE(openedAt, QPoint(120, 80));
        QVERIFY(menu->height() != 480);
        // A loose lower bound: nine entries at more than 5 pixels each, so over 45 in all. It
        // shows that the layout has run without tying the test to a font.
        QVERIFY(menu->height() > 9 * 5);
    }

    void trayVisibility_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden by the flag") << true;
    }
    void trayVisibility()
    {
        QFETCH(bool, disabled);
        Fixture f;
        // Both the flag and the capture of the output must come before the tray, whose constructor
        // reads the one and prints its line to the other.
        if (disabled)
            f.flag(Setting::DisableSystemTray);
        StdoutCapture out;
        TaskbarIconTray tray(trayUsesOf(f.app));
        QCOMPARE(tray.isVisible(), !disabled);
        QCOMPARE(out.lines().contains("system tray icon disabled"), disabled);
        QVERIFY(!tray.icon().pixmap(16, 16).isNull());  // icon.ico really loads
    }

    // The notification area's icon is the program's icon without its large
    // sizes: every size up to 64 px of the icon file, the same images.
    void notificationAreaIconHoldsTheSmallSizesOnly()
    {
        // The expected list keeps the order in which the whole icon names its sizes, and the
        // comparison of the lists checks that order too. A size of exactly 64 by 64 is still in.
        Fixture f;
        const QIcon& whole = f.app.programIcon();
        QList<QSize> small;
        for (const QSize& size : whole.availableSizes())
            if (size.width() <= 64 && size.height() <= 64)
                small << size;
        // The file has sizes on both sides of the limit, or this proves little.
        QVERIFY(small.size() >= 2);
        QVERIFY(small.size() < whole.availableSizes().size());

        TaskbarIconTray tray(trayUsesOf(f.app));
        QCOMPARE(tray.icon().availableSizes(), small);
        for (const QSize& size : small) {
            // Images in different pixel formats compare unequal even when they look the same, so
            // both are brought to one format first.
            const auto argb = [&size](const QIcon& icon) {
                return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            };
            QCOMPARE(argb(tray.icon()), argb(whole));
        }
    }

    // Every activation but the menu request rebuilds the clocks; each build
    // raises the restart-loop counter (no decay worker runs here).
    void activation_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("Trigger") << int(QSystemTrayIcon::Trigger) << 1;
        QTest::newRow("DoubleClick") << int(QSystemTrayIcon::DoubleClick) << 1;
        QTest::newRow("MiddleClick") << int(QSystemTrayIcon::MiddleClick) << 1;
        QTest::newRow("Unknown") << int(QSystemTrayIcon::Unknown) << 1;
        QTest::newRow("Context") << int(QSystemTrayIcon::Context) << 0;
    }
    // The signal is emitted directly, as the offscreen platform has no notification area to click
    // in. A rebuild is seen in three ways: the counter goes up, the old clock prints "close", and
    // another clock stands in its place.
    void activation()
    {
        QFETCH(int, reason);
        QFETCH(int, rebuilds);
        Fixture f;
        // Holds the rebuilt set to one clock whatever screens there are, so that the count of 1
        // below is right with and without a rebuild.
        f.flag(Setting::ForceClockOnFirstMonitor);
        TaskbarIconTray tray(trayUsesOf(f.app));
        f.app.clockSet.clocks.push_back(
            std::make_unique<Clock>(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen()));
        // Guarded: the rebuilt clock may be given the freed one's address.
        const QPointer<Clock> before = f.app.clockSet.clocks.front().get();
        StdoutCapture out;
        emit tray.activated(QSystemTrayIcon::ActivationReason(reason));
        const QStringList lines = out.lines();
        QCOMPARE(f.app.clockSet.restartCount(), rebuilds);
        QCOMPARE(lines.count("close"), rebuilds);
        QCOMPARE(int(f.app.clockSet.clocks.size()), 1);
        // After a rebuild the guarded pointer is null and the new clock's is not, so they differ.
        // Without one, both still point to the clock put in above.
        QCOMPARE(f.app.clockSet.clocks.front().get() == before.data(), rebuilds == 0);
    }

    // The first entry builds a clock from an empty set, and the second hides that same clock
    // without removing it, so the pointer taken between the two stays valid. The screens are still
    // watched and the tray icon stays, so the menu can be reached while the clock is hidden.
    void reloadAndHideEntries()
    {
        Fixture f;
        f.flag(Setting::ForceClockOnFirstMonitor);
        TaskbarIconTray tray(trayUsesOf(f.app));
        tray.reloadAction->trigger();
        QCOMPARE(f.app.clockSet.restartCount(), 1);
        QCOMPARE(int(f.app.clockSet.clocks.size()), 1);
        Clock* clock = f.app.clockSet.clocks.front().get();
        QVERIFY(clock->isVisible());

        tray.hideAction->trigger();
        QVERIFY(!clock->isVisible());
        QVERIFY(!clock->shouldBeVisible);
        QCOMPARE(f.app.clockSet.restartCount(), 1);  // hiding is no rebuild
        QVERIFY(f.app.clockSet.isWatchingScreens());
        QVERIFY(tray.isVisible());
    }

    void settingsEntry()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        tray.settingsAction->trigger();  // nothing to show yet: no effect
        int shown = 0;
        // Set after the tray was built, so the entry has to look the hook up when it is triggered
        // and cannot keep a copy from its construction.
        f.app.showSettings = [&shown] { ++shown; };
        tray.settingsAction->trigger();
        QCOMPARE(shown, 1);
        tray.nameAction->trigger();  // disabled
        QCOMPARE(shown, 1);
        QCOMPARE(f.app.clockSet.restartCount(), 0);
    }

    // With instance markers the new copy ends this one; without them this
    // copy ends itself once the new one has started, so that never two stay.
    void restartEntry_data()
    {
        QTest::addColumn<bool>("shellFails");
        QTest::addColumn<bool>("supervised");
        // An exit with code 0 is expected in one case only: the shell has started the new copy and
        // no instance markers would end this one. A refused start must never end the running copy.
        QTest::addColumn<QList<int>>("exits");
        QTest::newRow("relaunched") << false << true << QList<int>{};
        QTest::newRow("shell refuses") << true << true << QList<int>{};
        QTest::newRow("relaunched, unsupervised") << false << false << QList<int>{0};
        QTest::newRow("shell refuses, unsupervised: this copy stays") << true << false << QList<int>{};
    }
    void restartEntry()
    {
        QFETCH(bool, shellFails);
        QFETCH(bool, supervised);
        QFETCH(QList<int>, exits);
        Fixture f;
        // The three conditions are set up before the tray exists, and the capture starts after it,
        // so that the lines hold the output of the entry alone.
        f.platform.setShellFails(shellFails);
        f.app.instancesSupervised = supervised;
        QList<int> exited;
        f.app.exitProgram = [&exited](int code) { exited << code; };
        TaskbarIconTray tray(trayUsesOf(f.app));
        StdoutCapture out;
        tray.restartAction->trigger();
        const QStringList lines = out.lines();
        // One request to the shell with the path from the Fixture, whether it succeeds or not: a
        // refusal is not tried again.
        QCOMPARE(f.platform.countCalls("shellOpen /opt/tarnwick/tarnwick"), 1);
        // The shell's own description, and nothing else.
        QCOMPARE(lines, shellFails ? QStringList{"The system cannot find the file specified."} : QStringList{});
        QCOMPARE(f.app.clockSet.restartCount(), 0);
        QCOMPARE(exited, exits);
    }

    // The tray row of the settings window with the program's own hooks: the
    // real icon follows the row without a rebuild of the clocks, and a
    // write that rebuilds them leaves it as the row says.
    void trayRowShowsAndHidesTheIcon()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        // The hooks work through the app, so it has to know the tray and the window before
        // wireSettingsHooks runs and the rows are clicked.
        f.app.trayIcon = &tray;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        f.app.settingsWindow = &window;
        wireSettingsHooks(f.app);
        // Finds a row by its visible text, so the texts below must match the default language's.
        // The null pointer for an unknown text is caught by the check that follows.
        const auto row = [&window](const QString& text) -> QCheckBox* {
            for (SettingsCheckBox* r : window.findChildren<SettingsCheckBox*>())
                if (r->checkbox->text() == text)
                    return r->checkbox;
            return nullptr;
        };
        QCheckBox* trayRow = row("Show Tarnwick on system tray");
        QCheckBox* otherRow = row("Force the clock to be at the bottom of the screen");
        QVERIFY(trayRow && otherRow);
        QVERIFY(tray.isVisible());
        QVERIFY(trayRow->isChecked());

        StdoutCapture out;
        // The row says "show" while its setting says "disable", so unticking it creates the flag
        // and ticking it removes the flag. The other row is clicked once in each state, to show
        // that a rebuild neither brings a hidden icon back nor hides a shown one.
        trayRow->click();
        QVERIFY(f.app.settings().isOn(Setting::DisableSystemTray));
        QVERIFY(!tray.isVisible());
        otherRow->click();
        QVERIFY(!tray.isVisible());
        trayRow->click();
        QVERIFY(!f.app.settings().isOn(Setting::DisableSystemTray));
        QVERIFY(tray.isVisible());
        otherRow->click();
        QVERIFY(tray.isVisible());
        QCOMPARE(f.app.clockSet.restartCount(), 2);  // the other row's writes alone rebuilt the clocks
        out.stop();
        // Tray and window are destroyed before the Fixture, being declared after it, so the app
        // must not keep pointers to them.
        f.app.trayIcon = nullptr;
        f.app.settingsWindow = nullptr;
    }

    // DisableSystemTray made or removed by hand hides or shows the icon once
    // the settings folder is looked at, without rebuilding the clocks.
    void trayFlagByHandShowsAndHidesTheIcon()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        QVERIFY(tray.isVisible());
        f.flag(Setting::DisableSystemTray);
        // Called directly, so the test does not depend on when a change in the folder would be
        // noticed.
        f.app.settings().lookAtFolder();
        QVERIFY(!tray.isVisible());
        QVERIFY(QFile::remove(f.home.settingsFile(Setting::DisableSystemTray)));
        f.app.settings().lookAtFolder();
        QVERIFY(tray.isVisible());
        QCOMPARE(f.app.clockSet.restartCount(), 0);
    }

    void quitEntryEndsTheEventLoop()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        // Runs as soon as exec has started the loop; a quit before that would have no loop to end.
        // Code 0 then tells the entry's own quit from the fallback's 7.
        QTimer::singleShot(0, tray.quitAction, &QAction::trigger);
        // Should the entry not quit, this ends the loop with another code.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// A main of its own replaces Qt Test's macro, because the DPI has to be in the environment before
// QApplication is constructed and reads it.
int main(int argc, char** argv)
{
    // Lengths must differ from design pixels for the scaling to be seen.
    qputenv("QT_FONT_DPI", "120");
    // The full QApplication is needed, as menus, check boxes and the tray icon are widgets or
    // belong to the widgets module.
    QApplication app(argc, argv);
    TrayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tray.moc"
