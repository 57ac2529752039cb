// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32DisplayChanges.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Locale.h"
#include "platform/win32/Win32Network.h"
#include "platform/win32/Win32ProcessSetup.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32RegistryKey.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SystemChanges.h"
#include "platform/win32/Win32SystemClock.h"
#include "platform/win32/Win32Taskbars.h"
#include "platform/win32/Win32Windows.h"

#include <malloc.h>

namespace tarnwick {

// Builds the Windows implementation of Platform and forwards its operations to the free functions
// of the win32 modules. Callers get the object from makePlatform as a plain Platform and own it.
// Arguments and results pass through almost unchanged, and nothing here catches, so a
// PlatformError thrown by a module reaches the caller. The only state the object keeps is the
// watch set by watchSystemChanges, which lives until it is replaced or the object is destroyed.
std::unique_ptr<Platform> makePlatform()
{
    return std::make_unique<win32::Win32Platform>();
}

namespace win32 {

RegistryOpenResult Win32Platform::openCurrentUserKey(const std::string& path)
{
    // A key that does not exist comes back as a null key with the failure text, so check the key
    // before using it; other failures throw PlatformError.
    return Win32RegistryKey::openCurrentUser(path);
}

void Win32Platform::visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor)
{
    // The win32:: prefix matters here and in the forwarders below: inside the class the bare name
    // finds the member first, which would call itself without end.
    win32::visitTopLevelWindows(visitor);
}

bool Win32Platform::isWindowVisible(WindowHandle window)
{
    return win32::isWindowVisible(window);
}

Rect Win32Platform::windowRect(WindowHandle window)
{
    return win32::windowRect(window);
}

std::string Win32Platform::windowTitle(WindowHandle window)
{
    return win32::windowTitle(window);
}

std::uint32_t Win32Platform::windowProcessId(WindowHandle window)
{
    return win32::windowProcessId(window);
}

std::optional<Rect> Win32Platform::visibleRectAmong(WindowHandle window, const std::vector<Rect>& wanted)
{
    return win32::visibleRectAmong(window, wanted);
}

std::unique_ptr<Platform::WindowChangeWatch>
Win32Platform::watchWindowChanges(std::function<void(WindowHandle)> changed)
{
    return win32::watchWindowChanges(std::move(changed));
}

void Win32Platform::visitProcessNames(const std::function<Visit(const std::string&)>& visitor)
{
    // The names come from a snapshot, so a process in it may have ended by the time the visitor
    // sees it. Visit::Stop ends the walk early; failing to take the snapshot throws.
    win32::visitProcessNames(visitor);
}

Point Win32Platform::cursorPos()
{
    return win32::cursorPos();
}

void Win32Platform::setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height)
{
    win32::setWindowPos(nativeWindow, x, y, width, height);
}

bool Win32Platform::isWindowCloaked(WindowHandle window)
{
    return win32::isWindowCloaked(window);
}

bool Win32Platform::isTaskbarWindow(WindowHandle window)
{
    return win32::isTaskbarWindow(window);
}

bool Win32Platform::isDesktopWindow(WindowHandle window)
{
    return win32::isDesktopWindow(window);
}

std::string Win32Platform::processName(std::uint32_t pid)
{
    // Empty when the process cannot be opened or has already ended; otherwise the file name
    // without its folder.
    return win32::processName(pid);
}

void Win32Platform::keepOutOfTaskLists(std::uintptr_t)
{
    // The clocks are Qt tool windows, which Qt makes with WS_EX_TOOLWINDOW:
    // the taskbar and Alt+Tab leave such windows out by themselves.
}

bool Win32Platform::shouldRaiseWindow(std::uintptr_t nativeWindow)
{
    // The taskbar comes above the clocks whenever it is clicked. Whatever
    // else lies over a clock (a menu, a tool tip, a picture-in-picture
    // video, a game) the user put there, and the clock stays below it.
    return win32::isTaskbarAbove(nativeWindow);
}

