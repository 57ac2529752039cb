// SPDX-License-Identifier: MIT
// The four row widgets of the settings window: their hand-made layout at
// 120 and 144 DPI, their object names and inline sheets, and when their
// signals fire.
#include "settings_window/IconLabel.h"
#include "settings_window/SettingsButton.h"
#include "settings_window/SettingsCheckBox.h"
#include "settings_window/SettingsComboBox.h"
#include "support/PerDpiRuns.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QtTest>

#include <functional>

// Creates the settings rows one at a time and compares their geometry, names, style sheets and
// signals with fixed expected values. A table picked by the DPI of the running process drives
// layout(), which builds the named row, shows it at two widths and checks one child. showAtWidth()
// puts a row into the shared host window, which initTestCase() shows before the first test,
// because visibility and resize events depend on it. The tests of names, pictures and clicks work
// on rows that are never shown.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

using namespace tarnwick;
using tarnwick::test::StdoutCapture;

namespace {

// Compared as whole strings, so the order of the parts, spaces and semicolons count. rowText is
// expected on the row labels and the check box; rowControl, which has no background part, on the
// buttons and the combo box.
const QString rowText = QStringLiteral("font-size: 9pt;background: none;font-family: \"Segoe UI Variable Text\";"
                                       "font-weight: 450;");
const QString rowControl = QStringLiteral("font-size: 9pt;font-family: \"Segoe UI Variable Text\";font-weight: 450;");

int screenDpi()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

}  // namespace

class SettingsRowsTest : public QObject {
    Q_OBJECT

    // Rows stand inside a window, as in the settings window.
    QWidget host;

    // Shows the row at a width so that its resizeEvent runs; the row then
    // fixes its own height.
    void showAtWidth(QWidget& row, int width)
    {
        // Changing the parent hides a widget, so show() has to follow, and the size set while
        // hidden reaches the row as an event at that moment. On a second call the parent stays the
        // same and the visible row gets its event at once. The host is now the parent, but callers
        // destroy the row first, which takes it off the host's list and avoids a double delete.
        row.setParent(&host);
        row.resize(width, 100);
        row.show();
    }

private slots:
    void initTestCase()
    {
        initResources();
        host.resize(1000, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }

    // Geometry of every child, x and width given for a row of width W.
    void layout_data()
    {
        QTest::addColumn<QString>("rowClass");
        QTest::addColumn<QString>("child");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("x");  // from the left, or from W when negative
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("width");  // W minus this when negative
        QTest::addColumn<int>("height");
        struct Case {
            int dpi;
            const char* rowClass;
            const char* child;
            int rowHeight, x, y, width, height;
        };
        // At 144 DPI the factor is 1.5, truncated as well: 25 gives 37 and 30 gives 45. Distances
        // from the right edge are scaled before they are subtracted. In a SettingsButton row of
        // 900 the label is 900 - 345 = 555 wide and ends at 90 + 555 = 645, just where the button
        // starts (900 - 255).
        const Case cases[] = {
            {144, "IconLabel", "image", 105, 33, 37, 45, 45},
            {144, "IconLabel", "label", 105, 90, 37, -105, 45},
            {144, "SettingsButton", "label", 75, 90, 15, -345, 45},
            {144, "SettingsButton", "button", 75, -255, 15, 225, 45},
            {144, "SettingsComboBox", "label", 75, 90, 15, -570, 45},
            {144, "SettingsComboBox", "restartButton", 75, -495, 15, 225, 45},
            {144, "SettingsComboBox", "combobox", 75, -255, 15, 225, 45},
            {144, "SettingsCheckBox", "checkbox", 75, 90, 15, -105, 45},
            // 120 DPI: 1.25 times, truncated (P(25) is 31, P(70) is 87).
            {120, "IconLabel", "image", 87, 27, 31, 37, 37},
            {120, "IconLabel", "label", 87, 75, 31, -87, 37},
            {120, "SettingsButton", "label", 62, 75, 12, -287, 37},
            {120, "SettingsButton", "button", 62, -212, 12, 187, 37},
            {120, "SettingsComboBox", "label", 62, 75, 12, -475, 37},
            {120, "SettingsComboBox", "restartButton", 62, -412, 12, 187, 37},
            {120, "SettingsComboBox", "combobox", 62, -212, 12, 187, 37},
            {120, "SettingsCheckBox", "checkbox", 62, 75, 12, -87, 37},
        };
        for (const Case& c : cases) {
            if (c.dpi == screenDpi())
                QTest::addRow("%d DPI %s %s", c.dpi, c.rowClass, c.child)
                    << QString(c.rowClass) << QString(c.child) << c.rowHeight << c.x << c.y << c.width << c.height;
        }
        // The data function can also be called merely to list its rows, when no test function is
        // current; there is nothing to skip then.
        if (QTest::currentTestFunction() && screenDpi() != 120 && screenDpi() != 144)
            QSKIP("the layout table covers 120 and 144 DPI only");
    }
    void layout()
    {
        QFETCH(QString, rowClass);
        QFETCH(QString, child);
        QFETCH(int, rowHeight);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, width);
        QFETCH(int, height);

        // row owns the widget, while part only points at a child inside it and is valid as long as
        // row is.
        std::unique_ptr<QWidget> row;
        QWidget* part = nullptr;
        if (rowClass == "IconLabel") {
            auto* r = new IconLabel("Clock Settings:", ":/resources/clock_black.png");
            part = child == "image" ? r->image : r->label;
            row.reset(r);
        } else if (rowClass == "SettingsButton") {
            auto* r = new SettingsButton("Change startup behaviour", "Change");
            part = child == "label" ? static_cast<QWidget*>(r->label) : r->button;
            row.reset(r);
        } else if (rowClass == "SettingsComboBox") {
            auto* r = new SettingsComboBox("Tarnwick's language");
            r->showRestartButton();
            // The children have different pointer types, so one branch is cast to QWidget* and the
            // others convert to it.
            part = child == "label"           ? static_cast<QWidget*>(r->label)
                   : child == "restartButton" ? static_cast<QWidget*>(r->restartButton)
                                              : r->combobox;
            row.reset(r);
        } else {
            auto* r = new SettingsCheckBox("Show seconds on the clock");
            part = r->checkbox;
            row.reset(r);
        }
        // A later resize follows the new width at the same scale.
        for (const int w : {900, 700}) {
            showAtWidth(*row, w);
            QCOMPARE(row->height(), rowHeight);
            QCOMPARE(row->minimumHeight(), rowHeight);
            QCOMPARE(row->maximumHeight(), rowHeight);
            // A negative value counts back from the row's width: x -255 is 645 in a row of 900 and
            // 445 in one of 700.
            const QRect expected(x < 0 ? w + x : x, y, width < 0 ? w + width : width, height);
            QCOMPARE(part->geometry(), expected);
            // The child's size is pinned too, so the second width shows that the pinned size is
            // renewed and not kept from the first.
            QCOMPARE(part->minimumSize(), expected.size());
            QCOMPARE(part->maximumSize(), expected.size());
        }
    }

