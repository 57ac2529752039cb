// SPDX-License-Identifier: MIT
#include "update/UpdateNotices.h"

#include "app/App.h"
#include "app/ShellOperations.h"
#include "settings_window/SettingsWindow.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateEndpoints.h"

#include <QMessageBox>

namespace tarnwick {

// The text is seen only where a tray icon exists; without one, just the settings window's update
// row tells of it.
void showMessage(App& app, const QString& title, const QString& text)
{
    if (app.i) {
        // A hidden icon is shown for the message and then put back as it was.
        const bool wasVisible = app.i->isVisible();
        app.i->show();
        app.i->showMessage(title, text);
        if (app.sw)
            app.sw->showUpdateRow();
        app.i->setVisible(wasVisible);
    } else if (app.sw) {
        app.sw->showUpdateRow();
    }
}

void wanrUserAboutUpdates(App& app, const QString& title, const QString& text)
{
    // Blocks until answered. Escape or closing the box counts as Cancel and opens nothing; Return
    // opens the page.
    const auto answer = QMessageBox::question(app.sw, title, text, QMessageBox::Open | QMessageBox::Cancel,
                                              QMessageBox::Open);
    if (answer == QMessageBox::Open)
        openFromUi(app, UpdateEndpoints::fromBuild().releasePage);
}

}  // namespace tarnwick