void Win32Platform::sendClockPanelKeys()
{
    win32::sendClockPanelKeys();
}

bool Win32Platform::isDisplayChange(std::string_view eventType, const void* message)
{
    return win32::isDisplayChange(eventType, message);
}

void Win32Platform::sendWorkAreaChange(std::uintptr_t nativeWindow)
{
    win32::sendWorkAreaChange(nativeWindow);
}

void Win32Platform::shellOpen(const std::string& target)
{
    win32::shellOpen(target);
}

bool Win32Platform::startDetached(const std::string& program, const std::string& argument)
{
    // The handle to the new process is closed at once, which does not end the process. True means
    // only that it was started, not that it succeeded.
    return win32::startDetached(program, argument);
}

std::unique_ptr<StartedProgram> Win32Platform::startProgram(const std::string& program, const std::string& argument)
{
    // Null means that nothing was started. A non-null result may still have no process behind it,
    // when the shell handled the start, and its waitForExit then returns nothing at once.
    return win32::startProgram(program, argument);
}

std::string Win32Platform::changeStartupBehaviour()
{
    win32::shellOpen("ms-settings:startupapps");
    return {};
}

std::unique_ptr<HeldFile> Win32Platform::holdFile(const std::string& path)
{
    return win32::holdFile(path);
}

std::optional<LocaleTexts> Win32Platform::localeTexts(const std::string& localeName)
{
    return win32::localeTexts(localeName);
}

std::string Win32Platform::canonicalHostName(const std::string& host)
{
    // Blocks for as long as the lookup takes. A failed lookup throws, while an empty result means
    // the resolver gave no canonical name.
    return win32::canonicalHostName(host);
}

void Win32Platform::restrictLibrarySearch()
{
    // Applies to the whole process and only to libraries loaded afterwards, so it has to run
    // before them.
    win32::restrictLibrarySearch();
}

void Win32Platform::releaseFreeMemory()
{
    // Hands unused C runtime heap memory back to the system; the result is ignored because a
    // failure leaves the program's allocations as they were.
    _heapmin();
}

bool Win32Platform::isScaleChangeRequest(std::string_view eventType, const void* message)
{
    return win32::isScaleChangeRequest(eventType, message);
}

std::optional<std::uint32_t> Win32Platform::windowsBuild()
{
    return win32::windowsBuild();
}

std::optional<CalendarYearTexts> Win32Platform::calendarYear(const std::string& localeName, int year, int month,
                                                             int day)
{
    return win32::calendarYear(localeName, year, month, day);
}

std::vector<Platform::Taskbar> Win32Platform::taskbars()
{
    return win32::listTaskbars();
}

bool Win32Platform::isTaskbarChange(std::string_view eventType, const void* message)
{
    return win32::isTaskbarChange(eventType, message);
}

Platform::SystemClockSwitch Win32Platform::systemClockSwitch()
{
    return win32::systemClockSwitch(readSystemClockSettings());
}

void Win32Platform::setSystemClockSwitch(std::optional<std::uint32_t> value)
{
    // Windows before 11 has no such switch, and a value there would only
    // wait to surprise the user after an upgrade.
    if (systemClockSwitch().supported)
        writeSystemClockSwitch(value);
}

std::optional<Rect> Win32Platform::primaryMonitor()
{
    return win32::primaryMonitorRect();
}

void Win32Platform::watchSystemChanges(std::function<void(SystemChange)> changed)
{
    // The new watch is built before the old one is destroyed, so both exist for a moment on a
    // second call, and the old one stays if building throws.
    systemChanges_ = std::make_unique<SystemChangeWatch>(std::move(changed));
}

Win32Platform::Win32Platform() = default;
// Defined here rather than in the header, where SystemChangeWatch is only declared: unique_ptr
// needs the complete type to delete it.
Win32Platform::~Win32Platform() = default;

}  // namespace win32
}  // namespace tarnwick
