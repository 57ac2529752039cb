// SPDX-License-Identifier: MIT
// Use without a mouse and with a screen reader, through Qt's accessibility
// interfaces (what AT-SPI and UI Automation read): the names of the settings
// window's controls, of the tray menu's entries and of a clock; the keys of
// the settings window and of a clock; a clock's answer to a close request;
// and the focus mark, measured on rendered pixels in both themes. Runs once
// at 96 and once at 144 DPI.
#include "app/App.h"
#include "app/Startup.h"
#include "clock/Clock.h"
#include "clock/Label.h"
#include "core/ProgramMenu.h"
#include "core/SystemSettings.h"
#include "lang/Translation.h"
#include "settings_window/AccessibleNames.h"
#include "settings_window/ColourContrast.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/PerDpiRuns.h"
#include "support/TestHome.h"
#include "tray/TaskbarIconTray.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {

struct Fixture {
    TestHome home;
    FakePlatform platform;
    App app{platform, home.path()};

    Fixture() { app.resourceFolder = QStringLiteral(":/resources"); }
    void theme(bool dark)
    {
        platform.setValue(reg::personalize.toStdString(), "AppsUseLightTheme", std::uint64_t(dark ? 0 : 1));
    }
};

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The text of the settings row a control stands in.
QString rowTextOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* button = qobject_cast<SettingsButton*>(w))
            return plainText(button->label->text());
        if (auto* list = qobject_cast<SettingsComboBox*>(w))
            return list->label->text();
        if (auto* box = qobject_cast<SettingsCheckBox*>(w))
            return box->checkbox->text();
        if (auto* number = qobject_cast<SettingsSpinBox*>(w))
            return number->label->text();
    }
    return QString();
}

// The controls of the settings window's rows, top to bottom: what Tab must
// reach, each once. Hidden ones (the buttonless credit row's, the update
// row's until an update is found) are left out.
QList<QWidget*> rowControls(SettingsWindow& window)
{
    QList<QWidget*> controls;
    for (int i = 0; i < window.contentLayout->count(); ++i) {
        QWidget* row = window.contentLayout->itemAt(i)->widget();
        QList<QWidget*> parts;
        if (auto* button = qobject_cast<SettingsButton*>(row))
            parts << button->button;
        else if (auto* list = qobject_cast<SettingsComboBox*>(row))
            parts << list->combobox << list->restartButton;
        else if (auto* box = qobject_cast<SettingsCheckBox*>(row))
            parts << box->checkbox;
        else if (auto* number = qobject_cast<SettingsSpinBox*>(row))
            parts << number->spinBox;
        for (QWidget* part : parts)
            if (part && part->isVisibleTo(&window))
                controls << part;
    }
    return controls;
}

// Every control that Tab reaches, in Tab order, starting from the focused
// one and stopping when Tab comes back to it.
QList<QWidget*> tabChain(QWidget& window)
{
    QList<QWidget*> chain;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return chain;
    chain << first;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first || now->window() != &window)
            break;
        chain << now;
    }
    return chain;
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// How many pixels of two renderings of the same control differ by at least
// `ratio` in contrast.
int pixelsContrasting(const QImage& a, const QImage& b, double ratio)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (contrastRatio(a.pixelColor(x, y), b.pixelColor(x, y)) >= ratio)
                ++count;
    return count;
}

