// SPDX-License-Identifier: MIT
// The settings window: its rows in order, what each check box shows and
// writes, the language row, the buttons, and hiding instead of closing.
#include "app/App.h"
#include "app/Startup.h"
#include "lang/Translation.h"
#include "settings_window/SettingsStyle.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QPointer>
#include <QScrollBar>
#include <QSpacerItem>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <thread>

// Builds the settings window on a fake platform with a temporary home, works it through clicks,
// keys and direct calls, and compares what follows with fixed expectations. A test prepares the
// setting files and the App fields first, because the window takes its state from them while it is
// built. A change in the window then goes through Settings, which alters a file in the home and
// runs the hooks, so tests read the files, the hook counters, the recorded platform calls or the
// captured output. The window is created after its Fixture and so goes away before it. The test
// that quits the event loop has to stay last.
static void initResources()
{
    // Qt demands that this macro is expanded outside any namespace, hence a global function ahead
    // of the namespaces below.
    Q_INIT_RESOURCE(resources);
}

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// A fresh home, a fake system and the counts of what setting writes set off.
struct Fixture {
    // The order of these members matters: the app is built from the platform and the home's path,
    // so both must be declared before it. Destruction runs the other way round, so the app goes
    // first.
    TestHome home;
    FakePlatform platform;
    App app{platform, home.path()};
    // Running totals that are never reset, so a test that makes several changes compares with the
    // sum so far.
    int derived = 0, rebuilt = 0, trayApplied = 0;

