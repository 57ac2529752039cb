// SPDX-License-Identifier: MIT
// The clock Windows draws on its taskbars: the settings that decide
// whether it shows one (HKEY_CURRENT_USER overridden by a scratch key, the
// machine's values put back exactly as they were), the user's switch written
// and announced, and the estimate of its width.
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32ProcessSetup.h"
#include "platform/win32/Win32SystemClock.h"
#include "platform/win32/Win32Taskbars.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

using namespace tarnwick;
using Edge = Platform::TaskbarEdge;

namespace {

const wchar_t kAdvanced[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const wchar_t kPolicy[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const wchar_t kVersion[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t kSwitch[] = L"ShowSystrayDateTimeValueName";

void writeDword(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value)
{
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(root, key, name, REG_DWORD, &value, sizeof value));
}

std::optional<DWORD> readDword(HKEY root, const wchar_t* key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// A value of the machine's registry, put back as it was when dropped
// (removed again when there was none).
class SavedMachineValue {
public:
    SavedMachineValue(const wchar_t* key, const wchar_t* name) : key_(key), name_(name)
    {
        DWORD size = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type_, nullptr, &size) !=
            ERROR_SUCCESS)
            return;
        data_.resize(size);
        existed_ = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type_, data_.data(),
                                &size) == ERROR_SUCCESS;
        data_.resize(size);
    }
    ~SavedMachineValue()
    {
        if (existed_)
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, key_.c_str(), name_.c_str(), type_, data_.data(),
                            static_cast<DWORD>(data_.size()));
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key_.c_str(), name_.c_str());
    }
    SavedMachineValue(const SavedMachineValue&) = delete;
    SavedMachineValue& operator=(const SavedMachineValue&) = delete;

private:
    std::wstring key_, name_;
    bool existed_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

class SystemClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratchPath_ = L"Software\\Tarnwick Win32 Tests\\clock" + std::to_wstring(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, scratchPath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &scratch_, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, scratch_));
    }
    void TearDown() override
    {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(scratch_);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
    }

    std::wstring scratchPath_;
    HKEY scratch_ = nullptr;
};

// Records the TraySettings broadcasts it is sent, with the switch as the
// registry held it at that moment.
class BroadcastListener {
public:
    BroadcastListener()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TarnwickTestBroadcastListener";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~BroadcastListener() { DestroyWindow(window_); }
    BroadcastListener(const BroadcastListener&) = delete;
    BroadcastListener& operator=(const BroadcastListener&) = delete;

    HWND window() const { return window_; }
    // The switch as stored when each TraySettings broadcast came (-1: none).
    std::vector<long> seen;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<BroadcastListener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto* area = reinterpret_cast<const wchar_t*>(lParam);
        if (self && message == WM_SETTINGCHANGE && area && std::wstring(area) == L"TraySettings") {
            const std::optional<DWORD> stored = readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch);
            self->seen.push_back(stored ? static_cast<long>(*stored) : -1);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

}  // namespace

TEST(SystemClock, whichWindowsDrawsItOnEveryTaskbarAndWhetherItShowsIt)
{
    struct Case {
        win32::SystemClockSettings settings;
        bool everyTaskbar;
        bool shown;
    };
    const std::vector<Case> cases{
        {{19045, 3803, std::nullopt, false}, false, true},  // Windows 10 22H2
        {{19045, 3803, 0u, false}, false, false},           // (the switch means nothing there)
        {{21999, 0, std::nullopt, false}, false, true},
        {{22000, 525, std::nullopt, false}, false, true},  // the first Windows 11, before its clocks on every bar
        {{22000, 526, std::nullopt, false}, true, true},
        {{22621, 0, std::nullopt, false}, true, true},
        {{22631, 4460, 1u, false}, true, true},
        {{22631, 4460, 0u, false}, true, false},
        {{22631, 4460, 2u, false}, true, true},  // only 0 hides it
        {{22631, 4460, std::nullopt, true}, true, false},
        {{26100, 1, 1u, true}, true, false},  // the policy wins over the user's switch
        {{0, 0, std::nullopt, false}, false, true},
    };
    for (const Case& c : cases) {
        const auto& s = c.settings;
        const std::string label = std::to_string(s.build) + "." + std::to_string(s.revision) + " switch " +
                                  (s.userSwitch ? std::to_string(*s.userSwitch) : "none") +
                                  (s.hiddenByPolicy ? " policy" : "");
        EXPECT_EQ(win32::drawsClockOnEveryTaskbar(s), c.everyTaskbar) << label;
        if (c.everyTaskbar)
            EXPECT_EQ(win32::showsClockOnEveryTaskbar(s), c.shown) << label;
        // The switch exists exactly where the clock is drawn on every bar.
        const Platform::SystemClockSwitch reported = win32::systemClockSwitch(s);
        EXPECT_EQ(reported.supported, c.everyTaskbar) << label;
        EXPECT_EQ(reported.stored, c.everyTaskbar ? s.userSwitch : std::nullopt) << label;
    }
}

