// SPDX-License-Identifier: MIT
#pragma once

// What the system announces about windows, displays and taskbars, so that
// the program need not look again and again. Every notice says "not
// supported" by default: a new one is added here with its default, and only
// the platform that supports it overrides it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tarnwick {

using WindowHandle = std::uint64_t;

class WindowNotices {
public:
    virtual ~WindowNotices() = default;

    // Tells of changes of the top-level windows while it is kept; dropping
    // it ends the calls.
    class WindowChangeWatch {
    public:
        virtual ~WindowChangeWatch() = default;
    };
    // Calls `changed` on the calling thread, from its event loop (so only
    // the GUI thread asks), soon after a top-level window may have been
    // made or destroyed, shown or hidden, moved or resized, minimised or
    // restored, restacked or brought to the foreground, cloaked or
    // uncloaked: with the window concerned (a handle that windowRect
    // answers for, as long as the window exists), or 0 when the system names
    // none and any window may have changed. One change may come as several
    // calls, and changes of this program's own windows may or may not come.
    // Where the system's notices can be missed, 0 also comes now and then
    // without a change. Throws PlatformError when the system refuses; null
    // where the system has no such notices.
    virtual std::unique_ptr<WindowChangeWatch> watchWindowChanges(std::function<void(WindowHandle)> changed)
    {
        (void)changed;
        return nullptr;
    }

    // Whether a window is one of the system's taskbars, which the window
    // notices then tell of when the shell makes one late (after Explorer
    // restarted, a secondary taskbar comes a while after the broadcast that
    // announces the primary). False where the taskbars announce themselves
    // otherwise (a panel's strut changes the work area).
    virtual bool isTaskbarWindow(WindowHandle window)
    {
        (void)window;
        return false;
    }

    // Whether a native message that the toolkit hands to its event filters
    // (the toolkit's name of the message kind, and the message) is the
    // system's notice that the displays changed: a monitor switched on or
    // off, moved, or given another resolution. False on systems whose
    // toolkit follows the displays by itself.
    virtual bool isDisplayChange(std::string_view eventType, const void* message)
    {
        (void)eventType;
        (void)message;
        return false;
    }
    // Tells a native window of the calling thread that the desktop's work
    // area changed, the notice the system itself sends along with a change of
    // monitors. The window has handled it when this returns. (It cannot be
    // posted: the system refuses to queue this message.) Nothing to do where
    // the system has no such notice.
    virtual void sendWorkAreaChange(std::uintptr_t nativeWindow) { (void)nativeWindow; }
    // Whether a native message handed to the toolkit's event filters (as in
    // isDisplayChange) is the system's notice that a taskbar may have been
    // made anew, moved, resized or set to hide itself. False where the
    // taskbars announce themselves otherwise.
    virtual bool isTaskbarChange(std::string_view eventType, const void* message)
    {
        (void)eventType;
        (void)message;
        return false;
    }
    // Whether a native message that the toolkit hands to a window (as in
    // isDisplayChange) is the system's request that the window take a new
    // size because its monitor's scale changed. False on systems without
    // such a request.
    virtual bool isScaleChangeRequest(std::string_view eventType, const void* message)
    {
        (void)eventType;
        (void)message;
        return false;
    }
};

}  // namespace tarnwick
