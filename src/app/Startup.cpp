// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "app/App.h"
#include "app/InstanceSupervision.h"
#include "app/LanguageChoice.h"
#include "app/RunFolders.h"
#include "app/UpdateNotices.h"
#include "app/WakeUpWatch.h"
#include "clock/ClockSet.h"
#include "core/Diagnostics.h"
#include "core/SettingsFolderWatch.h"
#include "core/ShellOperations.h"
#include "core/TimeFormat.h"
#include "core/Version.h"
#include "lang/Translation.h"
#include "settings_window/SettingsWindow.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateChecker.h"
#include "update/UpdateSchedule.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace tarnwick {

namespace {

bool hasArgument(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == option)  // exact, case-sensitive
            return true;
    return false;
}

// Enters the settings folder, creating it when missing. False when it can
// neither be entered nor created (a file of that name in the way, no
// rights): the program then runs without stored settings.
bool enterSettingsFolder(const App& app)
{
    if (!QDir::setCurrent(app.home())) {
        diag(QStringLiteral("Cannot enter the home folder %1; settings will not be stored").arg(app.home()));
        return false;
    }
    if (QDir::setCurrent(app.settings().folder()))
        return true;
    if (QDir(app.home()).mkdir(QStringLiteral(".tarnwick")))
        return true;  // the working folder stays the home folder this run
    diag(QStringLiteral("Cannot use the settings folder %1; settings will not be stored").arg(app.settings().folder()));
    return false;
}

void chooseStartupLanguage(App& app)
{
    const LanguageChoice choice = chooseLanguage(app.settings(), QLocale::system().name());
    app.lang = choice.lang;
    app.langName = choice.langName;
}

// Once after an update. A notice that cannot be remembered as shown (the
// flag cannot be written) would come at every start: it is left out then.
void showWelcomeNotice(App& app)
{
    app.settings().writeFlag(Setting::WelcomeNoticeShown, true);
    if (!app.settings().isOn(Setting::WelcomeNoticeShown))
        return;
    app.makeSettingsWindow()->show();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tarnwick updated!"), welcomeNoticeText(programVersion()),
                    QMessageBox::Ok, app.settingsWindow);
    box.exec();
}

// Qt's own scaling, asked for in the environment for other Qt programs (some
// desktops set it for everyone), would scale the clocks a second time on top
// of the scale they take from their screen, and even the attribute that
// turns Qt's scaling off leaves a global factor in force. They are dropped
// before Qt reads them; the programs this one starts go without them too.
void dropQtScalingRequests()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DEVICE_PIXEL_RATIO",
                             "QT_DPI_ADJUSTMENT_POLICY", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(name);
}

[[noreturn]] void endProgram(App& app, RunFolder& tdir, int code)
{
    app.waitForNonDaemons();
    app.clockSet.putBackSystemClock();
    tdir.remove();
    // No icon may stay behind in the notification area once we are gone.
    if (app.trayIcon)
        app.trayIcon->hide();
    std::fflush(stdout);
    // Daemon workers may still be inside their loops; nothing they use is
    // torn down, the process just ends here.
    std::_Exit(code);
}

}  // namespace

QString welcomeNoticeText(const QString& version)
{
    return QStringLiteral("Tarnwick has updated to version %1 sucessfully. This an urgent bugfix update to "
                          "hic the High ram usage.\n\nAdditionaly, it includes redesigned context menus, "
                          "more languages addition and the ability to show the clock on the primary monitor "
                          "if clock is set to be on the left")
        .arg(version);
}

void wireSettingsHooks(App& app)
{
    Settings::Hooks hooks;
    hooks.deriveTimeFormat = [&app] {
        loadTimeFormat(app.platform(), app.settings(), app.dateTimeFormat);
        app.clockSet.timeFormatChanged();
    };
    hooks.restartClocks = [&app] { app.clockSet.restartClocks(); };
    hooks.applyTrayVisibility = [&app] {
        if (app.trayIcon)
            app.trayIcon->setVisible(!app.settings().isOn(Setting::DisableSystemTray));
    };
    app.settings().setHooks(std::move(hooks));
}

UpdateCheckUses updateCheckUsesOf(App& app)
{
    return {app.settings(), app.platform(), app.tempDir, app.updateNoticeSignal.get(), app.updateWarningSignal.get()};
}

