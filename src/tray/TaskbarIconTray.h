// SPDX-License-Identifier: MIT
#pragma once

#include "core/ProgramMenu.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QSystemTrayIcon>

#include <atomic>
#include <functional>
#include <memory>

class QAction;

namespace tarnwick {

class Platform;
class Settings;

// What the tray icon and its menu use.
struct TrayUses {
    Settings& settings;                                       // DisableSystemTray, read at start and followed on change
    Platform& platform;                                       // the apps' theme, read at every restyle
    std::function<QString(const QString&)> inChosenLanguage;  // the lookup in the chosen language
    QIcon icon;                                               // the icon in the notification area
    std::function<QString(const QString&)> resourcePath;      // a menu icon's file
    // The menu's entries: open the settings window, rebuild the clocks,
    // hide them; start a fresh copy (throws PlatformError when the shell
    // refuses), and, where no instance supervision will end this copy, end
    // it with an exit code.
    std::function<void()> showSettings;
    std::function<void()> reloadClocks;
    std::function<void()> hideClocks;
    std::function<void()> relaunch;
    const std::atomic<bool>& instancesSupervised;
    std::function<void(int)> exitProgram;
};

// The notification-area icon and the program's one menu, which the clocks
// open too (execMenu). A plain click on the icon rebuilds the clocks.
class TaskbarIconTray : public QSystemTrayIcon, public ProgramMenu {
    Q_OBJECT
public:
    // Start-up passes the application object as the parent; the actions
    // belong to the application object in any case.
    explicit TaskbarIconTray(TrayUses uses, QObject* parent = nullptr);
    ~TaskbarIconTray() override;

    QAction* settingsAction = nullptr;
    QAction* reloadAction = nullptr;
    QAction* nameAction = nullptr;
    QAction* restartAction = nullptr;
    QAction* hideAction = nullptr;
    QAction* quitAction = nullptr;
    // "white" on dark apps, "black" otherwise; set by every applyStyleSheet.
    QString iconMode;

    // A design length in pixels of the screen the menu opens on.
    int getPx(int n) const;
    // Reads the apps' theme again and restyles the menu and its icons.
    void applyStyleSheet();
    const QMenu* menuWidget() const override { return menu_.get(); }

    // Shows the balloon (Qt's information icon and display time). A test
    // puts a recorder here: a desktop without a notification area shows
    // nothing that it could look at.
    std::function<void(const QString& title, const QString& text)> showBalloon =
        [this](const QString& title, const QString& text) { showMessage(title, text); };
    void execMenu(const QPoint& pos) override;

public slots:
    void reloadClocksIfRequired(QSystemTrayIcon::ActivationReason reason);

private:
    QAction* addEntry(const QString& text);
    void connectEntries();

    TrayUses uses_;
    // Parentless, so it is a window of its own; it is neither shown nor
    // resized before its first exec, which the clock label relies on.
    std::unique_ptr<QMenu> menu_;
    // Where execMenu opens the menu; until then, the menu's own screen.
    QPointer<QScreen> menuScreen_;
};

}  // namespace tarnwick
