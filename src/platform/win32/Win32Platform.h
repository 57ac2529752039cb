// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

namespace tarnwick::win32 {

// Declares the Windows implementation of the Platform interface, which callers get as a plain
// Platform from makePlatform. The change watch is only named here, so including this header does
// not pull in its definition; a unique_ptr member can be declared with that much. The methods hold
// no data of their own between calls, apart from the watch that watchSystemChanges stores.
class SystemChangeWatch;

// The real thing: each operation is a thin call into the Win32 module of
// its area (registry, windows, processes, input, shell, network).
class Win32Platform final : public Platform {
public:
    RegistryOpenResult openCurrentUserKey(const std::string& path) override;

    void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor) override;
    bool isWindowVisible(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    std::string windowTitle(WindowHandle window) override;
    std::uint32_t windowProcessId(WindowHandle window) override;
    std::optional<Rect> visibleRectAmong(WindowHandle window, const std::vector<Rect>& wanted) override;
    // The watch belongs to the caller, unlike that of watchSystemChanges, which this object keeps.
    std::unique_ptr<WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed) override;

    void visitProcessNames(const std::function<Visit(const std::string&)>& visitor) override;

    Point cursorPos() override;
    void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height) override;
    // Nothing to do: see Win32Platform.cpp.
    void keepOutOfTaskLists(std::uintptr_t nativeWindow) override;
    bool isWindowCloaked(WindowHandle window) override;
    bool isDesktopWindow(WindowHandle window) override;
    bool isTaskbarWindow(WindowHandle window) override;
    std::string processName(std::uint32_t pid) override;
    bool shouldRaiseWindow(std::uintptr_t nativeWindow) override;
    void sendClockPanelKeys() override;
    bool isDisplayChange(std::string_view eventType, const void* message) override;
    void sendWorkAreaChange(std::uintptr_t nativeWindow) override;

    void shellOpen(const std::string& target) override;
    bool startDetached(const std::string& program, const std::string& argument) override;
    // Null when the program could not be started. An object without a process handle is possible
    // after an elevated start; its waitForExit returns nothing at once. Interrupting ends the
    // wait, not the program.
    std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument) override;
    // Opens Windows' own list of startup apps.
    std::string changeStartupBehaviour() override;
    std::unique_ptr<HeldFile> holdFile(const std::string& path) override;
    std::optional<LocaleTexts> localeTexts(const std::string& localeName) override;
    // An empty name means the lookup worked but gave none; a failed lookup throws.
    std::string canonicalHostName(const std::string& host) override;

    void restrictLibrarySearch() override;
    void releaseFreeMemory() override;
    bool isScaleChangeRequest(std::string_view eventType, const void* message) override;
    std::optional<std::uint32_t> windowsBuild() override;
    std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month, int day) override;
    // Explorer's taskbar windows; nothing without Explorer.
    std::vector<Taskbar> taskbars() override;
    bool isTaskbarChange(std::string_view eventType, const void* message) override;
    // Windows 11's "ShowSystrayDateTimeValueName"; Explorer is told of a
    // change with the "TraySettings" broadcast.
    SystemClockSwitch systemClockSwitch() override;
    void setSystemClockSwitch(std::optional<std::uint32_t> value) override;
    // The monitor flagged MONITORINFOF_PRIMARY.
    std::optional<Rect> primaryMonitor() override;

    // A hidden window for the broadcasts, and the registry keys read (see
    // SystemChangeWatch).
    void watchSystemChanges(std::function<void(SystemChange)> changed) override;
    Win32Platform();
    ~Win32Platform() override;

private:
    // Null until watchSystemChanges is first called; a later call replaces the watch, and the
    // destructor ends it.
    std::unique_ptr<SystemChangeWatch> systemChanges_;
};

}  // namespace tarnwick::win32
