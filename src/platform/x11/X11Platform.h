// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/x11/RegistrySource.h"

#include <memory>

namespace tarnwick::x11 {

class XcbWindowWatch;
class SystemChangeWatch;
class TaskListExclusion;

// The Linux desktop standing in for Windows: a .reg export (or the desktop
// locale) in place of the registry, xcb for windows, the cursor and key
// presses, /proc for processes, xdg-open and plain process starts for the
// shell.
class X11Platform final : public Platform {
public:
    X11Platform();
    ~X11Platform() override;

    RegistryOpenResult openCurrentUserKey(const std::string& path) override;

    void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor) override;
    bool isWindowVisible(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    std::string windowTitle(WindowHandle window) override;
    std::uint32_t windowProcessId(WindowHandle window) override;
    // The window watch's structure events, read in the GUI thread when its
    // connection turns readable: the window is the one an event is about
    // (a client window, or the frame the window manager put around it).
    std::unique_ptr<WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed) override;

    void visitProcessNames(const std::function<Visit(const std::string&)>& visitor) override;

    Point cursorPos() override;
    void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height) override;
    // _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER (see
    // TaskListExclusion).
    void keepOutOfTaskLists(std::uintptr_t nativeWindow) override;
    // Windows on another desktop are unmapped here, not cloaked: never.
    bool isWindowCloaked(WindowHandle window) override;
    bool isDesktopWindow(WindowHandle window) override;
    std::string processName(std::uint32_t pid) override;
    bool shouldRaiseWindow(std::uintptr_t nativeWindow) override;
    // Super+N.
    void sendClockPanelKeys() override;
    // Qt follows RandR, the work area and the screens' DPI by itself: the
    // display, taskbar and scale notices are left unsupported.

    void shellOpen(const std::string& target) override;
    bool startDetached(const std::string& program, const std::string& argument) override;
    std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument) override;
    // Switches the user's XDG autostart entry on or off (see Autostart).
    std::string changeStartupBehaviour() override;
    std::unique_ptr<HeldFile> holdFile(const std::string& path) override;
    std::optional<LocaleTexts> localeTexts(const std::string& localeName) override;
    std::string canonicalHostName(const std::string& host) override;
    // The desktop's panels (see XcbPanels), on Qt's screens.
    std::vector<Taskbar> taskbars() override;
    // RandR's primary output (see XcbMonitors).
    std::optional<Rect> primaryMonitor() override;

    // Linux looks for libraries in the working folder only when told to.
    void restrictLibrarySearch() override;
    void releaseFreeMemory() override;
    std::optional<std::uint32_t> windowsBuild() override;
    // The desktop's calendar is the Gregorian one (QLocale knows no other).
    std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month, int day) override;

    // The wall clock set, the time zone, the desktop's appearance, the .reg
    // file, logind's resume (see SystemChangeWatch).
    void watchSystemChanges(std::function<void(SystemChange)> changed) override;

private:
    RegistrySource registry_;
    // Shared by the scans of every thread.
    std::unique_ptr<XcbWindowWatch> windows_;
    std::unique_ptr<SystemChangeWatch> systemChanges_;
    // Made by the first keepOutOfTaskLists, in the GUI thread.
    std::unique_ptr<TaskListExclusion> taskLists_;
    // Made by the first watchWindowChanges, in the GUI thread.
    struct WindowWatchers;
    std::unique_ptr<WindowWatchers> notices_;
};

}  // namespace tarnwick::x11
