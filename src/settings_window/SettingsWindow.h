// SPDX-License-Identifier: MIT
#pragma once

#include "core/Settings.h"
#include "settings_window/IconLabel.h"
#include "settings_window/SettingsButton.h"
#include "settings_window/SettingsCheckBox.h"
#include "settings_window/SettingsComboBox.h"
#include "settings_window/SettingsSpinBox.h"

#include <QIcon>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {

class Platform;

// What the settings window uses.
struct SettingsWindowUses {
    Settings& settings;  // the check boxes' flags and the chosen language: read when made, written on change
    Platform& platform;  // the apps' theme and accent at every restyle, and the rows' shell operations
    std::function<QString(const QString&)> inChosenLanguage;  // the lookup in the chosen language
    QString langName;                                     // the code of this copy's language, the language row's choice
    QString executable;                                   // the copy started after a change of language
    QIcon icon;                                           // the window's icon
    std::function<QString(const QString&)> resourcePath;  // a section's or a button's icon file
    // Runs the forced update check in a worker that the orderly end waits for.
    std::function<void(std::function<void()>)> startNonDaemon;
};

// The one settings window: a scrolling stack of cards whose check boxes
// write their flag the moment they change. Created hidden at start-up and
// never destroyed; closing it only hides it.
class SettingsWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit SettingsWindow(SettingsWindowUses uses);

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

    // The scroll area's widget (object name "background"), sized to the
    // viewport's width and to its rows' height.
    QWidget* contentWidget;
    QVBoxLayout* contentLayout;  // the stack of rows inside contentWidget
    QString iconMode;

    IconLabel* generalSettingsTitle;
    IconLabel* clockSettingsTitle;
    IconLabel* dateTimeTitle;
    IconLabel* languageSettingsTitle;
    IconLabel* aboutTitle;

    SettingsButton* updateButton;
    SettingsButton* startupButton;
    SettingsButton* RegionButton;
    SettingsButton* PackInfoButton;
    SettingsButton* openTranslateButton;
    SettingsButton* WebPageButton;
    SettingsButton* IssueButton;
    SettingsButton* donationButton;     // the donation page
    SettingsButton* iconCreditsButton;  // the credit of the icons' makers
    SettingsButton* closeButton;

    SettingsComboBox* selectedLanguage;
    // CornerOffset, in the clock card after the corner's own row.
    SettingsSpinBox* cornerOffsetRow;
    // SystemClockPlacement, after the distance from the corner.
    SettingsComboBox* systemClockRow;

    // One check-box row: its text, its flag and how it writes it.
    // Whether a ticked box means the flag is on, or (for the flags named
    // "Disable...") that it is off.
    enum class Ticked { MeansOn, MeansOff };
    struct CheckRow {
        const char* text;
        Setting flag;
        Ticked ticked;
        Rebuild rebuild;  // what the write does besides storing the flag
    };
    // The check boxes of each card, in the order they stand: the table the
    // window is built from. The cards' other rows (buttons, the language
    // list, the corner distance) are made where they stand.
    enum class Card { General, Clock, DateTime };
    static const std::vector<CheckRow>& checkRowsOf(Card card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    IconLabel* addSectionTitle(const QString& text, const QString& icon);
    SettingsButton* addButtonRow(const QString& text, const QString& buttonText, bool square);
    SettingsCheckBox* addCheckRow(const CheckRow& row);
    void addLanguageRow();
    void addCornerOffsetRow();
    void addSystemClockRow();
    void fitContent();
    void fitHeading();
    void startForcedUpdateCheck();
    QString inChosenLanguage(const QString& text) const { return uses_.inChosenLanguage(text); }

    SettingsWindowUses uses_;
    QLabel* heading_ = nullptr;
    // Set while a forced check runs, so a second click cannot start another
    // one writing the same installer file.
    std::shared_ptr<std::atomic<bool>> updateCheckRunning_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace tarnwick