ClockSetUses clockSetUsesOf(App& app)
{
    return {app.platform(),
            app.settings(),
            app.dateTimeFormat,
            app.timeStr,
            [&app] { return app.now(); },
            app.isRDPRunning,
            app.menu,
            [&app] { emit app.rebuildClocksSignal->restartSignal(); },
            [&app](std::unique_ptr<KillableThread> worker) { app.retire(std::move(worker)); },
            [&app] { relaunch(app.platform(), app.executable); },
            [&app](int code) { app.exitProgram(code); }};
}

TrayUses trayUsesOf(App& app)
{
    return {app.settings(),
            app.platform(),
            [&app](const QString& text) { return app._(text); },
            app.notificationAreaIcon(),
            [&app](const QString& fileName) { return app.resourcePath(fileName); },
            [&app] {
                if (app.showSettings)
                    app.showSettings();
            },
            [&app] { app.reloadClocks(); },
            [&app] { app.hideClocks(); },
            [&app] { relaunch(app.platform(), app.executable); },
            app.instancesSupervised,
            [&app](int code) { app.exitProgram(code); }};
}

SettingsWindowUses settingsWindowUsesOf(App& app)
{
    return {app.settings(),
            app.platform(),
            [&app](const QString& text) { return app._(text); },
            app.langName,
            app.executable,
            app.programIcon(),
            [&app](const QString& fileName) { return app.resourcePath(fileName); },
            [&app](std::function<void()> target) { app.startNonDaemon(std::move(target)); }};
}

std::unique_ptr<WakeUpWatch> makeWakeUpWatch(App& app)
{
    return std::make_unique<WakeUpWatch>([&app] { return app.epochSeconds(); }, app.instancesSupervised,
                                         [&app] { relaunch(app.platform(), app.executable); },
                                         [&app] { emit app.rebuildClocksSignal->restartSignal(); });
}

void followSystemChanges(App& app, WakeUpWatch& wakeUpWatch)
{
    app.platform().watchSystemChanges([&app, &wakeUpWatch](Platform::SystemChange change) {
        app.clockSet.systemChanged(change);
        if (change == Platform::SystemChange::Resumed)
            wakeUpWatch.resumed();
        else if (change == Platform::SystemChange::Time)
            wakeUpWatch.look();
    });
}

