// SPDX-License-Identifier: MIT
#pragma once

// Everything the program needs that only the operating system supplies.
// Plain C++17 on purpose: the Win32 implementation builds and is tested
// without Qt (under Wine), and the Linux/X11 one stands in for it so the
// whole program runs on a developer's desktop. UTF-8 text throughout.
//
// Failures travel as PlatformError carrying the system's own one-line
// description; where an operation has an "expected" negative answer
// (a missing registry key, the end of a value list) it is a return value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/SystemNotices.h"
#include "platform/WindowNotices.h"

namespace tarnwick {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- registry ------------------------------------------------------------

// A value comes back typed as stored: REG_DWORD and REG_QWORD as a number,
// REG_SZ and REG_EXPAND_SZ as text (without the terminating NUL), anything
// else (REG_BINARY, REG_MULTI_SZ, ...) as its raw bytes.
using RegistryBytes = std::vector<std::uint8_t>;
using RegistryData = std::variant<std::uint64_t, std::string, RegistryBytes>;

struct RegistryValue {
    std::string name;
    RegistryData data;
};

struct RegistryEnumResult {
    enum class Status { Ok, NoMoreItems, Failed };
    Status status = Status::Failed;
    RegistryValue value;  // valid when status == Ok
    std::string failure;  // the system's description otherwise
};

// An open key. Closing happens on destruction.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // The value at `index` (from 0) in the key's own order.
    virtual RegistryEnumResult enumValue(std::uint32_t index) = 0;
};

struct RegistryOpenResult {
    std::unique_ptr<RegistryKey> key;  // null when the key does not exist
    std::string failure;               // the system's description then
};

// ---- windows, processes, input -------------------------------------------

struct Rect {  // left, top, right, bottom; right and bottom exclusive
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Point {
    int x = 0, y = 0;
};

// ---- regional names ------------------------------------------------------

// The words a time text needs in one locale, as the system itself writes
// them. A weekday or month standing alone ("tiistai", "desembre") and a
// month next to a day number ("15 декабря") can differ, so both are given.
struct LocaleTexts {
    std::vector<std::string> longDays, shortDays;                    // Monday first, 7 each
    std::vector<std::string> longMonths, shortMonths;                // January first, 12 each
    std::vector<std::string> longMonthsWithDay, shortMonthsWithDay;  // January first, 12 each
    std::string am, pm;
};

// The era and year of one day as a calendar writes them, from the system's
// own formatting: "2569" for 2026 in the Thai Buddhist calendar, "令和" and
// "8" in the Japanese era calendar.
struct CalendarYearTexts {
    std::string era;           // "" where the calendar names none
    std::string fullYear;      // as the four-letter year pattern writes it
    std::string twoDigitYear;  // the two-letter pattern: last two digits, padded
    std::string shortYear;     // the one-letter pattern: without padding
};

// ---- files ---------------------------------------------------------------

// A file held open so that nobody can write to it, rename or delete it until
// the holder is dropped; reading it (and running it) stays possible.
class HeldFile {
public:
    virtual ~HeldFile() = default;
    // The content from its start, read through the held handle and handed to
    // `take` piece by piece, in order, so that a large file is never in
    // memory whole. Throws PlatformError.
    virtual void readInPieces(const std::function<void(const std::uint8_t* data, std::size_t size)>& take) = 0;
    // The whole content, read the same way.
    std::vector<std::uint8_t> readAll()
    {
        std::vector<std::uint8_t> bytes;
        readInPieces(
            [&bytes](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
        return bytes;
    }
};

// ---- processes -------------------------------------------------------------

// A program started by `Platform::startProgram`, whose end can be awaited.
// Dropping it lets the program run on unwatched.
class StartedProgram {
public:
    virtual ~StartedProgram() = default;
    // Waits until the program has ended and returns its exit code; nothing
    // when `interrupt` ended the wait first (the program runs on), or when
    // the system gives no way to wait for it. Throws PlatformError when the
    // wait itself fails.
    virtual std::optional<int> waitForExit() = 0;
    // Ends a wait under way at once, or the next one as it begins. Callable
    // from any thread.
    virtual void interrupt() = 0;
};

// Returned by visitors: keep walking or stop here.
enum class Visit { Continue, Stop };

// The notices (WindowNotices, SystemNotices) come with defaults that say
// "not supported"; a platform overrides those it offers.
class Platform : public WindowNotices, public SystemNotices {
public:
    virtual ~Platform() = default;

    // Registry, read-only, under HKEY_CURRENT_USER. A key that does not exist
    // is a null key with the failure text; a key that exists but cannot be
    // opened (access denied, ...) throws PlatformError.
    virtual RegistryOpenResult openCurrentUserKey(const std::string& path) = 0;

    // Every top-level window of the desktop, in the system's order. The
    // visitor may stop the walk. Throws PlatformError when the walk fails.
    virtual void visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor) = 0;
    virtual bool isWindowVisible(WindowHandle window) = 0;
    // Throws PlatformError for a window that has gone.
    virtual Rect windowRect(WindowHandle window) = 0;
    virtual std::string windowTitle(WindowHandle window) = 0;
    virtual std::uint32_t windowProcessId(WindowHandle window) = 0;
    // The window's rectangle when the window is visible and has one of the
    // `wanted` rectangles; nothing otherwise. Throws PlatformError for a
    // visible window that has gone. A platform asks in the order that costs
    // it least over a walk of every window.
    virtual std::optional<Rect> visibleRectAmong(WindowHandle window, const std::vector<Rect>& wanted)
    {
        if (!isWindowVisible(window))
            return std::nullopt;
        const Rect rect = windowRect(window);
        for (const Rect& one : wanted) {
            if (one == rect)
                return rect;
        }
        return std::nullopt;
    }

    // Executable names of the running processes, until the visitor stops.
    virtual void visitProcessNames(const std::function<Visit(const std::string&)>& visitor) = 0;

    // Cursor position in desktop pixels. Throws PlatformError when the
    // system has none to give (a locked or secure desktop).
    virtual Point cursorPos() = 0;

    // Place and size a native window, at the top of the z-order, without
    // activating it: the keyboard stays with the application that had it.
    virtual void setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height) = 0;
    // Keeps a native window of this program out of the desktop's lists of
    // running applications (the taskbar's buttons, a panel's task list, a
    // pager) for as long as it exists, also when it is hidden and shown
    // again. Called once, after the window is made and before it is first
    // shown.
    virtual void keepOutOfTaskLists(std::uintptr_t nativeWindow) = 0;

