// SPDX-License-Identifier: MIT
#pragma once

#include "core/ProgramMenu.h"

#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QAction;

namespace tarnwick {

class SharedState;

// The notification-area icon and the program's one menu, which the clocks
// open too (execMenu). A plain click on the icon rebuilds the clocks.
class TaskbarIconTray : public QSystemTrayIcon, public ProgramMenu {
    Q_OBJECT
public:
    // Start-up passes the application object as the parent; the actions
    // belong to the application object in any case.
    explicit TaskbarIconTray(SharedState& app, QObject* parent = nullptr);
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

    SharedState& app_;
    // Parentless, so it is a window of its own; it is neither shown nor
    // resized before its first exec, which the clock label relies on.
    std::unique_ptr<QMenu> menu_;
    // Where execMenu opens the menu; until then, the menu's own screen.
    QPointer<QScreen> menuScreen_;
};

}  // namespace tarnwick