    // The hooks capture this Fixture's address, so it must not be copied or moved once built. The
    // tests keep it as a local variable for that reason.
    Fixture()
    {
        // The ":/" prefix makes this a path into the compiled-in resources, which initTestCase
        // registers before the first test.
        app.resourceFolder = QStringLiteral(":/resources");
        // Nothing is started from this path: it turns up again in the startDetached call that
        // restartAfterLanguageChange expects.
        app.executable = QStringLiteral("/opt/tarnwick/tarnwick");
        Settings::Hooks hooks;
        hooks.deriveTimeFormat = [this] { ++derived; };
        hooks.restartClocks = [this] { ++rebuilt; };
        hooks.applyTrayVisibility = [this] { ++trayApplied; };
        app.settings().setHooks(hooks);
    }
    // A flag is set by its file being there, so opening it for writing and leaving it empty is
    // enough. Call this before building the window. A failed QVERIFY here records the failure but
    // returns only from this helper, not from the test.
    void setFlag(Setting flag)
    {
        QFile f(home.settingsFile(flag));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Asks only whether the path exists, so a folder of that name counts as well as a file.
    bool hasFlag(Setting setting) const { return QFileInfo::exists(home.settingsFile(setting)); }
    // Gives the raw content, line break included. The "<missing>" text keeps a file that is not
    // there apart from one that is there but empty.
    QString value(Setting setting) const
    {
        QFile f(home.settingsFile(setting));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    // Every entry of the settings folder with its content and time stamp.
    QStringList folder() const
    {
        QStringList entries;
        // QDir sorts by name unless told otherwise, so two listings of an unchanged folder come
        // out equal.
        const QFileInfoList infos =
            QDir(home.settingsFolder()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& info : infos) {
            QFile f(info.filePath());
            // A folder cannot be opened as a file, so it gets a fixed mark in place of content.
            const QByteArray content = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>");
            // A file "x" holding "es", stamped 1000 ms after the epoch, gives "x=es@1000". The
            // stamp is there to reveal a file rewritten with the same content.
            entries << info.fileName() + "=" + content + "@" + QString::number(info.lastModified().toMSecsSinceEpoch());
        }
        return entries;
    }
};

// Finds a row by the exact text on display, so in a translated window the caller has to pass the
// translated text. Returns null when no box has that text, which some tests use to show that a
// text is gone.
SettingsCheckBox* checkRow(SettingsWindow& window, const QString& text)
{
    for (SettingsCheckBox* row : window.findChildren<SettingsCheckBox*>())
        if (row->checkbox->text() == text)
            return row;
    return nullptr;
}

// One line per item of the window's stack, with the corner sheet a row
// carries of its own.
QStringList describeRows(SettingsWindow& window)
{
    QStringList rows;
    for (int i = 0; i < window.contentLayout->count(); ++i) {
        QLayoutItem* item = window.contentLayout->itemAt(i);
        // A spacer item has no widget, so it has to be dealt with before the widget is looked at
        // below.
        if (QSpacerItem* spacer = item->spacerItem()) {
            rows << QStringLiteral("spacing %1").arg(spacer->sizeHint().height());
            continue;
        }
        QWidget* w = item->widget();
        QString line;
        // The prefix tells the row types apart, and blanks at the end of a text are kept, as in
        // "button Close settings [Close ]". A widget of none of these types leaves its line
        // without a prefix, which matches no expected row.
        if (auto* t = qobject_cast<IconLabel*>(w))
            line = "section " + t->label->text();
        else if (auto* b = qobject_cast<SettingsButton*>(w))
            line = "button " + b->label->text() + " [" + b->button->text() + "]";
        else if (auto* c = qobject_cast<SettingsComboBox*>(w))
            line = (c == window.selectedLanguage ? "language " : "list ") + c->label->text();
        else if (auto* x = qobject_cast<SettingsCheckBox*>(w))
            line = "check " + x->checkbox->text();
        else if (auto* n = qobject_cast<SettingsSpinBox*>(w))
            line = "number " + n->label->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            line = "heading " + l->text();
        // The sheet shared by the rows inside a card is shortened to "(square)", and any other
        // sheet is quoted in full, so an unexpected one shows up in the comparison.
        if (qobject_cast<QLabel*>(w))
            ;  // the heading's font sheet is looked at on its own
        else if (w->styleSheet() == squareCornersSheet())
            line += " (square)";
        else if (!w->styleSheet().isEmpty())
            line += " (" + w->styleSheet() + ")";
        rows << line;
    }
    return rows;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with the slot of
// the same name plus "_data", wherever that stands in the class.
class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }

    // The window's own rows are quoted; each card's check boxes are those of
    // its table, and a row of a value (a number box, a list) may stand
    // anywhere inside a card: its own test says where.
    void rowsInOrder()
    {
        using Card = SettingsWindow::Card;
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        // An entry without a card is compared as it stands. An entry with a card has an empty text
        // and only marks the place where that card's check boxes are filled in below.
        const std::vector<std::pair<QString, std::optional<Card>>> frame{
            {"spacing 10", {}},
            {"heading Tarnwick Settings", {}},
            {"spacing 10", {}},
            {"spacing 20", {}},
            {"section General Settings:", {}},
            {"button <b>Update to the lastest version!</b> [Install update ] (square)", {}},
            {"language Tarnwick's language (square)", {}},
            {"", Card::General},
            {"button Change startup behaviour [Change ]", {}},
            {"spacing 10", {}},
            {"section Clock Settings:", {}},
            {"", Card::Clock},
            {"spacing 10", {}},
            {"section Date & Time Settings:", {}},
            {"", Card::DateTime},
            {"button Change date and time format (Regional settings) [Regional settings ]", {}},
            {"spacing 10", {}},
            {"section About the language pack:", {}},
            {"button Translated to English by the Tarnwick contributors [ ] (square)", {}},
            {"button Translate Tarnwick to your language [Get started ]", {}},
            {"spacing 10", {}},
            {"section About Tarnwick version 2.4:", {}},
            {"button View Tarnwick's homepage [Open ] (square)", {}},
            {"button Report an issue/request a feature [Report ] (square)", {}},
            {"button Support the dev: Give me a coffee☕ [Open page ] (square)", {}},
            {"button Icons by Icons8 [Webpage ] (square)", {}},
            {"button Close settings [Close ]", {}},
            {"spacing 10", {}},
        };
        QStringList expected;
        for (const auto& [line, card] : frame) {
            if (!card) {
                expected << line;
                continue;
            }
            const auto& rows = SettingsWindow::checkRowsOf(*card);
            // Without this, a card whose table had become empty would add no expected rows and
            // could disappear unnoticed.
            QVERIFY(!rows.empty());
            for (const SettingsWindow::CheckRow& row : rows)
                expected << "check " + QString::fromUtf8(row.text);
            // The clock card ends with a check box, whose sheet closes the card.
            if (*card == Card::Clock)
                expected.last() += " (QWidget#stChkBg{border-bottom-left-radius: 6px;border-bottom-right-radius: "
                                   "6px;border-bottom: 1px;})";
        }

        // The window's rows without the number boxes and lists. Those are checked in the loop for
        // their square corners and for standing inside a card, then left out, so that moving one
        // within its card does not break this test.
        QStringList rows;
        for (const QString& row : describeRows(window)) {
            if (!row.startsWith("number ") && !row.startsWith("list ")) {
                rows << row;
                continue;
            }
            QVERIFY2(row.endsWith(" (square)"), qPrintable(row));
            // Inside a card: after a row of it, not after a card's spacing.
            QVERIFY2(!rows.isEmpty() && !rows.last().startsWith("spacing ") && !rows.last().startsWith("heading "),
                     qPrintable(row));
        }
        // Compares line by line up to the shorter length first, so a failure names the first row
        // that differs. The size check after it catches rows missing or added at the end.
        for (int i = 0; i < qMin(rows.size(), expected.size()); ++i)
            QCOMPARE(rows[i], expected[i]);
        QCOMPARE(rows.size(), expected.size());
        // describeRows compares with this function's own result, so a change of the sheet would go
        // unnoticed there. The text is pinned here instead.
        QCOMPARE(squareCornersSheet(),
                 QString("QWidget#stBtn{border-bottom-left-radius: 0px;border-bottom-right-radius: 0px;"
                         "border-bottom: 0px;}"));
        // describeRows leaves the heading's sheet out, so it is compared here.
        QCOMPARE(window.findChild<QLabel*>("title")->styleSheet(),
                 QString("font-size: 25pt;font-family: \"Segoe UI Variable Text\";font-weight: 450;"));
    }

    // The check boxes stand in the order of the settings' own table, card
    // after card, and every flag the user sets has one.
    void checkBoxesFollowTheSettingTable()
    {
        using Card = SettingsWindow::Card;
        // Kept by the program itself, never shown.
        const std::vector<Setting> unshown{Setting::WelcomeNoticeShown};
        // Two lists built from different sources: the cards' tables and the settings' table.
        // Comparing them whole catches a missing box, a double one and a wrong order alike.
        std::vector<Setting> shown, flags;
        for (const Card card : {Card::General, Card::Clock, Card::DateTime})
            for (const SettingsWindow::CheckRow& row : SettingsWindow::checkRowsOf(card))
                shown.push_back(row.flag);
        // A flag added to settingTable makes this test fail until it gets a row in one of the
        // cards or is named in the unshown list.
        for (const SettingRow& row : settingTable)
            if (row.kind == SettingKind::Flag &&
                std::find(unshown.begin(), unshown.end(), row.setting) == unshown.end())
                flags.push_back(row.setting);
        QCOMPARE(shown, flags);
    }

    void windowItself()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QCOMPARE(window.size(), QSize(900, 600));
        QCOMPARE(window.minimumWidth(), 400);
        QCOMPARE(window.windowTitle(), QString("Tarnwick Settings"));
        QVERIFY(window.isWindow());
        QVERIFY(!window.isVisible());
        QCOMPARE(window.frameShape(), QFrame::NoFrame);
        QCOMPARE(window.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(window.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(window.widgetResizable());
        QCOMPARE(window.widget(), window.contentWidget);
        QCOMPARE(window.contentWidget->objectName(), QString("background"));
        QCOMPARE(window.contentLayout->spacing(), 0);
        QCOMPARE(window.contentLayout->contentsMargins(), QMargins());
        QVERIFY(!window.windowIcon().isNull());

        // The layout and the viewport have their final sizes only once the window is on screen, so
        // the measurements wait for that.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window sizes the content getPx(17) (17 at the offscreen
        // screen's 100 DPI) narrower than itself, and the resizable scroll
        // area then fits it to its viewport, beside the scroll bar.
        const auto contentFits = [&window] {
            // Run after each resize and move, as each of them could leave the content at a stale
            // width. The last line keeps the content at least as high as its rows ask for, so they
            // are scrolled rather than squeezed.
            QCOMPARE(window.contentWidget->width(), window.viewport()->width());
            QVERIFY(window.contentWidget->width() <= window.width() - 17);
            QCOMPARE(window.contentWidget->minimumHeight(), window.contentWidget->sizeHint().height());
        };
        window.resize(700, 500);
        contentFits();
        // The content is taller than 500 pixels, so the bar shown only as needed must be there.
        QVERIFY(window.verticalScrollBar()->isVisible());
        window.move(40, 30);
        contentFits();
        // A width of 300 is asked for and 400 comes out, the minimum checked above.
        window.resize(300, 500);
        QCOMPARE(window.width(), 400);
        contentFits();
    }

    // The style's lengths are scaled for one screen: a window moved to
    // another monitor (of another scale, perhaps) is styled anew for it.
    void restyledOnAnotherScreen()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        // windowHandle() is null until the native window has been created, so the window is shown
        // before its signal is used.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString styled = window.styleSheet();
        QVERIFY(!styled.isEmpty());
        // The signal below carries the same screen, so styling anew gives the same sheet as
        // before. Only by clearing it first can the test see that the sheet was set again.
        window.setStyleSheet(QString());
        emit window.windowHandle()->screenChanged(window.windowHandle()->screen());
        QCOMPARE(window.styleSheet(), styled);
    }

    void translatedTexts()
    {
        Fixture f;
        // Both fields are set before the window is built: lang supplies the translated texts and
        // langName picks the entry in the language list.
        f.app.lang = catalogueFor("de");
        f.app.langName = "de";
        SettingsWindow window(settingsWindowUsesOf(f.app));
        const Catalogue& de = *catalogueFor("de");
        QCOMPARE(window.windowTitle(), _(de, "Tarnwick Settings"));
        QCOMPARE(window.aboutTitle->label->text(), QString("Über Tarnwick Version 2.4:"));
        QCOMPARE(window.donationButton->button->text(), QString("Seite öffnen "));
        const QString credit = window.PackInfoButton->label->text();
        // The catalogue supplies both sides here, so the next line makes sure that the match is
        // not just English compared with English.
        QCOMPARE(credit, _(de, "Translated to English by Pemberlow"));
        QVERIFY(credit != "Translated to English by Pemberlow");
        QVERIFY(checkRow(window, "Show weekday on the clock"));  // no German text: English stays
        QVERIFY(checkRow(window, _(de, "Show seconds on the clock")));
        // The English text must be gone, so the row was translated and not added a second time.
        QVERIFY(!checkRow(window, "Show seconds on the clock"));
        QCOMPARE(window.selectedLanguage->restartButton->text(), QString("Tarnwick neu starten"));
        // Never translated.
        QCOMPARE(window.selectedLanguage->label->text(), QString("Tarnwick's language"));
        QCOMPARE(window.selectedLanguage->combobox->itemText(5), QString("German"));
        QCOMPARE(window.selectedLanguage->combobox->currentText(), QString("German"));
    }

    // The five are the boxes that stand for a "disable" flag the other way round: with no file
    // there, nothing is disabled and they are checked. The remaining boxes are checked by a file
    // being there and so start out empty.
    void nothingSetChecksExactlyFive()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QStringList checked;
        for (SettingsCheckBox* row : window.findChildren<SettingsCheckBox*>())
            if (row->isChecked())
                checked << row->checkbox->text();
        QCOMPARE(checked,
                 QStringList({"Automatically check for updates", "Automatically install available updates",
                              "Show Tarnwick on system tray", "Show date on the clock", "Show time on the clock"}));
    }

