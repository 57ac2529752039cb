// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace tarnwick {

class Platform;
class SettingsWindow;
class TaskbarIconTray;

// The two ways the GUI thread tells of a newer version.
class UpdateNotices {
public:
    // `trayIcon` carries the balloon (null where there is none);
    // `makeSettingsWindow` makes the settings window when it is first
    // needed, for its "Install update" row; `questionParent` is the window
    // the question box stands over (null for none); `platform` opens the
    // release page.
    UpdateNotices(TaskbarIconTray* trayIcon, std::function<SettingsWindow*()> makeSettingsWindow,
                  std::function<QWidget*()> questionParent, Platform& platform);

    // A newer version that is only announced: a tray balloon (the icon shown
    // just for it, then put back as it was) and the settings window's
    // "Install update" row.
    void showMessage(const QString& title, const QString& text);

    // A newer version that cannot be verified: a question box over the
    // settings window; Open takes the user to the release page. One box at
    // a time: a warning that comes while it is open (the next check, hours
    // later, with nobody at the screen) takes the open box's place in it.
    void warnUserAboutUpdates(const QString& title, const QString& text);

private:
    TaskbarIconTray* trayIcon_;
    std::function<SettingsWindow*()> makeSettingsWindow_;
    std::function<QWidget*()> questionParent_;
    Platform& platform_;
    QMessageBox* openQuestion_ = nullptr;
};

}  // namespace tarnwick
