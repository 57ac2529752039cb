// SPDX-License-Identifier: MIT
#include "app/UpdateNotices.h"

#include "core/ShellOperations.h"
#include "settings_window/SettingsWindow.h"
#include "tray/TaskbarIconTray.h"
#include "update/UpdateEndpoints.h"

#include <QMessageBox>

#include <utility>

namespace tarnwick {

// Puts update news in front of the user in one of two forms: a passing notice, or a question that
// waits for an answer. Both reach the windows through callbacks at the moment of the call.
UpdateNotices::UpdateNotices(TaskbarIconTray* trayIcon, std::function<SettingsWindow*()> makeSettingsWindow,
                             std::function<QWidget*()> questionParent, Platform& platform)
    : trayIcon_(trayIcon), makeSettingsWindow_(std::move(makeSettingsWindow)),
      questionParent_(std::move(questionParent)), platform_(platform)
{
}

void UpdateNotices::showMessage(const QString& title, const QString& text)
{
    // The icon has to be showing while it carries the balloon, so its earlier visibility is kept
    // and put back last. Without an icon the settings row is the whole notice.
    if (trayIcon_) {
        const bool wasVisible = trayIcon_->isVisible();
        trayIcon_->show();
        trayIcon_->showBalloon(title, text);
        if (SettingsWindow* window = makeSettingsWindow_())
            window->showUpdateRow();
        trayIcon_->setVisible(wasVisible);
    } else if (SettingsWindow* window = makeSettingsWindow_()) {
        window->showUpdateRow();
    }
}

void UpdateNotices::warnUserAboutUpdates(const QString& title, const QString& text)
{
    if (openQuestion_) {
        openQuestion_->setWindowTitle(title);
        openQuestion_->setText(text);
        return;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Open | QMessageBox::Cancel, questionParent_());
    box.setDefaultButton(QMessageBox::Open);
    openQuestion_ = &box;
    const int answer = box.exec();  // notices that arrive meanwhile come here
    openQuestion_ = nullptr;
    if (answer == QMessageBox::Open)
        openFromUi(platform_, UpdateEndpoints::fromBuild().releasePage);
}

}  // namespace tarnwick
