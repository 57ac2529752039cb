// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tarnwick::test {

// A Platform with scripted answers that records what the program asked of
// it. Safe to use from several threads.
class FakePlatform : public Platform {
public:
    struct FakeWindow {
        WindowHandle handle = 0;
        bool visible = true;
        Rect rect;
        std::string title;
        std::uint32_t pid = 0;
        bool vanished = false;  // rect queries fail as for a closed window
        bool cloaked = false;   // shown, but kept out of sight by the compositor
        bool desktop = false;   // the desktop's own window
        bool taskbar = false;   // one of the system's taskbars
    };

    // ---- scripting (call before the code under test runs, or under its feet)
    void setValues(const std::string& key, std::vector<RegistryValue> values);
    void setValue(const std::string& key, const std::string& name, RegistryData data);
    void removeKey(const std::string& key);
    void denyKey(const std::string& key);  // exists but cannot be opened
    void failEnumAt(const std::string& key, std::uint32_t index);
    void setWindows(std::vector<FakeWindow> windows);
    void setProcesses(std::vector<std::string> names);
    // The next `count` reads of the process list throw, as a refused
    // snapshot or an unreadable /proc would.
    void failProcessList(int count);
    void setProcessName(std::uint32_t pid, std::string name);
    // What shouldRaiseWindow answers (true unless scripted).
    void setShouldRaise(bool raise);
    void setCursor(Point p);
    void setShellFails(bool fails);
    // Locale names answer from Qt's data (as on Linux) unless scripted here;
    // a scripted nothing makes the locale unknown.
    void setLocaleTexts(const std::string& localeName, std::optional<LocaleTexts> texts);
    void setStartFails(bool fails);
    // How a program from startProgram ends: with this exit code at once, or
    // (nothing) only when its wait is interrupted. 0 unless scripted.
    void setProgramExit(std::optional<int> code);
    // Ends every started program that is still being waited for.
    void endPrograms(int exitCode);
    struct ProgramState;
    // Runs with the path just before a file is held (to change it under the
    // program's feet).
    void setBeforeHold(std::function<void(const std::string&)> hook);
    // The taskbars the desktop shows (none unless scripted).
    void setTaskbars(std::vector<Taskbar> taskbars);
    // The monitor the system counts as primary (nothing unless scripted).
    void setPrimaryMonitor(std::optional<Rect> monitor);

    // The system's clock switch: unsupported unless scripted; with
    // `writeFails` every write throws.
    void scriptSystemClockSwitch(SystemClockSwitch now, bool writeFails = false);

    // The Windows build windowsBuild() reports; nothing unless scripted.
    void setWindowsBuild(std::optional<std::uint32_t> build);
    // How a locale's calendar writes a day's era and year; a locale without
    // one answers nothing, as on a system without calendars of its own.
    using Calendar = std::function<std::optional<CalendarYearTexts>(int year, int month, int day)>;
    void setCalendar(const std::string& localeName, Calendar calendar);

    // ---- what happened
    std::vector<std::string> calls() const;
    int countCalls(const std::string& prefix) const;
    void clearCalls();

    // ---- Platform
    RegistryOpenResult openCurrentUserKey(const std::string& path) override;
    void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor) override;
    bool isWindowVisible(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    std::string windowTitle(WindowHandle window) override;
    std::uint32_t windowProcessId(WindowHandle window) override;
    // Records "watchWindowChanges"; the watch hears of announceWindowChange.
    std::unique_ptr<WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed) override;
    // What the system tells the watches when `window` changed (0: any
    // window), called on the GUI thread as the system's notice is.
    void announceWindowChange(WindowHandle window);
    // How many window watches are kept.
    int windowWatches() const;
    void visitProcessNames(const std::function<Visit(const std::string&)>& visitor) override;
    Point cursorPos() override;
    void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height) override;
    void keepOutOfTaskLists(std::uintptr_t nativeWindow) override;  // records
    bool isWindowCloaked(WindowHandle window) override;
    bool isDesktopWindow(WindowHandle window) override;
    bool isTaskbarWindow(WindowHandle window) override;
    std::string processName(std::uint32_t pid) override;
    bool shouldRaiseWindow(std::uintptr_t nativeWindow) override;
    void sendClockPanelKeys() override;
    // A display change is any message of the kind "test_display_change".
    bool isDisplayChange(std::string_view eventType, const void* message) override;
    void sendWorkAreaChange(std::uintptr_t nativeWindow) override;
    void shellOpen(const std::string& target) override;
    bool startDetached(const std::string& program, const std::string& argument) override;
    std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument) override;
    std::string changeStartupBehaviour() override;  // records; fails like shellOpen
    std::unique_ptr<HeldFile> holdFile(const std::string& path) override;
    std::optional<LocaleTexts> localeTexts(const std::string& localeName) override;
    std::string canonicalHostName(const std::string& host) override;
    void restrictLibrarySearch() override;  // records
    void releaseFreeMemory() override;      // records
    // A scale change request is any message of the kind "test_scale_change".
    bool isScaleChangeRequest(std::string_view eventType, const void* message) override;
    std::optional<std::uint32_t> windowsBuild() override;
    // Records "calendarYear LOCALE YYYY-M-D".
    std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month, int day) override;
    std::vector<Taskbar> taskbars() override;       // records "taskbars"
    std::optional<Rect> primaryMonitor() override;  // records "primaryMonitor"
    // A taskbar change is any message of the kind "test_taskbar_change".
    bool isTaskbarChange(std::string_view eventType, const void* message) override;

    SystemClockSwitch systemClockSwitch() override;
    // Records "setSystemClockSwitch N" or "setSystemClockSwitch none", and
    // keeps the value as the switch's.
    void setSystemClockSwitch(std::optional<std::uint32_t> value) override;

    // Records "watchSystemChanges" and keeps what it is given; `announce`
    // then plays the system's part, on the caller's thread.
    void watchSystemChanges(std::function<void(SystemChange)> changed) override;
    void announce(SystemChange change);

private:
    void record(std::string call);
    FakeWindow windowOf(WindowHandle handle) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<RegistryValue>> keys_;
    std::set<std::string> denied_;
    std::map<std::string, std::uint32_t> failEnumAt_;
    std::vector<FakeWindow> windows_;
    std::vector<std::string> processes_;
    int processListFailures_ = 0;
    std::map<std::uint32_t, std::string> namesById_;
    bool shouldRaise_ = true;
    Point cursor_;
    bool shellFails_ = false;
    std::map<std::string, std::optional<LocaleTexts>> localeTexts_;
    bool startFails_ = false;
    std::optional<int> programExit_ = 0;
    std::vector<std::shared_ptr<ProgramState>> programs_;
    std::function<void(const std::string&)> beforeHold_;
    std::vector<std::string> calls_;
    std::optional<std::uint32_t> windowsBuild_;
    std::map<std::string, Calendar> calendars_;
    std::vector<Taskbar> taskbars_;
    SystemClockSwitch systemClockSwitch_;
    bool systemClockSwitchFails_ = false;
    std::optional<Rect> primaryMonitor_;
    std::function<void(SystemChange)> systemChanged_;
    std::map<int, std::function<void(WindowHandle)>> windowWatches_;
    int nextWindowWatch_ = 0;
};

}  // namespace tarnwick::test
