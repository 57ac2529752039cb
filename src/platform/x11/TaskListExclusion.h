// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <xcb/xcb.h>

#include <unordered_map>

namespace tarnwick::x11 {

class XcbConnection;

// Keeps windows of this program out of task lists and pagers: their
// _NET_WM_STATE carries _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER (EWMH), which panels such as tint2 read to leave a
// window out.
//
// A window manager takes the state once, from the property, when the window
// is mapped, and from then on keeps the property itself; when the window is
// hidden (withdrawn) it removes the property. Qt writes the property anew
// before each map, keeping the states it does not know. So the two states
// are written into the property while the window is unmapped (before the
// first map, and again whenever a window manager removed them), and asked of
// the window manager (once per map) should it publish a state without them
// while the window is shown. All of this follows the property and map
// notices Qt's connection gets for its own windows: nothing is looked at
// unless one of them changed.
class TaskListExclusion : public QAbstractNativeEventFilter {
public:
    // Installs itself as a native event filter of the application.
    TaskListExclusion();
    ~TaskListExclusion() override;
    TaskListExclusion(const TaskListExclusion&) = delete;
    TaskListExclusion& operator=(const TaskListExclusion&) = delete;

    // From now until the window is destroyed. Throws PlatformError when the
    // display cannot be reached or refuses the property.
    void keep(xcb_window_t window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    // Puts the states in place if they are missing, as fits the window's
    // map state.
    void ensure(xcb_window_t window);
    // The window of ours whose state an event may have changed; none for
    // any other event.
    xcb_window_t windowToLookAt(const xcb_generic_event_t& event);

    struct Kept {
        // Whether the window manager was asked for the states since the
        // window was last mapped: a window manager that will not take them
        // is asked once, not again at each of its own writes.
        bool askedWhileShown = false;
    };
    std::unordered_map<xcb_window_t, Kept> windows_;
};

}  // namespace tarnwick::x11
