// SPDX-License-Identifier: MIT
#pragma once

#include "app/Startup.h"
#include "clock/ClockSet.h"
#include "core/Guarded.h"
#include "core/InfoSignal.h"
#include "core/KillableThread.h"
#include "core/QuitSignal.h"
#include "core/RestartSignal.h"
#include "core/Settings.h"
#include "core/TimeFormat.h"
#include "lang/Translation.h"

#include <QDateTime>
#include <QIcon>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class Platform;
class ProgramMenu;
class TaskbarIconTray;
class SettingsWindow;

// The application object: the values the parts share, the parts themselves
// and the workers. Start-up builds one for the whole run; a test builds a
// fresh one. The GUI thread creates it; workers read and write the shared
// values only through atomics and whole replacements. Each part is handed
// what it uses (the `...UsesOf` functions in Startup.h), not this object.
//
// Everything is made by the constructor, but for what start-up writes later
// and why it cannot be made here:
// - `tempDir`: the run's own temporary folder, made once the settings folder
//   has been entered (its leftovers of earlier runs are removed then too).
// - `lang`, `langName`: chosen from PreferredLanguage, which needs the
//   settings folder; English until then.
// - `executable`, `exitProgram`: Qt names the executable only once the
//   application object exists, and the orderly end removes the temporary
//   folder, which start-up holds.
// - `instancesSupervised`: known once the instance marker has been written.
// - `menu`, `trayIcon`, `settingsWindow`, `makeSettingsWindow`: widgets need
//   the application object, and the settings window is made only when first
//   asked for.
// - `isRDPRunning`, `timeStr`, `dateTimeFormat` are set back to their empty
//   values once the settings folder is in use (its first write derives a
//   format that the run does not keep).
// Tests replace the wall clocks (`now`, `epochSeconds`), `exitProgram` and
// the signal objects with their own.
class App {
public:
    // `home` is the user's home folder; the settings live in ".tarnwick".
    App(Platform& platform, const QString& home);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    const QString& home() const { return home_; }

    // Where the images are: the prefix of the compiled-in resources.
    QString resourceFolder = QStringLiteral(":/resources");
    QString tempDir;
    // The resource folder joined with a file name, backslashes turned into
    // forward slashes so the result can stand in a style sheet.
    QString resourcePath(const QString& fileName) const;

    // The program's icon for the settings window, read once on the GUI
    // thread and shared: the icon file holds every size up to 256 px, which
    // take a third of a megabyte decoded, so it is read only when a window
    // that shows it is made.
    const QIcon& programIcon();
    // The same icon in its sizes up to 64 px only, for the notification
    // area, whose icons are small (64 px at four times the usual DPI); the
    // larger sizes are not decoded at all. Read once on the GUI thread.
    const QIcon& notificationAreaIcon();

    // The language chosen at start-up; English until then.
    const Catalogue* lang = catalogueFor(QStringLiteral("en"));
    QString langName = QStringLiteral("en");
    // The lookup in the chosen language.
    QString _(const QString& text) const { return tarnwick::_(*lang, text); }

    // The remote-desktop worker's answer: whether the client runs.
    std::atomic<bool> isRDPRunning{false};
    // The time text last made (on the GUI thread, by the clock set's time
    // text timer), which a clock starts with; later texts are handed to it.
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
    // Whether the instance markers run this time. Without them a relaunched
    // copy would never end the old one, so whoever relaunches must end this
    // copy (or not relaunch at all) to keep one copy running.
    std::atomic<bool> instancesSupervised{false};

    // Signal objects, in the GUI thread, which workers emit: the screen
    // watch's and the wake-up watch's rebuild of the clocks; the update
    // check's notice of a new version and its warning (a title and a message
    // each); the end of this copy.
    std::unique_ptr<RestartSignal> rebuildClocksSignal = std::make_unique<RestartSignal>();
    std::unique_ptr<InfoSignal> updateNoticeSignal = std::make_unique<InfoSignal>();
    std::unique_ptr<InfoSignal> updateWarningSignal = std::make_unique<InfoSignal>();
    std::unique_ptr<QuitSignal> quitSignal = std::make_unique<QuitSignal>();

    // Ends the process with an exit code after the orderly steps. Start-up
    // fills it in; tests put a recorder here.
    std::function<void(int)> exitProgram;

    // The program's menu (the tray icon's), which the clocks open too; null
    // until start-up has made the tray icon, and in tests that need none.
    ProgramMenu* menu = nullptr;
    // What one part asks of another: open the settings window (the one
    // `makeSettingsWindow` gives), rebuild the clocks, hide them.
    std::function<void()> showSettings;
    std::function<void()> reloadClocks;
    std::function<void()> hideClocks;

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
    // How many such workers are kept (running, or ended and not yet joined).
    std::size_t nonDaemonsKept() const { return nonDaemons_.size(); }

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
    std::optional<QIcon> programIcon_;
    std::optional<QIcon> notificationAreaIcon_;

public:
    // The clock windows and the screens they were built for; made after the
    // values above, which it is handed.
    ClockSet clockSet{clockSetUsesOf(*this)};

    // The tray icon, created by start-up and alive for the whole run (its Qt
    // parent owns it); null in tests that need none.
    TaskbarIconTray* trayIcon = nullptr;
    // The settings window, null until it is first needed (shown, or an
    // update to offer in it): a program that idles in the tray never needs
    // the megabyte and more that its widgets and style sheets hold. Once
    // made it stays for the run.
    SettingsWindow* settingsWindow = nullptr;
    // Makes the settings window if there is none yet and returns it (null
    // where nothing can make one: start-up fills this in, tests may not).
    std::function<SettingsWindow*()> makeSettingsWindow = [this] { return settingsWindow; };
};

}  // namespace tarnwick