    // ---- what a clock keeps out of the way of, and the keys of its click --

    // Whether a shown window is kept out of sight by the system's compositor
    // all the same (it sits on another virtual desktop, or is the frame of a
    // suspended app). False where the system has no such state or will not
    // tell.
    virtual bool isWindowCloaked(WindowHandle window) = 0;
    // Whether a window is the desktop's own (the wallpaper and its icons),
    // which covers a monitor without being anything the user is watching.
    virtual bool isDesktopWindow(WindowHandle window) = 0;
    // The file name (no folder) of the executable that process `pid` runs;
    // empty when there is no such process or the system will not tell.
    virtual std::string processName(std::uint32_t pid) = 0;
    // Whether a window that stays on top has something over it that it must
    // be raised above again. On Windows that is only the taskbar of its own
    // monitor, which comes to the front when it is clicked; menus, tool
    // tips, picture-in-picture and full-screen programs may cover it. On
    // other systems any shown window that overlaps it, or not knowing.
    virtual bool shouldRaiseWindow(std::uintptr_t nativeWindow) = 0;
    // The keys that open the system's panel of notifications and calendar,
    // the one its own taskbar clock opens: Win+N on Windows 11, Win+Alt+D
    // (the date and time) on Windows 10 and earlier, Super+N elsewhere.
    // Modifiers the user holds at that moment are released first, so they
    // do not become part of the combination.
    virtual void sendClockPanelKeys() = 0;

    // The shell's default open of a target (a file, a page, a settings
    // page). Throws PlatformError when the shell refuses it.
    virtual void shellOpen(const std::string& target) = 0;
    // Start a program as an independent process with exactly one argument,
    // without any command shell in between. False when it could not start.
    virtual bool startDetached(const std::string& program, const std::string& argument) = 0;
    // Starts a program the way startDetached does, keeping what is needed to
    // learn its exit code. Null when it could not start.
    virtual std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument) = 0;

    // Lets the user choose whether the program starts with their session,
    // the way this system does it (the settings window's startup row).
    // Returns a line for standard output saying what was done, empty when
    // the system's own settings were opened. Throws PlatformError when it
    // fails.
    virtual std::string changeStartupBehaviour() = 0;

    // Holds a file as described at HeldFile. Throws PlatformError when it
    // cannot be opened (or someone else has it open for writing).
    virtual std::unique_ptr<HeldFile> holdFile(const std::string& path) = 0;

