// SPDX-License-Identifier: MIT
// The settings window in every language at 96, 120 and 144 DPI, at its
// first size and at its narrowest: every text shows whole (rows wrap and
// grow instead of cutting words), and every control lies inside its row.
#include "app/App.h"
#include "app/Startup.h"
#include "lang/Translation.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/PerDpiRuns.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QtTest>

// Builds a settings window for each test row, lets its layout come to rest and measures the room
// that the style leaves for a text against what the font needs. The helpers share one convention:
// an empty string means that the widget fits, otherwise the string tells what does not, and the
// test joins these strings into one failure message. The window has to be shown, completed with
// its optional parts and resized before measuring, because the helpers read live geometry and
// several of them pass over hidden widgets.
static void initResources()
{
    // The macro must not be expanded inside a namespace, so its wrapper stands at global scope.
    Q_INIT_RESOURCE(resources);
}

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {

// Whether a wrapped text fits an area; the reason when it does not.
QString wrappedTextProblem(const QFont& font, const QString& text, bool rich, const QRect& area)
{
    int width = 0, height = 0;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(text);
        document.setTextWidth(area.width());
        // idealWidth() exceeds the width set above when a word cannot be broken, which is how text
        // sticking out sideways is found.
        width = qCeil(document.idealWidth());
        height = qCeil(document.size().height());
    } else {
        // Qt's own line breaking; a piece that cannot be broken sticks out.
        const QRect wrapped =
            QFontMetrics(font).boundingRect(QRect(0, 0, qMax(1, area.width()), 1 << 20), Qt::TextWordWrap, text);
        // The rectangle above is 1 << 20 pixels high, so the height found is what the text wants
        // and not what the label has. qMax keeps the rectangle valid when the area has no width.
        width = wrapped.width();
        height = wrapped.height();
    }
    if (width > area.width() || height > area.height())
        return QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
            .arg(text)
            .arg(width)
            .arg(height)
            .arg(area.width())
            .arg(area.height());
    return {};
}

QString labelProblem(const QLabel& label)
{
    if (label.isHidden() || label.text().isEmpty())
        return {};
    // wrappedTextProblem() breaks lines even where the label itself would not, so a label without
    // word wrap must pass a one-line test first.
    if (!label.wordWrap() && QFontMetrics(label.font()).horizontalAdvance(label.text()) > label.contentsRect().width())
        return QStringLiteral("\"%1\" does not wrap and is cut").arg(label.text());
    return wrappedTextProblem(label.font(), label.text(), Qt::mightBeRichText(label.text()), label.contentsRect());
}

QString checkBoxProblem(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    // The contents area leaves out the indicator, and the style works it out from the rectangle
    // that initFrom() copied.
    const QRect area = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    // A box that does not wrap its text draws it on one line.
    if (!box.hasHeightForWidth() && box.fontMetrics().horizontalAdvance(box.text()) > area.width())
        return QStringLiteral("\"%1\" does not wrap and is cut").arg(box.text());
    return wrappedTextProblem(box.font(), box.text(), false, area);
}

QString buttonProblem(const QPushButton& button)
{
    if (button.isHidden())
        return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // Spaces around the text may be cut without loss, so they do not count; the icon takes its
    // width from the same area. A text of 120 with an icon of 16 needs 136 and still passes in
    // 136.
    const int needed = button.fontMetrics().horizontalAdvance(button.text().trimmed()) +
                       (button.icon().isNull() ? 0 : button.iconSize().width());
    if (needed > area.width())
        return QStringLiteral("button \"%1\" needs %2, has %3").arg(button.text()).arg(needed).arg(area.width());
    return {};
}

QString comboBoxProblem(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.subControls = QStyle::SC_All;
    // The edit field is the closed box without its arrow. Each entry is held against it, since
    // choosing an entry puts it there; the popup list is not measured.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    for (int i = 0; i < box.count(); ++i) {
        const int needed = box.fontMetrics().horizontalAdvance(box.itemText(i));
        if (needed > field.width())
            return QStringLiteral("entry \"%1\" needs %2, has %3").arg(box.itemText(i)).arg(needed).arg(field.width());
    }
    return {};
}

// A control must lie wholly inside its row, and within the width that the
// window shows (it never scrolls sideways), where the user can reach it.
QString reachProblem(const QWidget& control, const QWidget& row, const QWidget& viewport)
{
    // The x just past the control's last pixel. In a viewport of 400 a control 225 wide passes at
    // x 175 and is reported at 176. mapTo() needs the viewport to be an ancestor of the control,
    // and geometry() is relative to the parent, so row must be the control's parent.
    const int right = control.mapTo(&viewport, QPoint(control.width(), 0)).x();
    if (control.isHidden() || (QRect(QPoint(), row.size()).contains(control.geometry()) && right <= viewport.width()))
        return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 outside its row of %6x%7")
        .arg(QString::fromLatin1(control.metaObject()->className()))
        .arg(control.x())
        .arg(control.y())
        .arg(control.width())
        .arg(control.height())
        .arg(row.width())
        .arg(row.height());
}

