// SPDX-License-Identifier: MIT
#include "platform/win32/Win32SystemClock.h"

#include "platform/win32/Win32ProcessSetup.h"

#include <algorithm>
#include <string>

namespace tarnwick::win32 {

namespace {

const wchar_t kAdvancedKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const wchar_t kSwitchValue[] = L"ShowSystrayDateTimeValueName";
const wchar_t kPolicyKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The first Windows 11 build, and the revision of it from which its
// secondary taskbars draw the clock too.
constexpr std::uint32_t kWindows11 = 22000;
constexpr std::uint32_t kClockOnSecondariesRevision = 526;

std::optional<std::uint32_t> readDword(HKEY root, const wchar_t* key, const wchar_t* value)
{
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegGetValueW(root, key, value, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(data);
}

// The taskbar's own measures at 100 %, in pixels: the space Windows leaves
// on each side of the clock's text, the bell beside it and the strip that
// shows the desktop, each taken a little wider than Windows draws them.
constexpr int kTextMargin = 12;
constexpr int kBellWidth = 36;
constexpr int kShowDesktopStrip = 12;

// The longest-looking texts of the user's formats: a two-digit hour, month
// and day (digits are all alike wide in the taskbar's font).
std::wstring sampleTime()
{
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = 22;
    time.wMinute = 58;
    wchar_t pattern[80] = {};
    wchar_t text[80] = {};
    const bool havePattern = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTTIME, pattern, 80) > 0;
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, havePattern ? 0 : TIME_NOSECONDS, &time,
                        havePattern ? pattern : nullptr, text, 80) == 0)
        return L"10:58 PM";
    return text;
}

std::wstring sampleDate()
{
    SYSTEMTIME today{};
    GetLocalTime(&today);
    SYSTEMTIME date{};
    date.wYear = today.wYear;
    date.wMonth = 12;
    date.wDay = 28;
    wchar_t text[80] = {};
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80, nullptr) == 0)
        return L"12/28/2000";
    return text;
}

// The width of the wider of the two texts and the height of one line, in
// the message font at `dpi`.
SIZE clockTextSize(unsigned dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), 96);
    }
    SIZE widest{};
    const HDC context = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (context && font) {
        const HGDIOBJ before = SelectObject(context, font);
        for (const std::wstring& text : {sampleTime(), sampleDate()}) {
            SIZE size{};
            if (GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size)) {
                widest.cx = std::max(widest.cx, size.cx);
                widest.cy = std::max(widest.cy, size.cy);
            }
        }
        SelectObject(context, before);
    }
    if (font)
        DeleteObject(font);
    if (context)
        DeleteDC(context);
    return widest;
}

}  // namespace

SystemClockSettings readSystemClockSettings()
{
    SystemClockSettings settings;
    settings.build = windowsBuild().value_or(0);
    settings.revision = readDword(HKEY_LOCAL_MACHINE, kVersionKey, L"UBR").value_or(0);
    settings.userSwitch = readDword(HKEY_CURRENT_USER, kAdvancedKey, kSwitchValue);
    settings.hiddenByPolicy = readDword(HKEY_CURRENT_USER, kPolicyKey, L"HideClock") == 1u ||
                              readDword(HKEY_LOCAL_MACHINE, kPolicyKey, L"HideClock") == 1u;
    return settings;
}

bool drawsClockOnEveryTaskbar(const SystemClockSettings& settings)
{
    return settings.build > kWindows11 ||
           (settings.build == kWindows11 && settings.revision >= kClockOnSecondariesRevision);
}

bool showsClockOnEveryTaskbar(const SystemClockSettings& settings)
{
    return !settings.hiddenByPolicy && settings.userSwitch.value_or(1) != 0;
}

Platform::SystemClockSwitch systemClockSwitch(const SystemClockSettings& settings)
{
    if (!drawsClockOnEveryTaskbar(settings))
        return {};
    return {true, settings.userSwitch};
}

void writeSystemClockSwitch(std::optional<std::uint32_t> value)
{
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, kAdvancedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        if (value) {
            const DWORD data = *value;
            status = RegSetValueExW(key, kSwitchValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
        } else {
            status = RegDeleteValueW(key, kSwitchValue);
            if (status == ERROR_FILE_NOT_FOUND)
                status = ERROR_SUCCESS;
        }
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS)
        throw PlatformError("Writing the taskbar clock switch failed: " + systemErrorText(static_cast<DWORD>(status)));
    // Explorer reads its taskbar settings again when told so; a hung
    // window is not waited for.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"TraySettings"),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

Rect estimatedSystemClockArea(const Rect& bar, const Platform::Taskbar& taskbar, unsigned dpi, bool clockShown)
{
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
    const SIZE text = clockShown ? clockTextSize(dpi) : SIZE{0, 0};
    const int fixed = scaled(2 * kTextMargin + kBellWidth + kShowDesktopStrip);
    if (taskbar.edge == Platform::TaskbarEdge::Bottom || taskbar.edge == Platform::TaskbarEdge::Top) {
        const int width = std::min<int>(text.cx + fixed, bar.right - bar.left);
        return {bar.right - width, bar.top, bar.right, bar.bottom};
    }
    // Along a side the time and the date stand above the bell.
    const int height = std::min<int>(2 * text.cy + fixed, bar.bottom - bar.top);
    return {bar.left, bar.bottom - height, bar.right, bar.bottom};
}

}  // namespace tarnwick::win32