// The program's menu as a clock sees it, recording where it was opened.
class RecordingMenu : public ProgramMenu {
public:
    const QMenu* menuWidget() const override { return &menu; }
    void execMenu(const QPoint& pos) override { openedAt << pos; }
    QMenu menu;
    QList<QPoint> openedAt;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initResources();
        QAccessible::setActive(true);  // as with a screen reader running
    }

    // Known pairs, and the promise that one of black and white always
    // reaches 4.5 : 1 on an accent fill.
    void contrastFormula()
    {
        QCOMPARE(qRound(contrastRatio(Qt::white, Qt::black) * 100), 2100);
        QCOMPARE(contrastRatio(QColor("#777777"), QColor("#777777")), 1.0);
        QCOMPARE(qRound(contrastRatio(QColor("#777777"), Qt::white) * 100), 448);
        QCOMPARE(qRound(contrastRatio(QColor("#0000ff"), Qt::white) * 100), 859);
        QCOMPARE(textColourOn("255,255,0"), QString("black"));
        QCOMPARE(textColourOn("0,0,128"), QString("white"));
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15) {
                    const QColor fill(r, g, b);
                    const QColor text(textColourOn(QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b)));
                    if (contrastRatio(fill, text) < 4.5)
                        QFAIL(qPrintable(QStringLiteral("%1 on %2").arg(text.name(), fill.name())));
                }
    }

    // Every control that Tab reaches has a name a screen reader can say
    // whole: its row's text, and for buttons the button's own words first.
    void settingsNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void settingsNames()
    {
        QFETCH(QString, language);
        Fixture f;
        f.app.lang = catalogueFor(language);
        f.app.langName = language;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.selectedLanguage->showRestartButton();
        showActive(window);
        const QList<QWidget*> chain = tabChain(window);
        // Every row's control, and nothing else.
        const QList<QWidget*> controls = rowControls(window);
        QVERIFY(controls.size() > 1);
        const auto described = [](const QList<QWidget*>& widgets) {
            QStringList lines;
            for (QWidget* w : widgets)
                lines << QString::fromLatin1(w->metaObject()->className()) + " " + rowTextOf(w);
            return lines;
        };
        QCOMPARE(described(chain), described(controls));
        QCOMPARE(chain, controls);
        for (QWidget* control : chain) {
            const QString row = rowTextOf(control);
            QVERIFY2(!row.isEmpty(), qPrintable(control->metaObject()->className()));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            const QString name = iface->text(QAccessible::Name);
            QCOMPARE(name, name.trimmed());
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                // Qt on Linux names a list by its value and points to its
                // label; elsewhere (UI Automation) the name is the label's.
                QCOMPARE(list->accessibleName(), row);
                const auto labels = iface->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                QCOMPARE(labels.first().first->object(), qobject_cast<SettingsComboBox*>(list->parentWidget())->label);
                continue;
            }
            QVERIFY2(name.contains(row), qPrintable(name + " / " + row));
            if (auto* button = qobject_cast<QPushButton*>(control))
                QVERIFY2(name.startsWith(button->text().trimmed() + ", "), qPrintable(name));
        }
        QCOMPARE(accessibleName(window.IssueButton->button),
                 language == "en" ? QString("Report, Report an issue/request a feature")
                                  : QString("Melden, Problem melden/Funktion vorschlagen"));
        QCOMPARE(window.selectedLanguage->restartButton->text(), _(*f.app.lang, "Restart Tarnwick"));
    }

    // Tab goes through the controls in reading order: the restart button
    // after the list, never the scroll area or its content.
    void tabOrder()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.selectedLanguage->showRestartButton();
        showActive(window);
        QCOMPARE(window.focusPolicy(), Qt::NoFocus);
        // Focus is on the first control from the moment the window opens,
        // so its mark shows before any key is pressed.
        QCOMPARE(QApplication::focusWidget(), window.selectedLanguage->combobox);
        const QList<QWidget*> chain = tabChain(window);
        QCOMPARE(chain.value(1), window.selectedLanguage->restartButton);
        QCOMPARE(chain.value(2), window.findChildren<SettingsCheckBox*>().first()->checkbox);
        QCOMPARE(chain.last(), window.closeButton->button);
        for (QWidget* control : chain)
            QVERIFY(control != window.viewport() && control != window.contentWidget);
    }

    void headings()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        QList<QLabel*> titles{window.findChild<QLabel*>("title")};
        for (IconLabel* section : window.findChildren<IconLabel*>())
            titles << section->label;
        QCOMPARE(titles.size(), 6);
        for (QLabel* title : titles) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(title);
            QCOMPARE(iface->role(), QAccessible::Heading);
            QCOMPARE(iface->text(QAccessible::Name), title->text());
        }
        // The update row's text is bold markup; its button's name is words.
        QCOMPARE(accessibleName(window.updateButton->button),
                 QString("Install update, Update to the lastest version!"));
    }

    void settingsKeys()
    {
        Fixture f;
        SettingsWindow window(settingsWindowUsesOf(f.app));
        showActive(window);

        // Enter and keypad Enter press the focused button; on a check box
        // Enter changes nothing (Space does).
        window.RegionButton->button->setFocus();
        QTest::keyClick(window.RegionButton->button, Qt::Key_Return);
        QTRY_COMPARE(f.platform.countCalls("shellOpen intl.cpl"), 1);
        QTest::keyClick(window.RegionButton->button, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(f.platform.countCalls("shellOpen intl.cpl"), 2);
        QCheckBox* box = window.findChildren<SettingsCheckBox*>().first()->checkbox;
        const bool checked = box->isChecked();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->isChecked(), checked);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), !checked);

        // Escape closes (hides) the window, from wherever the focus is.
        QTest::keyClick(window.selectedLanguage->combobox, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // A focused control looks different from an unfocused one by at least
    // 3 : 1 over at least a one-pixel line around it, in both themes.
    void focusMark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("control");
        for (bool dark : {true, false})
            for (const char* control : {"button", "list", "restart", "number", "check box", "checked box"})
                QTest::newRow(qPrintable(QString(dark ? "dark " : "light ") + control)) << dark << QString(control);
    }
    void focusMark()
    {
        QFETCH(bool, dark);
        QFETCH(QString, control);
        Fixture f;
        f.theme(dark);
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.selectedLanguage->showRestartButton();
        showActive(window);
        QWidget* widget = nullptr;
        QWidget* shown = nullptr;  // what is rendered: a check box with its card behind it
        QRect mark;                // the part that carries the mark
        if (control == "button") {
            widget = window.closeButton->button;
        } else if (control == "list") {
            widget = window.selectedLanguage->combobox;
        } else if (control == "restart") {
            widget = window.selectedLanguage->restartButton;
        } else if (control == "number") {
            widget = window.cornerOffsetRow->spinBox;
        } else {
            SettingsCheckBox* row = window.findChildren<SettingsCheckBox*>().last();
            row->setChecked(control == "checked box");
            widget = row->checkbox;
            shown = row;
            QStyleOptionButton option;
            option.initFrom(widget);
            mark = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget);
        }
        if (mark.isEmpty())
            mark = widget->rect();
        if (!shown)
            shown = widget;
        window.ensureWidgetVisible(widget);
        window.closeButton->button->setFocus();
        if (widget == window.closeButton->button)
            window.selectedLanguage->combobox->setFocus();
        QVERIFY(!widget->hasFocus());
        const QImage unfocused = shown->grab().toImage();
        widget->setFocus();
        QVERIFY(widget->hasFocus());
        const QImage focused = shown->grab().toImage();
        if (qEnvironmentVariableIsSet("TARNWICK_FOCUS_SHOTS")) {
            const QString name = QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-');
            unfocused.save(qEnvironmentVariable("TARNWICK_FOCUS_SHOTS") + "/" + name + "-unfocused.png");
            focused.save(qEnvironmentVariable("TARNWICK_FOCUS_SHOTS") + "/" + name + "-focused.png");
        }
        const int perimeter = 2 * (mark.width() + mark.height());
        const int marked = pixelsContrasting(unfocused, focused, 3.0);
        QVERIFY2(marked >= perimeter, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(perimeter)));
    }

    // The restart button's text reads at 4.5 : 1 on its accent, normal and
    // under the mouse, for a dark and a light accent palette.
    void restartTextContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("palette");
        const QByteArray defaults;  // the registry's default palette
        QByteArray light;
        for (int i = 0; i < 8; ++i)
            light += QByteArray("\xf0\xe0\xb0", 3) + '\0';
        for (bool dark : {true, false}) {
            QTest::newRow(dark ? "dark, default accent" : "light, default accent") << dark << defaults;
            QTest::newRow(dark ? "dark, pale accent" : "light, pale accent") << dark << light;
        }
    }
    void restartTextContrast()
    {
        QFETCH(bool, dark);
        QFETCH(QByteArray, palette);
        Fixture f;
        f.theme(dark);
        if (!palette.isEmpty())
            f.platform.setValue(reg::accent.toStdString(), "AccentPalette",
                                RegistryBytes(palette.begin(), palette.end()));
        SettingsWindow window(settingsWindowUsesOf(f.app));
        window.selectedLanguage->showRestartButton();
        showActive(window);
        QPushButton* button = window.selectedLanguage->restartButton;
        const auto check = [&] {
            button->ensurePolished();
            const QColor fill = button->palette().color(QPalette::Button);
            const QColor text = button->palette().color(QPalette::ButtonText);
            QVERIFY2(contrastRatio(fill, text) >= 4.5, qPrintable(text.name() + " on " + fill.name()));
        };
        check();
        QEvent enter(QEvent::Enter);
        button->setAttribute(Qt::WA_UnderMouse);
        QCoreApplication::sendEvent(button, &enter);
        button->setStyleSheet(button->styleSheet());  // polish again for :hover
        check();
    }

    void trayNames()
    {
        Fixture f;
        TaskbarIconTray tray(trayUsesOf(f.app));
        QCOMPARE(tray.toolTip(), QString("Tarnwick v2.4"));
        QCOMPARE(tray.toolTip(), tray.nameAction->text());
        QMenu* menu = tray.contextMenu();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QStringList names;
        for (int i = 0; i < iface->childCount(); ++i) {
            const QString name = iface->child(i)->text(QAccessible::Name);
            QCOMPARE(name, name.trimmed());
            if (!name.isEmpty())
                names << name;
        }
        QCOMPARE(names, QStringList({"Tarnwick Settings", "Reload Clocks", "Tarnwick v2.4", "Restart Tarnwick",
                                     "Hide Tarnwick", "Quit Tarnwick"}));
    }

    // The selected entry is where the keyboard is in the menu: it stands
    // out 3 : 1 from the others in both themes.
    void trayHighlight_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void trayHighlight()
    {
        QFETCH(bool, dark);
        Fixture f;
        f.theme(dark);
        TaskbarIconTray tray(trayUsesOf(f.app));
        tray.applyStyleSheet();
        QMenu* menu = tray.contextMenu();
        menu->popup(QPoint(100, 50));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(tray.reloadAction);
        const QImage shot = menu->grab().toImage();
        menu->close();
        const QRect selected = menu->actionGeometry(tray.reloadAction);
        const QRect other = menu->actionGeometry(tray.hideAction);
        // Left of the icon, inside the highlight's rounded ends.
        const int x = selected.left() + tray.getPx(2) + tray.getPx(4);
        const QColor on = shot.pixelColor(x, selected.center().y());
        const QColor off = shot.pixelColor(x, other.center().y());
        QVERIFY2(contrastRatio(on, off) >= 3.0, qPrintable(on.name() + " against " + off.name()));
    }

    void clockIsNamedByItsTime()
    {
        Fixture f;
        f.app.timeStr.set("9:05\n16/12/2026");
        Clock clock(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&clock);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QString("9:05 16/12/2026"));
        clock.showTime("9:06\n16/12/2026");
        QCOMPARE(iface->text(QAccessible::Name), QString("9:06 16/12/2026"));
    }

    void closedClockLeavesTheAccessibleTree()
    {
        Fixture f;
        auto clock = std::make_unique<Clock>(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        const auto listed = [&clock] {
            QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
            for (int i = 0; i < app->childCount(); ++i)
                if (app->child(i)->object() == clock.get())
                    return true;
            return false;
        };
        QVERIFY(listed());
        clock->close();
        QTRY_VERIFY(!listed());
        QVERIFY(!clock->visibility);
    }

    // A close request from outside (the window manager, Alt+F4) leaves the
    // clock showing; the program's own close still closes it.
    void closeRequestLeavesTheClock()
    {
        Fixture f;
        Clock clock(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        clock.windowHandle()->close();
        QCoreApplication::processEvents();
        QVERIFY(clock.isVisible());
        QVERIFY(clock.shouldBeVisible);
        QVERIFY(clock.close());
        QVERIFY(!clock.isVisible());
        QVERIFY(!clock.shouldBeVisible);
    }

    // Shift+F10 and the Menu key open the menu at the clock, once each; a
    // mouse's menu request is left to the label. Enter and Space act as a
    // click.
    void clockKeys()
    {
        Fixture f;
        RecordingMenu menu;
        f.app.menu = &menu;
        Clock clock(f.app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        const int menuY = clock.y() - int(220 * menu.menu.screen()->logicalDotsPerInchX() / 96);

        QTest::keyClick(&clock, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(menu.openedAt, QList<QPoint>{QPoint(clock.x(), menuY)});

        // The Menu key, as X11 delivers it: a menu request, then the key.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5));
        QCoreApplication::sendEvent(&clock, &request);
        QTest::keyClick(&clock, Qt::Key_Menu);
        QCOMPARE(menu.openedAt.size(), 2);
        QCOMPARE(menu.openedAt.last(), QPoint(clock.x(), menuY));

        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5));
        QCoreApplication::sendEvent(&clock, &mouse);
        QTest::keyClick(&clock, Qt::Key_F10);
        QCOMPARE(menu.openedAt.size(), 2);

        QTest::keyClick(&clock, Qt::Key_Return);
        QTest::keyClick(&clock, Qt::Key_Space);
        QCOMPARE(f.platform.countCalls("sendClockPanelKeys"), 2);
        f.app.menu = nullptr;
    }
};

int main(int argc, char** argv)
{
    const int failedRuns = tarnwick::test::runOncePerFontDpi(argc, argv, {"96", "144"});
    if (failedRuns >= 0)
        return failedRuns;
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
