// SPDX-License-Identifier: MIT
#pragma once

#include "settings_window/QIconLabel.h"
#include "settings_window/QSettingsButton.h"
#include "settings_window/QSettingsCheckBox.h"
#include "settings_window/QSettingsComboBox.h"

#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <memory>

namespace tarnwick {

class App;

// The one settings window: a scrolling stack of cards whose check boxes
// write their flag the moment they change. Created hidden at start-up and
// never destroyed; closing it only hides it.
class SettingsWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit SettingsWindow(App& app);

    // Styles the window for the current theme and accent, then shows it.
    // Open the window through this, not through a QWidget pointer.
    void show();
    void applyStyleSheet();
    int getPx(int n) const;

    // The update row, shown once an update is found and left for the user.
    void showUpdateRow();

    // Runs the forced update check; called in a worker of its own that the
    // orderly end of the program waits for. Empty: the row does nothing.
    std::function<void()> onInstallUpdate;

    void changeLang(const QString& text);
    void restartTarnwickByLangChange();

    QWidget* resizewidget;
    QVBoxLayout* contentLayout; // the stack of rows inside resizewidget
    QString iconMode;

    QIconLabel* generalSettingsTitle;
    QIconLabel* clockSettingsTitle;
    QIconLabel* dateTimeTitle;
    QIconLabel* languageSettingsTitle;
    QIconLabel* aboutTitle;

    QSettingsButton* updateButton;
    QSettingsButton* startupButton;
    QSettingsButton* RegionButton;
    QSettingsButton* PackInfoButton;
    QSettingsButton* openTranslateButton;
    QSettingsButton* WebPageButton;
    QSettingsButton* IssueButton;
    QSettingsButton* CofeeButton;
    QSettingsButton* PichonButton;
    QSettingsButton* closeButton;

    QSettingsComboBox* selectedLanguage;

    // One check-box row: its text, its flag and how it writes it.
    struct CheckRow {
        const char* text;
        const char* key;
        bool inverted; // the box shows the flag's absence
        bool restart;  // the write rebuilds the clocks
    };

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QIconLabel* addSectionTitle(const QString& text, const QString& icon);
    QSettingsButton* addButtonRow(const QString& text, const QString& buttonText, bool square);
    QSettingsCheckBox* addCheckRow(const CheckRow& row);
    void addLanguageRow();
    void fitContent();
    void startForcedUpdateCheck();

    App& app_;
    // Set while a forced check runs, so a second click cannot start another
    // one writing the same installer file.
    std::shared_ptr<std::atomic<bool>> updateCheckRunning_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace tarnwick
