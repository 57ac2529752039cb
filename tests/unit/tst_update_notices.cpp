// SPDX-License-Identifier: MIT
// The two update notices in the GUI thread: the balloon with the install row,
// and the question that offers the release page.
#include "app/App.h"
#include "app/Startup.h"
#include "app/UpdateNotices.h"
#include "settings_window/SettingsButton.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateEndpoints.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::TestHome;

namespace {
// Member order matters: app is built from home and platform, so they come first, and destruction
// runs backwards, so notices goes before the tray it points to. The lambdas capture this, so a
// fixture must stay where it was built.
struct Fixture {
    explicit Fixture(bool trayDisabled) : app(platform, home.path())
    {
        // Nothing is written: an empty file is enough to set the flag. It is created before the
        // tray is built, so the tray starts with it in place.
        if (trayDisabled)
            QFile(home.settingsFile(Setting::DisableSystemTray)).open(QIODevice::WriteOnly);
        app.resourceFolder = ":/resources";
        // Made when first needed, as start-up does.
        app.makeSettingsWindow = [this] {
            // Later calls return the same window. The fixture owns it; app.settingsWindow is a
            // plain pointer to it.
            if (!window) {
                window = std::make_unique<SettingsWindow>(settingsWindowUsesOf(app));
                app.settingsWindow = window.get();
            }
            return window.get();
        };
        tray = std::make_unique<TaskbarIconTray>(trayUsesOf(app));
        app.trayIcon = tray.get();
        // The notices get two routes to the window: one creates it on demand, the other only looks
        // and gives null while there is none.
        notices = std::make_unique<UpdateNotices>(
            tray.get(), app.makeSettingsWindow, [this]() -> QWidget* { return window.get(); }, platform);
    }
    TestHome home;
    FakePlatform platform;
    App app;
    std::unique_ptr<SettingsWindow> window;
    std::unique_ptr<TaskbarIconTray> tray;
    std::unique_ptr<UpdateNotices> notices;
};

// Answers the next question box with `button` once it is open.
void answerQuestion(QMessageBox::StandardButton button)
{
    // The zero timer fires only once an event loop runs, so call this before the code that opens
    // the box; the click then happens inside the box's own loop. The box must have the given
    // button, since button() returns null otherwise.
    QTimer::singleShot(0, [button] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(button)->click();
    });
}
}  // namespace

class UpdateNoticesTest : public QObject {
    Q_OBJECT
private slots:
    void balloonShowsTheInstallRowAndRestoresTheIcon_data()
    {
        QTest::addColumn<bool>("trayDisabled");
        QTest::newRow("icon shown") << false;
        QTest::newRow("icon hidden by DisableSystemTray") << true;
    }
    void balloonShowsTheInstallRowAndRestoresTheIcon()
    {
        QFETCH(bool, trayDisabled);
        Fixture f(trayDisabled);
        // What the balloon was asked to say, and whether the icon it
        // hangs from was visible at that moment.
        QStringList balloons;
        // Visibility is recorded during the call because the icon may be hidden again afterwards.
        // With the tray disabled the sequence is hidden, shown for the balloon, hidden.
        f.tray->showBalloon = [&balloons, &f](const QString& title, const QString& text) {
            balloons << title + "|" + text + "|" + (f.tray->isVisible() ? "icon shown" : "icon hidden");
        };
        QVERIFY(!f.window);  // nothing has needed it yet
        QCOMPARE(f.tray->isVisible(), !trayDisabled);
        const QString text = "Tarnwick Version 2.5 is available. Go to Tarnwick's Settings to update";
        f.notices->showMessage("Updates found!", text);
        QCOMPARE(balloons, QStringList({"Updates found!|" + text + "|icon shown"}));
        QVERIFY(f.window && f.app.settingsWindow == f.window.get());
        // isHidden() looks at the row's own state; isVisible() would also be false while the
        // settings window itself is not on screen.
        QVERIFY(!f.window->updateButton->isHidden());
        QCOMPARE(f.tray->isVisible(), !trayDisabled);
    }

    void questionOpensTheReleasePageOnlyOnOpen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("opened");
        QTest::newRow("Open") << int(QMessageBox::Open) << 1;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 0;
    }
    void questionOpensTheReleasePageOnlyOnOpen()
    {
        QFETCH(int, answer);
        QFETCH(int, opened);
        Fixture f(false);
        // Queued first, as the next call waits for the answer.
        answerQuestion(QMessageBox::StandardButton(answer));
        f.notices->warnUserAboutUpdates("Updates found!", "Do you want to open the download page?");
        const std::string page = UpdateEndpoints::fromBuild().releasePage.toStdString();
        // Open expects one call with the build's own page address, Cancel none.
        QCOMPARE(f.platform.countCalls("shellOpen " + page), opened);
    }

    // The box runs its own event loop, in which the next check's warning
    // arrives: it takes the open box's place instead of opening a second.
    void oneQuestionBoxAtATime()
    {
        Fixture f(false);
        QStringList seen;
        QTimer::singleShot(0, [&f, &seen] {
            f.notices->warnUserAboutUpdates("Updates found!", "second warning");
            f.notices->warnUserAboutUpdates("Update failed", "third warning");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    seen << box->windowTitle() + "|" + box->text();
            answerQuestion(QMessageBox::Open);
        });
        f.notices->warnUserAboutUpdates("Updates found!", "first warning");
        QCOMPARE(seen, QStringList({"Update failed|third warning"}));
        const std::string page = UpdateEndpoints::fromBuild().releasePage.toStdString();
        QCOMPARE(f.platform.countCalls("shellOpen " + page), 1);
        // Closed, the next warning opens a box again.
        answerQuestion(QMessageBox::Cancel);
        f.notices->warnUserAboutUpdates("Updates found!", "after the box");
        QCOMPARE(f.platform.countCalls("shellOpen " + page), 1);
    }

    void welcomeNoticeNamesTheBuildsVersion()
    {
        QVERIFY(welcomeNoticeText("2.5").startsWith("Tarnwick has updated to version 2.5 sucessfully."));
        QVERIFY(!welcomeNoticeText("2.5").contains("2.4"));
    }
};

QTEST_MAIN(UpdateNoticesTest)
#include "tst_update_notices.moc"