// Where the content and every row stand, to tell when the layout is done.
QString placement(SettingsWindow& window)
{
    QString text;
    QDebug out(&text);
    out << window.contentWidget->geometry() << window.viewport()->geometry();
    for (QWidget* row : window.contentWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        out << row->geometry();
    return text;
}

}  // namespace

class SettingsFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }

    void everyTextFits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("width");
        for (const auto& [code, name] : languageReference()) {
            if (!catalogueFor(code))
                continue;  // "System language" is no catalogue
            QTest::addRow("%s, first size", qPrintable(code)) << code << 900;
            QTest::addRow("%s, narrowest", qPrintable(code)) << code << 400;
        }
    }
    void everyTextFits()
    {
        QFETCH(QString, code);
        QFETCH(int, width);
        // Locals are destroyed in reverse order, so the window goes before the app it was built
        // from, and the app before its platform and home.
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        app.resourceFolder = QStringLiteral(":/resources");
        app.lang = catalogueFor(code);
        app.langName = code;
        SettingsWindow window(settingsWindowUsesOf(app));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both optional parts are brought up by hand, as hidden widgets would pass the checks
        // unmeasured.
        window.selectedLanguage->showRestartButton();
        window.showUpdateRow();
        window.resize(width, 600);
        // Rows that grow ask for a new layout, which can make others grow:
        // serve the requests until nothing moves any more.
        QString before;
        // The text in before starts empty, so at least two rounds run: one records the placement
        // and a later one finds it unchanged. The limit keeps a layout that never settles from
        // hanging the test.
        for (int round = 0; round < 100; ++round) {
            QCoreApplication::processEvents();
            const QString now = placement(window);
            if (now == before)
                break;
            before = now;
        }
        QCOMPARE(placement(window), before);
        // A minimum size above the requested width would stop resize() short, and the narrow case
        // would then measure a wider window than it names.
        QCOMPARE(window.width(), width);

        QStringList problems;
        const auto note = [&problems](const QString& where, const QString& problem) {
            if (!problem.isEmpty())
                problems << where + ": " + problem;
        };
        for (int i = 0; i < window.contentLayout->count(); ++i) {
            QWidget* row = window.contentLayout->itemAt(i)->widget();
            if (!row || row->isHidden())
                continue;
            const QString where = QStringLiteral("row %1").arg(i);
            // Rows are held against the content widget, which serves as both row and viewport
            // here; the parts inside them are held against the real viewport below.
            note(where, reachProblem(*row, *window.contentWidget, *window.contentWidget));
            if (auto* title = qobject_cast<QLabel*>(row)) {
                note(where, labelProblem(*title));
            } else if (auto* section = qobject_cast<IconLabel*>(row)) {
                note(where, labelProblem(*section->label));
                note(where, reachProblem(*section->label, *row, *window.viewport()));
            } else if (auto* button = qobject_cast<SettingsButton*>(row)) {
                note(where, labelProblem(*button->label));
                note(where, buttonProblem(*button->button));
                note(where, reachProblem(*button->label, *row, *window.viewport()));
                note(where, reachProblem(*button->button, *row, *window.viewport()));
            } else if (auto* combo = qobject_cast<SettingsComboBox*>(row)) {
                note(where, labelProblem(*combo->label));
                note(where, comboBoxProblem(*combo->combobox));
                note(where, buttonProblem(*combo->restartButton));
                // A braced list in a range-for needs one element type, hence the casts.
                for (QWidget* part : {static_cast<QWidget*>(combo->label), static_cast<QWidget*>(combo->combobox),
                                      static_cast<QWidget*>(combo->restartButton)})
                    note(where, reachProblem(*part, *row, *window.viewport()));
            } else if (auto* check = qobject_cast<SettingsCheckBox*>(row)) {
                note(where, checkBoxProblem(*check->checkbox));
                note(where, reachProblem(*check->checkbox, *row, *window.viewport()));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// A result of 0 or more from runOncePerFontDpi() becomes the exit code; with a negative one this
// process runs the tests itself.
int main(int argc, char** argv)
{
    // Every case runs once per DPI.
    if (const int failed = tarnwick::test::runOncePerFontDpi(argc, argv, {"96", "120", "144"}); failed >= 0)
        return failed;
    // Takes effect only when set before the QApplication exists. Qt then leaves widget sizes in
    // device pixels.
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    SettingsFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_fit.moc"
