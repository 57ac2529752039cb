// SPDX-License-Identifier: MIT
#pragma once

#include "app/Guarded.h"
#include "app/InfoSignal.h"
#include "app/KillableThread.h"
#include "app/RestartSignal.h"
#include "app/Settings.h"
#include "clock/ScreenSignature.h"
#include "clock/TimeFormat.h"
#include "lang/Translation.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {

class Platform;
class Clock;
class TaskbarIconTray;
class SettingsWindow;

// The values the whole program shares, in one object so that a test can
// build a fresh one. The GUI thread creates it; workers read and write the
// shared values only through atomics and whole replacements.
class App {
public:
    static constexpr double version = 2.4;
    static QString versionText() { return QStringLiteral("2.4"); }

    // `home` is the user's home folder; the settings live in ".tarnwick".
    App(Platform& platform, const QString& home);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    const QString& home() const { return home_; }

    QString realpath;  // resource folder
    QString tempDir;

    // The language chosen at start-up; English until then.
    const Catalogue* lang = catalogueFor(QStringLiteral("en"));
    QString langName = QStringLiteral("en");
    // The lookup in the chosen language.
    QString _(const QString& text) const { return tarnwick::_(*lang, text); }

    std::atomic<int> restartCount{0};
    std::atomic<bool> isRDPRunning{false};
    Guarded<QString> timeStr;
    Guarded<std::shared_ptr<const TimeFormat>> dateTimeFormat{std::make_shared<const TimeFormat>()};

    // The wall clock as the time text sees it; tests put a fixed one here.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The wall clock in seconds since 1970 with its fraction (instance
    // markers, wake-up watch); replaceable by tests as well.
    std::function<double()> epochSeconds = [] {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    };
    // The program's own executable, for the relaunch.
    QString executable;

    // Signal objects, created by start-up once the Qt application exists.
    std::unique_ptr<RestartSignal> signal;
    std::unique_ptr<InfoSignal> showNotif, showWarn, killSignal;

    // The clock set: the windows of the last load, the windows closed by
    // earlier rebuilds until their workers have ended, and the screens.
    std::vector<std::unique_ptr<Clock>> clocks;
    std::vector<std::unique_ptr<Clock>> closedClocks;
    Guarded<std::vector<ScreenSignature>> oldScreens;
    // The screens as the GUI thread last saw them, for the screen watch,
    // which must not ask Qt from its own thread.
    Guarded<std::vector<ScreenSignature>> currentScreens;

    // Ends the process with an exit code after the orderly steps. Start-up
    // fills it in; tests put a recorder here.
    std::function<void(int)> exitProgram;

    // The tray icon and the settings window, created by start-up and alive
    // for the whole run (Qt parents own them); null in tests that need none.
    TaskbarIconTray* i = nullptr;
    SettingsWindow* sw = nullptr;
    // Opens the settings window (the tray menu's entry); start-up fills it in.
    std::function<void()> showSettings;

    // Workers the program replaces while it runs.
    std::unique_ptr<KillableThread> timethread, rdpThread, st;

    // Starts a worker that lives as long as the program; the object keeps it
    // so tests can stop and wait for it.
    KillableThread& startDaemon(KillableThread::Target target);

    // Sends the stop request to a worker that is being replaced and keeps it
    // until it has ended, so it never outlives the values it touches.
    void retire(std::unique_ptr<KillableThread> worker);

    // Starts a worker that every orderly end waits for (the forced update
    // check is the only one).
    void startNonDaemon(KillableThread::Target target);
    void waitForNonDaemons();

    // Stops every worker this object knows of and waits for each to end.
    // The program itself never needs this (it ends without tearing down);
    // tests do, so nothing outlives the values it uses.
    void stopWorkersAndWait();

private:
    Platform& platform_;
    QString home_;
    Settings settings_;
    std::vector<std::unique_ptr<KillableThread>> daemons_;
    std::vector<std::unique_ptr<KillableThread>> nonDaemons_;
};

// The resource folder joined with a file name, backslashes turned into
// forward slashes so the result can stand in a style sheet.
QString getPath(const App& app, const QString& s);

}  // namespace tarnwick