    void namesAndInlineSheets()
    {
        IconLabel title("Clock Settings:", ":/resources/clock_black.png");
        SettingsButton button("Change startup behaviour", "Change");
        SettingsComboBox combo("Tarnwick's language");
        SettingsCheckBox check("Show seconds on the clock");
        // Style sheets can select widgets by object name, so a changed name could drop styling
        // without any error. The button and combo box rows share one name.
        const QList<std::pair<QWidget*, QString>> rows{
            {&title, "subtitleLabel"}, {&button, "stBtn"}, {&combo, "stBtn"}, {&check, "stChkBg"}};
        for (const auto& [row, name] : rows) {
            QCOMPARE(row->objectName(), name);
            // A plain QWidget subclass paints a style sheet background only with this attribute
            // set.
            QVERIFY(row->testAttribute(Qt::WA_StyledBackground));
            // A layout would move the children itself and undo the hand-made geometry.
            QVERIFY(!row->layout());
        }
        QCOMPARE(title.label->text(), QString("Clock Settings:"));
        QCOMPARE(title.label->styleSheet(),
                 QString("font-size: 13pt;background: none;font-family: \"Segoe UI Variable Display\";"));
        QCOMPARE(title.image->styleSheet(), QString("padding: 3px;background: none;"));

        QCOMPARE(button.label->objectName(), QString("StLbl"));
        QCOMPARE(button.label->styleSheet(), rowText);
        QCOMPARE(button.label->textFormat(), Qt::AutoText);
        QCOMPARE(button.button->styleSheet(), rowControl);
        // The row appends one space to the text it is given, so an empty text becomes a single
        // space in buttonRow(). The right-to-left direction below puts an icon to the right of the
        // text.
        QCOMPARE(button.button->text(), QString("Change "));
        QCOMPARE(button.button->layoutDirection(), Qt::RightToLeft);

        QCOMPARE(combo.label->objectName(), QString("StLbl"));
        QCOMPARE(combo.label->styleSheet(), rowText);
        QCOMPARE(combo.combobox->objectName(), QString("stCmbbx"));
        QCOMPARE(combo.combobox->styleSheet(), rowControl);
        // The default delegate of a combo box ignores style sheet rules for list items, which a
        // QStyledItemDelegate follows.
        QVERIFY(qobject_cast<QStyledItemDelegate*>(combo.combobox->itemDelegate()));
        QCOMPARE(combo.restartButton->objectName(), QString("AccentButton"));
        QCOMPARE(combo.restartButton->text(), QString("Restart Tarnwick"));
        QCOMPARE(combo.restartButton->styleSheet(), rowControl);

        QCOMPARE(check.checkbox->objectName(), QString("stChk"));
        QCOMPARE(check.checkbox->text(), QString("Show seconds on the clock"));
        QCOMPARE(check.checkbox->styleSheet(), rowText);
    }

