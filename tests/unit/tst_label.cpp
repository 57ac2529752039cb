// SPDX-License-Identifier: MIT
// The clock label: the highlight's style sheet and where it sits, the
// dimming while a button is held, and where the menu opens on a right
// click. The offscreen screen runs at 96 logical DPI here (see main).
#include "app/App.h"
#include "app/Startup.h"
#include "clock/Clock.h"
#include "clock/Label.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"
#include "tray/TaskbarIconTray.h"

#include <QtTest>

#include <clocale>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// A clock window on the offscreen screen (800 x 600): at 96 DPI it sits at
// (642, 552), 150 x 48, and its label fills it.
struct Fixture {
    Fixture() : app(platform, home.path()) { app.resourceFolder = QStringLiteral(":/resources"); }
    void flag(Setting setting)
    {
        QFile f(home.settingsFile(setting));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Clock& clock()
    {
        if (!clock_)
            clock_ = std::make_unique<Clock>(app.clockSet.clockUses(), 1.0, 1.0, QGuiApplication::primaryScreen());
        return *clock_;
    }
    TestHome home;
    FakePlatform platform;
    App app;
    std::unique_ptr<Clock> clock_;
};

// The menu heights the label printed; the clock's own workers print other
// lines meanwhile.
QStringList heightLines(const QStringList& lines)
{
    return lines.filter(QRegularExpression("^[0-9]+$"));
}

void sendEnter(QWidget* w)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w, &enter);
}

void sendLeave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

}  // namespace

