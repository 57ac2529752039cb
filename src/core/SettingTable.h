// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>

#include <array>
#include <cstddef>

namespace tarnwick {

// Every setting of the program. The file names on disk are in the table
// below; code names a setting only through this enum, so a misspelt one
// does not compile.
enum class Setting {
    DisableAutoCheckForUpdates,
    DisableAutoInstallUpdates,
    EnableSilentUpdates,
    BypassDomainAuthCheck,
    DisableSystemTray,
    EnableWin32API,
    EnableHideOnFullScreen,
    EnableHideOnRDP,
    DisableHideWithTaskbar,
    ForceOnBottom,
    EnableHyphenFix,
    ForceDarkTheme,
    ClockOnTheLeft,
    ForceClockOnFirstMonitor,
    EnableSeconds,
    DisableDate,
    DisableTime,
    EnableWeekDay,
    WelcomeNoticeShown,
    CornerOffset,
    SystemClockPlacement,
    SystemClockSwitchBefore,
    PreferredLanguage,  // stays last: the table's length is checked against it
};

// A flag is on while an entry of its name exists (the program writes empty
// files), so every flag is off by default; a value is a whole file's text.
enum class SettingKind { Flag, Value };

// What the running program must do when a setting changes, by its own
// write or by hand. Settings whose change needs nothing are read where they
// are used, every time (the update check's flags), or only at start (the
// language).
enum class ChangeNeeds {
    Nothing,
    NewTimeText,     // the time format (which holds every flag of the text) and the text are made anew
    NewTheme,        // the clocks apply the theme again
    RebuiltClocks,   // the clocks read it while they are built, so they are built anew
    TrayVisibility,  // the tray icon is shown or hidden
};

// Where the settings window shows a flag's check box; a setting of no card
// has no check box there (a value's row is made where it stands).
enum class SettingsCard { None, General, Clock, DateTime };

// Whether a ticked box means the flag is on, or (for the flags named
// "Disable...") that it is off.
enum class Ticked { MeansOn, MeansOff };

struct SettingRow {
    Setting setting;
    const char* fileName;
    SettingKind kind;
    const char* defaultValue;  // values only; a flag is off by default
    ChangeNeeds needs;
    SettingsCard card = SettingsCard::None;
    const char* rowText = nullptr;  // the check box's English text, looked up in the chosen language
    Ticked ticked = Ticked::MeansOn;
};

namespace settingrows {
constexpr SettingRow flag(Setting setting, const char* fileName, ChangeNeeds needs)
{
    return {setting, fileName, SettingKind::Flag, nullptr, needs};
}
// A flag with its check box in the settings window.
constexpr SettingRow shown(Setting setting, const char* fileName, ChangeNeeds needs, SettingsCard card,
                           const char* rowText, Ticked ticked = Ticked::MeansOn)
{
    return {setting, fileName, SettingKind::Flag, nullptr, needs, card, rowText, ticked};
}
constexpr SettingRow value(Setting setting, const char* fileName, const char* defaultValue, ChangeNeeds needs)
{
    return {setting, fileName, SettingKind::Value, defaultValue, needs};
}
}  // namespace settingrows

// The file names are the settings folder's format, which every installed
// version reads: never rename one. The check boxes of a card stand in the
// order of this table.
inline constexpr std::array settingTable = {
    settingrows::shown(Setting::DisableAutoCheckForUpdates, "DisableAutoCheckForUpdates", ChangeNeeds::Nothing,
                       SettingsCard::General, QT_TRANSLATE_NOOP("Tarnwick", "Automatically check for updates"),
                       Ticked::MeansOff),
    settingrows::shown(Setting::DisableAutoInstallUpdates, "DisableAutoInstallUpdates", ChangeNeeds::Nothing,
                       SettingsCard::General, QT_TRANSLATE_NOOP("Tarnwick", "Automatically install available updates"),
                       Ticked::MeansOff),
    settingrows::shown(Setting::EnableSilentUpdates, "EnableSilentUpdates", ChangeNeeds::Nothing, SettingsCard::General,
                       QT_TRANSLATE_NOOP("Tarnwick", "Enable really silent updates")),
    settingrows::shown(
        Setting::BypassDomainAuthCheck, "BypassDomainAuthCheck", ChangeNeeds::Nothing, SettingsCard::General,
        QT_TRANSLATE_NOOP("Tarnwick", "Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)")),
    settingrows::shown(Setting::DisableSystemTray, "DisableSystemTray", ChangeNeeds::TrayVisibility,
                       SettingsCard::General, QT_TRANSLATE_NOOP("Tarnwick", "Show Tarnwick on system tray"),
                       Ticked::MeansOff),
    settingrows::shown(Setting::EnableWin32API, "EnableWin32API", ChangeNeeds::RebuiltClocks, SettingsCard::General,
                       QT_TRANSLATE_NOOP("Tarnwick", "Alternative clock alignment (may not work)")),
    settingrows::shown(Setting::EnableHideOnFullScreen, "EnableHideOnFullScreen", ChangeNeeds::RebuiltClocks,
                       SettingsCard::Clock, QT_TRANSLATE_NOOP("Tarnwick", "Hide the clock in fullscreen mode")),
    settingrows::shown(Setting::EnableHideOnRDP, "EnableHideOnRDP", ChangeNeeds::RebuiltClocks, SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Hide the clock when RDP client is active")),
    // Ticked when on, though named "Disable...": the row says what the
    // clock does, not what the program stops doing.
    settingrows::shown(Setting::DisableHideWithTaskbar, "DisableHideWithTaskbar", ChangeNeeds::RebuiltClocks,
                       SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show the clock when the taskbar is set to hide automatically")),
    settingrows::shown(Setting::ForceOnBottom, "ForceOnBottom", ChangeNeeds::RebuiltClocks, SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Force the clock to be at the bottom of the screen")),
    settingrows::shown(Setting::EnableHyphenFix, "EnableHyphenFix", ChangeNeeds::NewTimeText, SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Fix the hyphen/dash showing over the month")),
    settingrows::shown(Setting::ForceDarkTheme, "ForceDarkTheme", ChangeNeeds::NewTheme, SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Force the clock to have white text")),
    settingrows::shown(Setting::ClockOnTheLeft, "ClockOnTheLeft", ChangeNeeds::RebuiltClocks, SettingsCard::Clock,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show the clock at the left of the screen")),
    settingrows::shown(
        Setting::ForceClockOnFirstMonitor, "ForceClockOnFirstMonitor", ChangeNeeds::RebuiltClocks, SettingsCard::Clock,
        QT_TRANSLATE_NOOP("Tarnwick", "Show the clock on the primary screen (Useful if clock is set on the left)")),
    settingrows::shown(Setting::EnableSeconds, "EnableSeconds", ChangeNeeds::NewTimeText, SettingsCard::DateTime,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show seconds on the clock")),
    settingrows::shown(Setting::DisableDate, "DisableDate", ChangeNeeds::RebuiltClocks, SettingsCard::DateTime,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show date on the clock"), Ticked::MeansOff),
    settingrows::shown(Setting::DisableTime, "DisableTime", ChangeNeeds::RebuiltClocks, SettingsCard::DateTime,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show time on the clock"), Ticked::MeansOff),
    settingrows::shown(Setting::EnableWeekDay, "EnableWeekDay", ChangeNeeds::RebuiltClocks, SettingsCard::DateTime,
                       QT_TRANSLATE_NOOP("Tarnwick", "Show weekday on the clock")),
    // On once the welcome notice of this version has been shown.
    settingrows::flag(Setting::WelcomeNoticeShown, "Updated2.4Already", ChangeNeeds::Nothing),
    // How far the clocks stand from their taskbar corner along the bar, in
    // pixels at 100 % scaling: room for a panel's own clock or the primary
    // taskbar's notification area (see CornerOffset.h).
    settingrows::value(Setting::CornerOffset, "CornerOffset", "0", ChangeNeeds::RebuiltClocks),
    // What to do where the system shows a clock of its own on a taskbar:
    // "beside", "instead" or "none" (see SystemClockPlacement.h).
    settingrows::value(Setting::SystemClockPlacement, "SystemClockPlacement", "beside", ChangeNeeds::RebuiltClocks),
    // The user's own value of the system's clock switch from before
    // "instead" turned the system's clock off: a number, or "none" when no
    // value was stored. Kept on disk so that a copy that ended without
    // putting it back (and the uninstaller) can still do so; gone once it
    // has been put back.
    settingrows::value(Setting::SystemClockSwitchBefore, "SystemClockSwitchBefore", "", ChangeNeeds::Nothing),
    // "default" (the system's language) or a language code; read at start.
    settingrows::value(Setting::PreferredLanguage, "PreferredLanguage", "default", ChangeNeeds::Nothing),
};

constexpr const SettingRow& rowOf(Setting setting)
{
    return settingTable[static_cast<std::size_t>(setting)];
}

// Each row sits at its setting's place, so rowOf() is a plain index.
constexpr bool everyRowInItsPlace()
{
    for (std::size_t i = 0; i < settingTable.size(); ++i)
        if (static_cast<std::size_t>(settingTable[i].setting) != i)
            return false;
    return true;
}
static_assert(everyRowInItsPlace(), "settingTable must list the settings in the order of the enum");
static_assert(static_cast<std::size_t>(Setting::PreferredLanguage) + 1 == settingTable.size(),
              "every setting needs its row in settingTable");

// A check box is a flag's, and has its text.
constexpr bool everyShownRowAFlagWithText()
{
    for (const SettingRow& row : settingTable)
        if (row.card != SettingsCard::None && (row.kind != SettingKind::Flag || !row.rowText))
            return false;
    return true;
}
static_assert(everyShownRowAFlagWithText(), "a row shown in the settings window must be a flag with its text");

inline QString fileNameOf(Setting setting)
{
    return QString::fromLatin1(rowOf(setting).fileName);
}

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::Setting)