void runTarnwick(Platform& platform, int argc, char** argv)
{
    // 1. Shared values, the resource folder and the signal objects (see
    // App.h for what comes later). The restart-loop guard needs no worker: the clock
    // set counts its loads over a sliding window (clock/ClockSet.cpp).
    App app(platform, QDir::homePath());

    // 2. Settings folder.
    const bool settingsFolder = enterSettingsFolder(app);
    if (settingsFolder)
        app.settings().removeWriteLeftovers();
    wireSettingsHooks(app);

    // 4. Language.
    chooseStartupLanguage(app);

    // 5. Temporary directory, private to this run and held while it lasts.
    RunFolder tdir(QDir::tempPath());
    app.tempDir = tdir.isValid() ? tdir.path() : QString();
    if (tdir.isValid())
        removeOtherRunFolders(QDir::tempPath(), tdir.path());
    else
        diag(QStringLiteral("Cannot create a temporary folder: %1").arg(tdir.errorString()));

    // 6. Start from empty shared values (the language write above derived a
    // format; it is discarded here).
    app.isRDPRunning = false;
    app.timeStr.set(QString());
    app.dateTimeFormat.set(std::make_shared<const TimeFormat>());

    // 7. Qt, with its own high-DPI scaling off: every length is scaled by hand.
    dropQtScalingRequests();
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    int qtArgc = argc;
    QApplication qapp(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app.executable = QApplication::applicationFilePath();
    removeReplacedFiles(QApplication::applicationDirPath());
    app.exitProgram = [&app, &tdir](int code) { endProgram(app, tdir, code); };

    // 9. The settings window, made when it is first asked for.
    std::unique_ptr<SettingsWindow> settingsWindow;
    app.makeSettingsWindow = [&app, &settingsWindow] {
        if (!settingsWindow) {
            settingsWindow = std::make_unique<SettingsWindow>(settingsWindowUsesOf(app));
            settingsWindow->onInstallUpdate = [&app] { updateIfPossible(updateCheckUsesOf(app), true); };
            app.settingsWindow = settingsWindow.get();
        }
        return settingsWindow.get();
    };

    // 10. The tray icon, shown unless DisableSystemTray asks otherwise.
    app.trayIcon = new TaskbarIconTray(trayUsesOf(app), &qapp);
    app.menu = app.trayIcon;

    // 11. Receivers in the GUI thread.
    UpdateNotices updateNotices(
        app.trayIcon, app.makeSettingsWindow, [&app]() -> QWidget* { return app.settingsWindow; }, app.platform());
    QObject::connect(
        app.updateNoticeSignal.get(), &InfoSignal::infoSignal, &qapp,
        [&updateNotices](const QString& title, const QString& text) { updateNotices.showMessage(title, text); });
    QObject::connect(app.updateWarningSignal.get(), &InfoSignal::infoSignal, &qapp,
                     [&updateNotices](const QString& title, const QString& text) {
                         updateNotices.warnUserAboutUpdates(title, text);
                     });
    bool quitRequested = false;
    QObject::connect(app.quitSignal.get(), &QuitSignal::quitRequested, &qapp, [&quitRequested] {
        quitRequested = true;
        QCoreApplication::quit();
    });

    // 12. The update check, the instance supervision and the wake-up watch.
    // Without a settings folder, or one that takes no marker, there is
    // nothing to supervise through, and the marker write that would derive
    // the first time format did not happen, so derive it here. Nothing of this polls: the update check
    // waits on a timer between checks, the supervision on the settings
    // folder's changes, the wake-up watch on the system's notices.
    UpdateSchedule updates(updateCheckUsesOf(app));
    updates.start();
    SettingsFolderWatch settingsFolderWatch(app.settings().folder());
    InstanceSupervision supervision(
        app.settings(), [&app] { return app.epochSeconds(); }, [&app] { emit app.quitSignal->quitRequested(); });
    if (settingsFolder) {
        // A copy without a marker is relaunched by no one: a second copy
        // could never end it.
        app.instancesSupervised = supervision.start();
        QObject::connect(&settingsFolderWatch, &SettingsFolderWatch::changed, &supervision, &InstanceSupervision::look);
    }
    if (!app.instancesSupervised) {
        try {
            loadTimeFormat(app.platform(), app.settings(), app.dateTimeFormat);
        } catch (const std::exception& e) {
            diag(QString::fromUtf8(e.what()));
        }
    }
    const std::unique_ptr<WakeUpWatch> wakeUpWatch = makeWakeUpWatch(app);
    wakeUpWatch->look();
    QObject::connect(&app.clockSet.timeText(), &TimeTextTimer::ticked, wakeUpWatch.get(), &WakeUpWatch::look);
    followSystemChanges(app, *wakeUpWatch);

    // 13. The time text, and the remote-desktop worker when asked for.
    app.clockSet.timeText().start();
    app.clockSet.replaceRemoteDesktopWorker();

    // 14, 15. Rebuilds asked for by the screen watch; the first clocks; then
    // hand-made changes of the settings folder.
    QObject::connect(app.rebuildClocksSignal.get(), &RestartSignal::restartSignal, &qapp,
                     [&app] { app.clockSet.restartClocks(QStringLiteral("checkLoop")); });
    app.clockSet.watchScreens();
    app.clockSet.loadClocks();
    QObject::connect(&settingsFolderWatch, &SettingsFolderWatch::changed, &app.settings(), &Settings::lookAtFolder);

    // 16. The welcome notice, once after an update; without a settings
    // folder nothing could remember it.
    if (settingsFolder && !app.settings().isOn(Setting::WelcomeNoticeShown))
        showWelcomeNotice(app);

    // 17.
    if (hasArgument(argc, argv, "--settings"))
        app.makeSettingsWindow()->show();

    // 18. Start-up only.
    if (hasArgument(argc, argv, "--quit-on-loaded"))
        endProgram(app, tdir, 0);

    // 19, 20. The event loop, until something asks it to quit. Its first
    // round hands back what start-up freed, once.
    QTimer::singleShot(0, &qapp, [&platform] { platform.releaseFreeMemory(); });
    if (!quitRequested)
        QApplication::exec();
    endProgram(app, tdir, 0);
}

}  // namespace tarnwick