    void buildingWritesNothing()
    {
        Fixture f;
        // A mix of flags that check a box and flags that clear one, so that building the window
        // has to set boxes both ways from stored state.
        for (const Setting flag : {Setting::DisableDate, Setting::EnableSeconds, Setting::ForceOnBottom,
                                   Setting::DisableAutoCheckForUpdates})
            f.setFlag(flag);
        QVERIFY(QDir().mkdir(f.home.settingsFile(Setting::EnableHideOnRDP)));  // a folder counts as set
        QFile lang(f.home.settingsFile(Setting::PreferredLanguage));
        QVERIFY(lang.open(QIODevice::WriteOnly) && lang.write("es") == 2);
        // Closing writes the two bytes out, so the listing taken next already has the final
        // content and time stamp.
        lang.close();
        const QStringList before = f.folder();
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.show();
        QCOMPARE(f.folder(), before);
        // The counters only go up, so a sum of 0 means that none of the hooks ran.
        QCOMPARE(f.derived + f.rebuilt + f.trayApplied, 0);
        QVERIFY(checkRow(window, "Hide the clock when RDP client is active")->isChecked());
        // The DisableDate flag set above clears this box.
        QVERIFY(!checkRow(window, "Show date on the clock")->isChecked());
    }

    // Every check box: how it shows its flag, what a change writes, and
    // whether the write rebuilds the clocks.
    void checkRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Setting>("flag");
        // True when the box shows the opposite of its flag: checked while the file is missing,
        // cleared once it is there.
        QTest::addColumn<bool>("inverted");
        // True when a write also runs the hooks that restart the clocks and apply the tray
        // visibility. The time format hook runs in either case.
        QTest::addColumn<bool>("restart");
        struct Row {
            const char* text;
            Setting flag;
            bool inverted, restart;
        };
        // DisableHideWithTaskbar is not inverted although its name starts with "Disable": its text
        // already says what happens when the flag is set, so box and file agree.
        const Row rows[] = {
            {"Automatically check for updates", Setting::DisableAutoCheckForUpdates, true, false},
            {"Automatically install available updates", Setting::DisableAutoInstallUpdates, true, false},
            {"Enable really silent updates", Setting::EnableSilentUpdates, false, false},
            {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
             Setting::BypassDomainAuthCheck, false, false},
            {"Show Tarnwick on system tray", Setting::DisableSystemTray, true, true},
            {"Alternative clock alignment (may not work)", Setting::EnableWin32API, false, true},
            {"Hide the clock in fullscreen mode", Setting::EnableHideOnFullScreen, false, true},
            {"Hide the clock when RDP client is active", Setting::EnableHideOnRDP, false, true},
            {"Show the clock when the taskbar is set to hide automatically", Setting::DisableHideWithTaskbar, false,
             true},
            {"Force the clock to be at the bottom of the screen", Setting::ForceOnBottom, false, true},
            {"Fix the hyphen/dash showing over the month", Setting::EnableHyphenFix, false, true},
            {"Force the clock to have white text", Setting::ForceDarkTheme, false, true},
            {"Show the clock at the left of the screen", Setting::ClockOnTheLeft, false, true},
            {"Show the clock on the primary screen (Useful if clock is set on the left)",
             Setting::ForceClockOnFirstMonitor, false, true},
            {"Show seconds on the clock", Setting::EnableSeconds, false, false},
            {"Show date on the clock", Setting::DisableDate, true, true},
            {"Show time on the clock", Setting::DisableTime, true, true},
            {"Show weekday on the clock", Setting::EnableWeekDay, false, true},
        };
        // The box's text serves as the name of the data row, so a failure tells which box it was.
        for (const Row& r : rows)
            QTest::newRow(r.text) << QString::fromUtf8(r.text) << r.flag << r.inverted << r.restart;
    }
    void checkRows()
    {
        QFETCH(QString, text);
        QFETCH(Setting, flag);
        QFETCH(bool, inverted);
        QFETCH(bool, restart);
        {
            // This block ends the first window and its home before the second part starts, so the
            // flag written here cannot reach the fresh fixture below.
            Fixture f;
            SettingsWindow window(settingsWindowUsesOf(f.app));
            SettingsCheckBox* row = checkRow(window, text);
            QVERIFY(row);
            // With the flag missing, an inverted box is checked and a plain one is not. "Show date
            // on the clock" starts checked, and the first click clears it and creates the
            // DisableDate file.
            QCOMPARE(row->isChecked(), inverted);  // flag absent
            const int rebuilds = restart ? 1 : 0;

            row->checkbox->click();
            QCOMPARE(row->isChecked(), !inverted);
            QVERIFY(f.hasFlag(flag));
            QCOMPARE(f.derived, 1);
            // For "Show seconds on the clock" one click gives derived 1 and rebuilt 0, for "Show
            // date on the clock" it gives 1 and 1.
            QCOMPARE(f.rebuilt, rebuilds);
            QCOMPARE(f.trayApplied, rebuilds);

            row->checkbox->click();
            // Going back to the first state removes the file again, since an empty file left
            // behind would still count as set.
            QVERIFY(!f.hasFlag(flag));
            QCOMPARE(f.derived, 2);
            QCOMPARE(f.rebuilt, 2 * rebuilds);
            QCOMPARE(f.trayApplied, 2 * rebuilds);
        }
        // The other direction: the flag is there before the window is built, so the box has to
        // read it and not merely remember a click.
        Fixture f;
        f.setFlag(flag);
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QCOMPARE(checkRow(window, text)->isChecked(), !inverted);
    }

    // Pairs what the user picks with the code that ends up in the file. Going back to the first
    // entry stores "default" and does not remove the file.
    void languageRow_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("stored");
        QTest::newRow("System language") << QStringList{"System language"} << "default";
        QTest::newRow("Spanish") << QStringList{"Spanish"} << "es";
        QTest::newRow("Korean, with its trailing blank") << QStringList{"Korean "} << "ko";
        QTest::newRow("Spanish, then back to the first entry")
            << QStringList{"Spanish", "System language"} << "default";
    }
    // The corner distance: a number box named by its row, right after the
    // row of the corner it counts from, showing the stored value (0 for one
    // that is no distance), written when the user settles on a number, once
    // however many steps led there.
    void cornerOffsetRow_data()
    {
        // Empty bytes stand for no file at all, not for an empty one.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("none stored") << QByteArray() << 0;
        // The line break at the end must not keep the number from being read.
        QTest::newRow("a distance") << QByteArray("120\n") << 120;
        QTest::newRow("no distance") << QByteArray("far") << 0;
    }
    void cornerOffsetRow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        Fixture f;
        if (!stored.isEmpty()) {
            // The file is closed as this block ends, so its bytes are on disk before the window
            // reads the setting.
            QFile file(f.home.settingsFile(Setting::CornerOffset));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
        }
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QSpinBox* box = window.findChild<QSpinBox*>("stSpin");
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), window.cornerOffsetRow);
        QCOMPARE(window.cornerOffsetRow->objectName(), QString("stBtn"));
        QCOMPARE(box->value(), shown);
        QCOMPARE(box->maximum(), 10000);
        QCOMPARE(box->accessibleName(), QString("Distance of the clock from the corner (pixels)"));
        QCOMPARE(window.cornerOffsetRow->label->buddy(), box);
        // Right after the row that picks the corner, in the clock card.
        const int place = window.contentLayout->indexOf(window.cornerOffsetRow);
        // indexOf gives -1 for a widget that is not in the layout, and 0 would leave no row before
        // it to look at.
        QVERIFY(place > 0);
        QCOMPARE(window.contentLayout->itemAt(place - 1)->widget(),
                 checkRow(window, "Show the clock at the left of the screen"));
        QCOMPARE(window.cornerOffsetRow->styleSheet(), squareCornersSheet());
        QCOMPARE(f.rebuilt, 0);  // building the window wrote nothing

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Made after the window was built, so it counts only the changes made by the keys below.
        QSignalSpy heard(&f.app.settings(), &Settings::changed);
        // Typed and confirmed: written at once, rebuilding the clocks.
        box->setFocus();
        // With the old number selected, the typed digits replace it: 120 becomes 64 and the digits
        // are not mixed.
        box->selectAll();
        QTest::keyClicks(box, "64");
        // Typing alone must write nothing, so the file still has its old content or is still
        // missing.
        QCOMPARE(f.value(Setting::CornerOffset), stored.isEmpty() ? QString("<missing>") : QString(stored));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.value(Setting::CornerOffset), QString("64"));
        QCOMPARE(f.rebuilt, 1);
        // Ten steps up: one write of where they ended.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(box, Qt::Key_Up);
        // 64 plus ten steps is 74. The write comes some time after the last key, so this keeps the
        // event loop running until the value appears or the wait runs out.
        QTRY_COMPARE(f.value(Setting::CornerOffset), QString("74"));
        // One write for the typed number and one for all ten steps. A write for each step would
        // have made it 11.
        QCOMPARE(f.rebuilt, 2);
        QCOMPARE(heard.count(), 2);
        // Leaving the box with nothing changed writes nothing.
        QTest::keyClick(box, Qt::Key_Return);
        // The steps already stored 74, so confirming it again changes nothing and must not rebuild
        // the clocks.
        QCOMPARE(f.rebuilt, 2);
    }

    // What to do where the system shows its own clock: a list after the
    // corner's distance, showing the stored choice (one that is none as
    // "beside", which the clocks make of it); a choice from the keyboard is
    // written at once and rebuilds the clocks.
    void systemClockRow_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("none stored") << QByteArray() << 0;
        QTest::newRow("instead") << QByteArray("instead\n") << 1;
        QTest::newRow("none") << QByteArray("none") << 2;
        // A stored word that is not one of the three choices shows as the first entry.
        QTest::newRow("no choice") << QByteArray("elsewhere") << 0;
    }
    void systemClockRow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        Fixture f;
        // As with the corner distance, empty bytes mean that no file is created, and the file is
        // closed before the window is built.
        if (!stored.isEmpty()) {
            QFile file(f.home.settingsFile(Setting::SystemClockPlacement));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
        }
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QComboBox* list = window.systemClockRow->combobox;
        QCOMPARE(window.systemClockRow->label->text(), QString("Where Windows shows its own clock"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QString("Beside it"));
        QCOMPARE(list->itemText(1), QString("Instead of it"));
        QCOMPARE(list->itemText(2), QString("No clock of ours"));
        QCOMPARE(list->currentIndex(), shown);
        QCOMPARE(list->accessibleName(), QString("Where Windows shows its own clock"));
        const int place = window.contentLayout->indexOf(window.systemClockRow);
        QVERIFY(place > 0);
        QCOMPARE(window.contentLayout->itemAt(place - 1)->widget(), window.cornerOffsetRow);
        QCOMPARE(f.rebuilt, 0);  // building the window wrote nothing

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->setFocus();
        // The stored words in the order of the list's entries, so the list's index finds the word
        // expected in the file.
        const QStringList written{"beside", "instead", "none"};
        // Down does nothing on the last entry, so from there the test goes up. An index of 0 leads
        // to 1, 1 to 2 and 2 back to 1, so the choice changes in each case.
        QTest::keyClick(list, shown == 2 ? Qt::Key_Up : Qt::Key_Down);
        const int chosen = shown == 2 ? 1 : shown + 1;
        QCOMPARE(list->currentIndex(), chosen);
        QCOMPARE(f.value(Setting::SystemClockPlacement), written[chosen]);
        QCOMPARE(f.rebuilt, 1);
    }

    void languageRow()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, stored);
        Fixture f;
        // Only the code is set, not the catalogue, so the list starts at German while the texts
        // stay English. Starting there makes "System language" a change too: setting the index a
        // list already has sends no signal and would write nothing.
        f.app.langName = "de";
        SettingsWindow window(settingsWindowUsesOf(f.app));
        // A widget counts as visible only while its window is shown, so without this the button
        // checks below could not tell anything.
        window.show();
        SettingsComboBox* row = window.selectedLanguage;
        QVERIFY(!row->restartButton->isVisible());
        for (const QString& choice : choices) {
            const int index = row->combobox->findText(choice);
            QVERIFY(index >= 0);
            row->combobox->setCurrentIndex(index);
            QVERIFY(row->restartButton->isVisible());
        }
        QCOMPARE(f.value(Setting::PreferredLanguage), stored);
        // Each choice is one write, which runs the time format hook once. The clocks are not
        // rebuilt for a language.
        QCOMPARE(f.derived, choices.size());
        QCOMPARE(f.rebuilt + f.trayApplied, 0);
        // The texts stay in the language in use.
        QCOMPARE(window.selectedLanguage->combobox->itemText(0), QString("System language"));
        QCOMPARE(window.aboutTitle->label->text(), QString("About Tarnwick version 2.4:"));
    }

    void languageSelection_data()
    {
        QTest::addColumn<QString>("langName");
        QTest::addColumn<QString>("selected");
        // How many captured lines contain the language code: one for a code that is not in the
        // list, none for the others.
        QTest::addColumn<int>("printed");
        QTest::newRow("German") << "de"
                                << "German" << 0;
        QTest::newRow("system language without a catalogue") << "default"
                                                             << "System language" << 0;
        QTest::newRow("Korean") << "ko"
                                << "Korean " << 0;
        QTest::newRow("Vietnamese, the last") << "vi"
                                              << "Vietnamese" << 0;
        // A code the list does not have selects the first entry and is named in the output.
        QTest::newRow("unknown code") << "xy"
                                      << "System language" << 1;
    }
    void languageSelection()
    {
        QFETCH(QString, langName);
        QFETCH(QString, selected);
        QFETCH(int, printed);
        Fixture f;
        f.app.langName = langName;
        // The capture starts before the window is built, because the message about an unknown code
        // is printed during construction.
        StdoutCapture out;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        const QStringList lines = out.lines();
        QComboBox* list = window.selectedLanguage->combobox;
        QCOMPARE(list->count(), int(languageReference().size()));
        QCOMPARE(list->currentText(), selected);
        QCOMPARE(lines.filter(langName).size(), printed);
        // Selecting the entry for the current language while building must not be stored as if the
        // user had chosen it.
        QVERIFY(!f.hasFlag(Setting::PreferredLanguage));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("opens");  // the platform call; empty: hides the window instead
        QTest::newRow("startup") << "startupButton"
                                 << "changeStartupBehaviour";
        QTest::newRow("regional") << "RegionButton"
                                  << "shellOpen intl.cpl";
        QTest::newRow("home page") << "WebPageButton"
                                   << "shellOpen https://tarnwick.example.org/";
        QTest::newRow("issue") << "IssueButton"
                               << "shellOpen https://tarnwick.example.org/issues/new";
        QTest::newRow("donation") << "donationButton"
                                  << "shellOpen https://tarnwick.example.org/donate";
        QTest::newRow("icons") << "iconCreditsButton"
                               << "shellOpen https://icons8.com/";
        // Like the close row, this one hides the window and makes none of the platform calls that
        // the test looks for.
        QTest::newRow("get started") << "openTranslateButton"
                                     << "";
        QTest::newRow("close") << "closeButton"
                               << "";
    }
    void buttons()
    {
        QFETCH(QString, row);
        QFETCH(QString, opens);
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        // The data rows are made before any window exists, so they name a button by text and this
        // map finds it in the window at hand. A name missing here would give a null pointer, so
        // both lists must be kept in step.
        const QMap<QString, SettingsButton*> rows{{"startupButton", window.startupButton},
                                                  {"RegionButton", window.RegionButton},
                                                  {"WebPageButton", window.WebPageButton},
                                                  {"IssueButton", window.IssueButton},
                                                  {"donationButton", window.donationButton},
                                                  {"iconCreditsButton", window.iconCreditsButton},
                                                  {"openTranslateButton", window.openTranslateButton},
                                                  {"closeButton", window.closeButton}};
        window.show();
        // Drops whatever was recorded while the window was built and shown, leaving only what the
        // click sets off.
        f.platform.clearCalls();
        rows.value(row)->button->click();
        // A row that opens something leaves the window visible, a row with an empty entry hides
        // it.
        QCOMPARE(window.isVisible(), !opens.isEmpty());
        const std::vector<std::string> opened =
            opens.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{opens.toStdString()};
        std::vector<std::string> calls;
        // rfind with position 0 tests whether the text starts with the given word. Other recorded
        // calls are passed over, and the rest must match exactly, so a second opening from one
        // click fails too.
        for (const std::string& call : f.platform.calls())
            if (call.rfind("shellOpen", 0) == 0 || call.rfind("startDetached", 0) == 0 ||
                call.rfind("changeStartupBehaviour", 0) == 0)
                calls.push_back(call);
        QCOMPARE(calls, opened);
    }

    void failedOpenIsOnlyPrinted()
    {
        Fixture f;
        // Makes the platform's opening call fail, so the click takes the error path.
        f.platform.setShellFails(true);
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.show();
        // Started after the window is built, so the one line counted below comes from the click.
        StdoutCapture out;
        window.RegionButton->button->click();
        QCOMPARE(out.lines().size(), 1);
        QVERIFY(window.isVisible());
    }

    // The startup row says what the platform did, or why it could not.
    void startupRowPrintsTheOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("done") << false << QStringList{"startup behaviour changed"};
        QTest::newRow("failed") << true << QStringList{"The system cannot find the file specified."};
    }
    void startupRowPrintsTheOutcome()
    {
        QFETCH(bool, fails);
        QFETCH(QStringList, printed);
        Fixture f;
        // The same switch makes the startup change fail as well, and the platform's error text is
        // then expected as the only line.
        f.platform.setShellFails(fails);
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.show();
        StdoutCapture out;
        window.startupButton->button->click();
        QCOMPARE(out.lines(), printed);
        QVERIFY(window.isVisible());
    }

    void closingHides()
    {
        Fixture f;
        // On the heap and behind a QPointer, which turns null if the window gets deleted. The
        // check after the events have been processed can thus tell a hidden window from a
        // destroyed one.
        QPointer<SettingsWindow> window(new SettingsWindow(settingsWindowUsesOf(f.app)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        SettingsCheckBox* seconds = checkRow(*window, "Show seconds on the clock");
        seconds->checkbox->click();
        QVERIFY(!window->close());  // refused: only hidden
        QVERIFY(!window->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(window);
        window->show();
        QVERIFY(window->isVisible());
        // The same window comes back with the state the user left it in.
        QVERIFY(checkRow(*window, "Show seconds on the clock")->isChecked());
        // The window has no parent and closing does not delete it, so the test has to.
        delete window.data();
    }

    void updateRow()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.show();
        // The window itself is shown, so this tells that the row is hidden of its own accord until
        // showUpdateRow is called.
        QVERIFY(!window.updateButton->isVisible());
        {
            StdoutCapture out;
            window.updateButton->button->click();  // nothing to run yet
            QCOMPARE(out.lines().size(), 1);
        }
        window.showUpdateRow();
        QVERIFY(window.updateButton->isVisible());
        // The row that has just appeared adds to the content's height, so the minimum has to be
        // worked out again.
        QCOMPARE(window.contentWidget->minimumHeight(), window.contentWidget->sizeHint().height());

        // Shared between the test and the thread that runs the callback, hence atomic. The thread
        // id is a plain variable and is read only after waiting for the work to end.
        std::atomic<int> runs{0};
        std::atomic<bool> release{false};
        std::thread::id ranOn;
        // The callback refers to local variables, so each run has to finish before this function
        // returns. The waitForNonDaemons calls see to that.
        window.onInstallUpdate = [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
            // Keeps the first run busy until the test lets it go, so the second click is sure to
            // meet a run in progress whatever the timing.
            while (!release)
                std::this_thread::yield();
        };
        // Returns while the callback is still waiting. If the callback ran on this thread, the
        // test would hang here.
        window.updateButton->button->click();
        {
            StdoutCapture out;
            window.updateButton->button->click();  // the first check still runs
            QCOMPARE(out.lines().size(), 1);
        }
        // Has to come before the wait, which otherwise would never end.
        release = true;
        f.app.waitForNonDaemons();
        QCOMPARE(runs.load(), 1);
        QVERIFY(ranOn != std::this_thread::get_id());
        // The release flag is still set, so this run passes the loop at once.
        window.updateButton->button->click();  // done: a new click runs again
        f.app.waitForNonDaemons();
        QCOMPARE(runs.load(), 2);
    }

    // Last: it runs the application's event loop until the window quits it.
    void restartAfterLanguageChange()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.show();
        // A choice from the list is what brings up the restart button.
        window.selectedLanguage->combobox->setCurrentIndex(10);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        // The click is queued and runs once the event loop has started. Quitting before exec()
        // would have no effect, and the loop would then run on.
        QTimer::singleShot(0, window.selectedLanguage->restartButton, &QPushButton::click);
        // Should the window fail to quit, end the loop with a code that fails.
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(3); });
        // 0 comes from the window's own quit, 3 from the timer above.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.count(), 1);
        QCOMPARE(f.platform.countCalls("startDetached /opt/tarnwick/tarnwick --settings"), 1);
        // The shorter text counts any start of a program, so together with the line above it shows
        // that there was exactly one and that it had the right path and argument.
        QCOMPARE(f.platform.countCalls("startDetached"), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(SettingsWindowTest)
#include "tst_settings_window.moc"