    void iconLabelPicture()
    {
        IconLabel title("Clock Settings:", ":/resources/clock_black.png");
        const QPixmap black = title.image->pixmap(Qt::ReturnByValue);
        // The picture keeps this size at both DPIs, although the label around it measures 37 at
        // 120 DPI and 45 at 144.
        QCOMPARE(black.size(), QSize(24, 24));
        title.setIcon(":/resources/clock_white.png");
        const QPixmap white = title.image->pixmap(Qt::ReturnByValue);
        QCOMPARE(white.size(), QSize(24, 24));
        QVERIFY(white.toImage() != black.toImage());
        QCOMPARE(white.toImage(), QIcon(":/resources/clock_white.png").pixmap(QSize(24, 24)).toImage());
    }

    void buttonRow()
    {
        SettingsButton empty;
        QCOMPARE(empty.button->text(), QString(" "));
        SettingsButton row("<b>Update to the lastest version!</b>", "Install update");
        QSignalSpy clicked(&row, &SettingsButton::clicked);
        row.button->click();
        row.button->click();
        QCOMPARE(clicked.count(), 2);
    }

    void checkBoxRow()
    {
        SettingsCheckBox row("Show seconds on the clock");
        row.setChecked(true);  // before anyone listens
        QSignalSpy changed(&row, &SettingsCheckBox::stateChanged);
        // Setting the state it already has is no change and emits nothing. The two signals counted
        // below come from setChecked(false) and from click(), so changes by code and by the user
        // are reported alike, with the new state as a bool.
        row.setChecked(true);
        QCOMPARE(changed.count(), 0);
        row.setChecked(false);
        row.checkbox->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QCOMPARE(changed.at(1).at(0).toBool(), true);
        QVERIFY(row.isChecked());
    }

    void comboBoxRow()
    {
        const QStringList names{"System language", "Catalan", "Dutch", "English", "French"};
        SettingsComboBox row("Tarnwick's language");
        QSignalSpy changed(&row, &SettingsComboBox::textChanged);
        // Filling the list has to stay silent, or a listener would take the initial selection for
        // a choice of the user. Index 3 counts from 0 and is English.
        row.setItems(names, 3);
        QCOMPARE(row.combobox->currentText(), QString("English"));
        QCOMPARE(changed.count(), 0);
        row.combobox->setCurrentIndex(4);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("French"));

        // isVisible() is false for any child of a hidden row, whatever its own state, so the row
        // must be on screen for the two checks below to tell something about the button.
        showAtWidth(row, 800);
        QVERIFY(!row.restartButton->isVisible());
        row.showRestartButton();
        QVERIFY(row.restartButton->isVisible());
    }

    void comboBoxRowBadIndex()
    {
        SettingsComboBox row("Tarnwick's language");
        QSignalSpy changed(&row, &SettingsComboBox::textChanged);
        StdoutCapture out;
        // Two entries allow the indexes 0 and 1. For 7 the row prints one line, falls back to
        // entry 0 and emits nothing. The capture has to exist before this call to catch the line.
        row.setItems({"System language", "Catalan"}, 7);
        QCOMPARE(out.lines().size(), 1);
        QCOMPARE(row.combobox->currentIndex(), 0);
        QCOMPARE(changed.count(), 0);
    }
};

int main(int argc, char** argv)
{
    // Every case runs once per DPI.
    if (const int failed = tarnwick::test::runOncePerFontDpi(argc, argv, {"120", "144"}); failed >= 0)
        return failed;
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    // The test object holds a QWidget, the host, which cannot be created before the QApplication.
    // Declared after it, the test is also destroyed first.
    SettingsRowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_rows.moc"
