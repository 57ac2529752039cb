// SPDX-License-Identifier: MIT
#include "app/UpdateNotices.h"

#include "app/App.h"
#include "core/ShellOperations.h"
#include "settings_window/SettingsWindow.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateEndpoints.h"

#include <QMessageBox>

namespace tarnwick {

void showMessage(App& app, const QString& title, const QString& text)
{
    if (app.trayIcon) {
        const bool wasVisible = app.trayIcon->isVisible();
        app.trayIcon->show();
        app.trayIcon->showBalloon(title, text);
        if (SettingsWindow* window = app.makeSettingsWindow())
            window->showUpdateRow();
        app.trayIcon->setVisible(wasVisible);
    } else if (SettingsWindow* window = app.makeSettingsWindow()) {
        window->showUpdateRow();
    }
}

void warnUserAboutUpdates(App& app, const QString& title, const QString& text)
{
    const auto answer = QMessageBox::question(app.settingsWindow, title, text, QMessageBox::Open | QMessageBox::Cancel,
                                              QMessageBox::Open);
    if (answer == QMessageBox::Open)
        openFromUi(app, UpdateEndpoints::fromBuild().releasePage);
}

}  // namespace tarnwick