class LabelTest : public QObject {
    Q_OBJECT
private slots:
    void highlightStyleSheet_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dark full") << 0.1
                                   << "background-color: rgba(255, 255, 255, 0.05);"
                                      "border-top: 1px solid rgba(255, 255, 255, 0.1);";
        QTest::newRow("light full") << 0.5
                                    << "background-color: rgba(255, 255, 255, 0.25);"
                                       "border-top: 1px solid rgba(255, 255, 255, 0.5);";
        QTest::newRow("faded out, no exponent") << 0.001
                                                << "background-color: rgba(255, 255, 255, 0.0005);"
                                                   "border-top: 1px solid rgba(255, 255, 255, 0.001);";
        QTest::newRow("in between") << 0.0375
                                    << "background-color: rgba(255, 255, 255, 0.01875);"
                                       "border-top: 1px solid rgba(255, 255, 255, 0.0375);";
    }
    void highlightStyleSheet()
    {
        QFETCH(double, v);
        QFETCH(QString, expected);
        // The time format switches the process locale; a comma must never
        // appear in the sheet.
        const QLocale oldDefault;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        const QString sheet = Label::highlightStyleSheet("255, 255, 255", v);
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(oldDefault);
        QCOMPARE(sheet, expected);
    }

    void construction()
    {
        Fixture f;
        Label* label = f.clock().label;
        QCOMPARE(label->color, QString("255, 255, 255"));
        QCOMPARE(label->backgroundwidget->parent(), label);
        QCOMPARE(label->backgroundwidget->styleSheet(),
                 QString("background-color: rgba(255, 255, 255, 0);border-top: 1px solid rgba(255, 255, 255,0);"));
        QVERIFY(label->hasMouseTracking());
        for (QVariantAnimation* a : {label->showBackground, label->hideBackground}) {
            QCOMPARE(a->duration(), 100);
            QCOMPARE(a->easingCurve().type(), QEasingCurve::InOutQuad);
        }
    }

    // Hover in and out: where the highlight sits, and the strengths it
    // reaches at both ends of the animations.
    void hover_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("shown");
        const QString dark =
            "background-color: rgba(255, 255, 255, 0.05);border-top: 1px solid rgba(255, 255, 255, 0.1);";
        const QString bright =
            "background-color: rgba(255, 255, 255, 0.25);border-top: 1px solid rgba(255, 255, 255, 0.5);";
        QTest::newRow("dark, right") << false << false << "9:05" << true << dark;
        QTest::newRow("light, right") << true << false << "9:05" << true << bright;
        QTest::newRow("dark, ClockOnTheLeft") << false << true << "9:05" << true << dark;
        QTest::newRow("two lines measured as one") << false << false << "9:05\n1/2/2025" << true << dark;
        QTest::newRow("text as wide as the label")
            << false << false << "Wednesday, 31 December 2025 23:59:59" << false << dark;
    }
    void hover()
    {
        QFETCH(bool, light);
        QFETCH(bool, left);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(QString, shown);
        Fixture f;
        f.platform.setValue(reg::personalize.toStdString(), "SystemUsesLightTheme", std::uint64_t(light ? 1 : 0));
        Label* label = f.clock().label;
        label->setText(text);
        QCOMPARE(label->size(), QSize(150, 48));
        const int used = QFontMetrics(label->font()).horizontalAdvance(text);
        QCOMPARE(label->getTextUsedSpaceRect().width(), used);
        if (text.contains('\n'))
            QVERIFY(used > QFontMetrics(label->font()).horizontalAdvance(text.section('\n', 1)));
        QCOMPARE(used < 150, fits);
        // Read at every entry: set after the window was built.
        if (left)
            f.flag(Setting::ClockOnTheLeft);

        StdoutCapture out;
        sendEnter(label);
        const bool warned = out.lines().contains("Background widget is bigger than parent!");
        QCOMPARE(warned, !fits);
        const QRect expected = !fits  ? QRect(0, 0, 150, 48)
                               : left ? QRect(0, 0, used, 48)
                                      : QRect(150 - used, 0, used, 48);
        QCOMPARE(label->backgroundwidget->geometry(), expected);
        QTRY_COMPARE(label->backgroundwidget->styleSheet(), shown);

        sendLeave(label);
        QTRY_COMPARE(label->backgroundwidget->styleSheet(),
                     QString("background-color: rgba(255, 255, 255, 0.0005);"
                             "border-top: 1px solid rgba(255, 255, 255, 0.001);"));
    }

    // Any button held dims the window; releasing restores it.
    void pressDims_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left") << int(Qt::LeftButton) << 1;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 1;
        QTest::newRow("right, no tray icon") << int(Qt::RightButton) << 0;
    }
    void pressDims()
    {
        QFETCH(int, button);
        QFETCH(int, clicks);
        Fixture f;
        Clock& clock = f.clock();
        QSignalSpy clicked(clock.label, &Label::clicked);
        QCOMPARE(clock.windowOpacity(), 1.0);
        QTest::mousePress(clock.label, Qt::MouseButton(button));
        // Qt keeps the opacity in 1/255 steps.
        QVERIFY(qAbs(clock.windowOpacity() - 0.7) < 0.005);
        StdoutCapture out;
        QTest::mouseRelease(clock.label, Qt::MouseButton(button));
        QCOMPARE(clock.windowOpacity(), 1.0);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(heightLines(out.lines()), QStringList{});  // no menu without a tray icon
    }

    // GDI resolves Windows 11's variable face only by an optical size's
    // name; Windows 10 has no variable face at all.
    void clockFontFamilies_data()
    {
        QTest::addColumn<int>("build");  // 0: not Windows
        QTest::addColumn<QString>("first");
        QTest::newRow("not Windows") << 0 << "Segoe UI";
        QTest::newRow("Windows 10 22H2") << 19045 << "Segoe UI";
        QTest::newRow("last Windows 10 build number") << 21999 << "Segoe UI";
        QTest::newRow("Windows 11 21H2") << 22000 << "Segoe UI Variable Text";
        QTest::newRow("Windows 11 24H2") << 26100 << "Segoe UI Variable Text";
    }
    void clockFontFamilies()
    {
        QFETCH(int, build);
        QFETCH(QString, first);
        const QStringList families =
            Label::clockFontFamilies(build ? std::optional<std::uint32_t>(build) : std::nullopt);
        QCOMPARE(families.first(), first);
        // Behind it, every system's fallbacks in order: Segoe UI where the
        // variable face is missing, Korean, then whatever sans-serif face
        // there is.
        QCOMPARE(families.mid(families.indexOf("Segoe UI")), (QStringList{"Segoe UI", "Gulim", "sans-serif"}));
        // A bare "Segoe UI Variable" is no family GDI knows.
        QVERIFY(!families.contains("Segoe UI Variable"));
    }

    void menuPosition_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("y");
        QTest::newRow("never shown, 96 DPI") << 480 << 96.0 << 1032 - 220;
        QTest::newRow("never shown, 120 DPI") << 480 << 120.0 << 1032 - 275;
        QTest::newRow("never shown, 144 DPI") << 480 << 144.0 << 1032 - 330;
        QTest::newRow("never shown, 100 DPI, truncated") << 480 << 100.0 << 1032 - 229;
        QTest::newRow("shown, 180 high") << 180 << 144.0 << 1032 - 180;
        QTest::newRow("shown, 479 high") << 479 << 96.0 << 1032 - 479;
    }
    void menuPosition()
    {
        QFETCH(int, height);
        QFETCH(double, dpi);
        QFETCH(int, y);
        QCOMPARE(Label::menuPosition(QPoint(2500, 1050), 1032, height, dpi), QPoint(2500, y));
    }

    // The real menu of the tray icon, opened twice from the clock: first
    // 220 px above the window (its height is not known yet), then exactly
    // its own height above it.
    void rightClickOpensTheTrayMenu()
    {
        Fixture f;
        f.app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        TaskbarIconTray tray(trayUsesOf(f.app));
        f.app.menu = &tray;
        Clock& clock = f.clock();
        QSignalSpy clicked(clock.label, &Label::clicked);
        f.platform.setCursor({300, 570});
        QMenu* menu = tray.contextMenu();
        QPoint openedAt;
        const auto closeSoon = [&] {
            QTimer::singleShot(0, menu, [&] {
                openedAt = menu->pos();
                menu->close();
            });
        };

        closeSoon();
        StdoutCapture first;
        QTest::mouseClick(clock.label, Qt::RightButton);
        QCOMPARE(heightLines(first.lines()), QStringList{"480"});
        QCOMPARE(openedAt, QPoint(300, 552 - 220));

        const int height = menu->height();
        QVERIFY(height != 480);
        closeSoon();
        StdoutCapture second;
        QTest::mouseClick(clock.label, Qt::RightButton);
        QCOMPARE(heightLines(second.lines()), QStringList{QString::number(height)});
        QCOMPARE(openedAt, QPoint(300, 552 - height));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(clock.windowOpacity(), 1.0);
        f.app.menu = nullptr;
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    LabelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_label.moc"
