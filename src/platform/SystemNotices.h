// SPDX-License-Identifier: MIT
#pragma once

// Changes of the system's settings and state that the program would
// otherwise have to look at again and again to notice: it waits for these
// instead. Not supported by default; a platform overrides what it offers.

#include <functional>

namespace tarnwick {

class SystemNotices {
public:
    virtual ~SystemNotices() = default;

    enum class SystemChange {
        Time,             // the wall clock was set, forward or back
        TimeZone,         // another time zone, or its rules
        RegionalFormats,  // the user's locale, date or time patterns
        Theme,            // light or dark, the accent colour
        TaskbarSettings,  // the taskbar's own settings (seconds, small buttons, hiding)
        Resumed,          // the computer woke up from sleep or hibernation
    };
    // Starts announcing the changes above to `changed`, always on the thread
    // that calls this (the GUI thread, whose event loop delivers them). One
    // change may come as several calls, and a call may come when nothing
    // changed in the end; the program looks at what it depends on then. A
    // source the system does not offer is simply not followed (by default,
    // none). Called once.
    virtual void watchSystemChanges(std::function<void(SystemChange)> changed) { (void)changed; }
};

}  // namespace tarnwick