    // The names of a locale given by its Windows name ("de-DE", "en_US",
    // "sr-Latn-RS"); nothing when the system does not know the locale.
    virtual std::optional<LocaleTexts> localeTexts(const std::string& localeName) = 0;

    // The canonical name of a host as the resolver reports it (AI_CANONNAME)
    // in a lookup of its IPv4 addresses; empty when the resolver names none.
    // Throws PlatformError when the lookup fails, also when the host has no
    // IPv4 address.
    virtual std::string canonicalHostName(const std::string& host) = 0;

    // ---- start-up hardening, monitor scale, the system's version, calendars

    // Lets libraries load only from the program's own folder and the
    // system's folder, never from the working folder (the settings folder,
    // where whatever can write a file would otherwise plant one). Called
    // first thing, before anything loads a library; nothing to do on systems
    // that never look in the working folder.
    virtual void restrictLibrarySearch() = 0;
    // Hands the memory allocator's free pages back to the system: start-up
    // needs far more heap for a moment than the idle program ever does, and
    // the allocator otherwise keeps what was freed for later use.
    virtual void releaseFreeMemory() = 0;
    // The build number of Windows (22000 and later are Windows 11); nothing
    // on other systems.
    virtual std::optional<std::uint32_t> windowsBuild() = 0;
    // The era and year of a day (month and day from 1) in the calendar that
    // a locale uses, the user's own choice of calendar when it is the user's
    // locale; nothing where the system has no calendars of its own or does
    // not know the locale (the Gregorian year then stands).
    virtual std::optional<CalendarYearTexts> calendarYear(const std::string& localeName, int year, int month,
                                                          int day) = 0;

    // ---- taskbars ----------------------------------------------------------
    // The bars the desktop keeps along monitor edges (Windows' taskbars, the
    // panels of a Linux desktop), on which the clocks sit.

    enum class TaskbarEdge { Bottom, Top, Left, Right };
    struct Taskbar {
        Rect monitor;  // the whole monitor the bar belongs to
        TaskbarEdge edge = TaskbarEdge::Bottom;
        int thickness = 0;      // pixels from that edge inwards while the bar is shown
        bool autoHide = false;  // slides away until the cursor touches the edge
        // What the system draws itself at the bar's far end (the right end
        // of a bottom or top bar, the lower end of a left or right one), in
        // desktop pixels: its own clock, and on the primary taskbar the
        // notification area with it. Nothing when it draws nothing there,
        // or where a desktop's panels do not say (Linux).
        std::optional<Rect> systemArea;
        // Whether the system shows its own clock on this bar (within
        // systemArea, or where it could not be found).
        bool systemClock = false;
        bool operator==(const Taskbar& o) const
        {
            return monitor == o.monitor && edge == o.edge && thickness == o.thickness && autoHide == o.autoHide &&
                   systemArea == o.systemArea && systemClock == o.systemClock;
        }
        bool operator!=(const Taskbar& o) const { return !(*this == o); }
    };
    // Every taskbar shown now, the primary monitor's first; empty when none
    // can be found (no shell running, a desktop without panels). Called from
    // the GUI thread only.
    virtual std::vector<Taskbar> taskbars() = 0;
    // The rectangle of the monitor that the system counts as its primary one
    // (the one Windows keeps its notification area on, RandR's primary
    // output), in desktop pixels. The toolkit's own idea of it can lag
    // behind: it may learn of a new primary only when a monitor is added.
    // Nothing when the system names none or cannot say. Called from the GUI
    // thread only.
    virtual std::optional<Rect> primaryMonitor() = 0;

    // The user's own switch for the clock the system draws on its taskbars
    // (Windows 11's "Show time and date in the System tray"), as stored: a
    // number, or nothing when no value is stored (the clock is shown then).
    // `SystemClockSwitch::supported` is false where the system has no such
    // switch; the other calls then do nothing.
    struct SystemClockSwitch {
        bool supported = false;
        std::optional<std::uint32_t> stored;
    };
    virtual SystemClockSwitch systemClockSwitch() { return {}; }
    // Stores `value` as the switch (nothing removes the value), and tells
    // the taskbars so that they show or hide their clocks at once. Throws
    // PlatformError when the value cannot be written.
    virtual void setSystemClockSwitch(std::optional<std::uint32_t> value) { (void)value; }
};

// The implementation for the system this build targets.
std::unique_ptr<Platform> makePlatform();

}  // namespace tarnwick
