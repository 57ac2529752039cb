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
    NewTimeText,     // the time format and text are made anew
    NewTheme,        // the clocks apply the theme again
    RebuiltClocks,   // the clocks read it while they are built
    TrayVisibility,  // the tray icon is shown or hidden
};

struct SettingRow {
    Setting setting;
    const char* fileName;
    SettingKind kind;
    const char* defaultValue;  // values only; a flag is off by default
    ChangeNeeds needs;
};

namespace settingrows {
constexpr SettingRow flag(Setting setting, const char* fileName, ChangeNeeds needs)
{
    return {setting, fileName, SettingKind::Flag, nullptr, needs};
}
constexpr SettingRow value(Setting setting, const char* fileName, const char* defaultValue, ChangeNeeds needs)
{
    return {setting, fileName, SettingKind::Value, defaultValue, needs};
}
}  // namespace settingrows

// The file names are the settings folder's format, which every installed
// version reads: never rename one.
inline constexpr std::array settingTable = {
    settingrows::flag(Setting::DisableAutoCheckForUpdates, "DisableAutoCheckForUpdates", ChangeNeeds::Nothing),
    settingrows::flag(Setting::DisableAutoInstallUpdates, "DisableAutoInstallUpdates", ChangeNeeds::Nothing),
    settingrows::flag(Setting::EnableSilentUpdates, "EnableSilentUpdates", ChangeNeeds::Nothing),
    settingrows::flag(Setting::BypassDomainAuthCheck, "BypassDomainAuthCheck", ChangeNeeds::Nothing),
    settingrows::flag(Setting::DisableSystemTray, "DisableSystemTray", ChangeNeeds::TrayVisibility),
    settingrows::flag(Setting::EnableWin32API, "EnableWin32API", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::EnableHideOnFullScreen, "EnableHideOnFullScreen", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::EnableHideOnRDP, "EnableHideOnRDP", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::DisableHideWithTaskbar, "DisableHideWithTaskbar", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::ForceOnBottom, "ForceOnBottom", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::EnableHyphenFix, "EnableHyphenFix", ChangeNeeds::NewTimeText),
    settingrows::flag(Setting::ForceDarkTheme, "ForceDarkTheme", ChangeNeeds::NewTheme),
    settingrows::flag(Setting::ClockOnTheLeft, "ClockOnTheLeft", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::ForceClockOnFirstMonitor, "ForceClockOnFirstMonitor", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::EnableSeconds, "EnableSeconds", ChangeNeeds::NewTimeText),
    settingrows::flag(Setting::DisableDate, "DisableDate", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::DisableTime, "DisableTime", ChangeNeeds::RebuiltClocks),
    settingrows::flag(Setting::EnableWeekDay, "EnableWeekDay", ChangeNeeds::RebuiltClocks),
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

inline QString fileNameOf(Setting setting)
{
    return QString::fromLatin1(rowOf(setting).fileName);
}

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::Setting)