TEST_F(SystemClockTest, theSettingsAreReadFromTheUsersAndTheMachinesRegistry)
{
    const SavedMachineValue revision(kVersion, L"UBR");
    const SavedMachineValue machinePolicy(kPolicy, L"HideClock");
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kPolicy, L"HideClock");
    writeDword(HKEY_LOCAL_MACHINE, kVersion, L"UBR", 526);

    win32::SystemClockSettings read = win32::readSystemClockSettings();
    EXPECT_EQ(read.build, win32::windowsBuild().value_or(0));
    EXPECT_EQ(read.revision, 526u);
    EXPECT_EQ(read.userSwitch, std::nullopt);
    EXPECT_FALSE(read.hiddenByPolicy);

    writeDword(HKEY_CURRENT_USER, kAdvanced, kSwitch, 0);
    EXPECT_EQ(win32::readSystemClockSettings().userSwitch, 0u);
    writeDword(HKEY_CURRENT_USER, kAdvanced, kSwitch, 1);
    EXPECT_EQ(win32::readSystemClockSettings().userSwitch, 1u);

    struct PolicyCase {
        std::optional<DWORD> user, machine;
        bool hidden;
    };
    const std::vector<PolicyCase> policies{
        {1, std::nullopt, true}, {std::nullopt, 1, true}, {0, std::nullopt, false}, {0, 0, false}, {0, 1, true}};
    for (const PolicyCase& p : policies) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPolicy, L"HideClock");
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kPolicy, L"HideClock");
        if (p.user)
            writeDword(HKEY_CURRENT_USER, kPolicy, L"HideClock", *p.user);
        if (p.machine)
            writeDword(HKEY_LOCAL_MACHINE, kPolicy, L"HideClock", *p.machine);
        EXPECT_EQ(win32::readSystemClockSettings().hiddenByPolicy, p.hidden)
            << "user " << p.user.value_or(99) << " machine " << p.machine.value_or(99);
    }
}

TEST_F(SystemClockTest, theSwitchIsWrittenOrRemovedAndThenAnnounced)
{
    BroadcastListener listener;
    ASSERT_NE(listener.window(), nullptr);
    win32::writeSystemClockSwitch(0u);
    EXPECT_EQ(readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch), 0u);
    win32::writeSystemClockSwitch(1u);
    EXPECT_EQ(readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch), 1u);
    win32::writeSystemClockSwitch(std::nullopt);
    EXPECT_EQ(readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch), std::nullopt);
    // Removing a value that is not there is no failure either.
    win32::writeSystemClockSwitch(std::nullopt);
    // Each change was in the registry before the taskbars heard of it.
    EXPECT_EQ(listener.seen, (std::vector<long>{0, 1, -1, -1}));
}

// The platform writes only where Windows has the switch: elsewhere a value
// would lie in wait for an upgrade.
TEST_F(SystemClockTest, thePlatformWritesTheSwitchOnlyWhereWindowsHasIt)
{
    win32::Win32Platform platform;
    const bool windows11 = win32::drawsClockOnEveryTaskbar(win32::readSystemClockSettings());
    EXPECT_EQ(platform.systemClockSwitch().supported, windows11);
    BroadcastListener listener;
    platform.setSystemClockSwitch(0u);
    if (windows11) {
        EXPECT_EQ(readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch), 0u);
        EXPECT_EQ(platform.systemClockSwitch().stored, 0u);
        EXPECT_EQ(listener.seen, std::vector<long>{0});
    } else {
        EXPECT_EQ(readDword(HKEY_CURRENT_USER, kAdvanced, kSwitch), std::nullopt);
        EXPECT_TRUE(listener.seen.empty());
    }
}

TEST(SystemClock, theEstimateSitsAtTheFarEndAndHoldsTheTimeAndTheDate)
{
    const Rect monitor{0, 0, 1920, 1080};
    const Rect bottom{0, 1032, 1920, 1080};
    const Platform::Taskbar bottomBar = win32::taskbarAlong(bottom, monitor, false);
    const Rect clock = win32::estimatedSystemClockArea(bottom, bottomBar, 96, true);
    EXPECT_EQ(clock.right, bottom.right);
    EXPECT_EQ(clock.top, bottom.top);
    EXPECT_EQ(clock.bottom, bottom.bottom);

    // The date of the user's short format in the message font, measured
    // here, fits with room for the bell and the strip.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, 96));
    SYSTEMTIME day{};
    GetLocalTime(&day);
    day.wMonth = 12;
    day.wDay = 28;
    wchar_t date[80] = {};
    ASSERT_GT(GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, date, 80, nullptr), 0);
    const HDC context = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    SelectObject(context, font);
    SIZE dateSize{};
    GetTextExtentPoint32W(context, date, static_cast<int>(wcslen(date)), &dateSize);
    DeleteDC(context);
    DeleteObject(font);
    ASSERT_GT(dateSize.cx, 20);
    EXPECT_GE(clock.right - clock.left, dateSize.cx + 60);

    // Without the clock only the bell and the strip stay; more pixels to a
    // point take more room; a side bar's clock stands at its lower end.
    const Rect bellOnly = win32::estimatedSystemClockArea(bottom, bottomBar, 96, false);
    EXPECT_LE(bellOnly.right - bellOnly.left, clock.right - clock.left - dateSize.cx);
    EXPECT_GE(bellOnly.right - bellOnly.left, 40);
    const Rect larger = win32::estimatedSystemClockArea({0, 1008, 1920, 1080}, bottomBar, 144, true);
    const int width = clock.right - clock.left;
    EXPECT_NEAR(larger.right - larger.left, width * 3 / 2, width / 10);
    const Rect side{1858, 0, 1920, 1080};
    const Rect sideClock = win32::estimatedSystemClockArea(side, win32::taskbarAlong(side, monitor, false), 96, true);
    EXPECT_TRUE((sideClock == Rect{1858, sideClock.top, 1920, 1080})) << sideClock.top;
    EXPECT_LT(sideClock.top, 1080 - 2 * dateSize.cy);
    EXPECT_GT(sideClock.top, 540);
    // Never wider than the bar itself.
    const Rect tiny{1800, 1032, 1860, 1080};
    EXPECT_TRUE((win32::estimatedSystemClockArea(tiny, bottomBar, 96, true) == tiny));
}
