// SPDX-License-Identifier: MIT
#include "platform/x11/TaskListExclusion.h"

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace tarnwick::x11 {

namespace {

// Keeps two skip states in the _NET_WM_STATE of registered windows, correcting them whenever an
// event shows they may have gone. A window enters through keep, which checks it at once;
// afterwards the native event filter picks out property and map notices of registered windows and
// sends them through the same check, ensure. That check reads the property and the map state, then
// either rewrites the property of an unmapped window or sends a request for a shown one. Requests
// go over the XcbConnection of the calling thread, while the events come from Qt's.
std::vector<xcb_atom_t> stateOf(XcbConnection& x, xcb_window_t window)
{
    std::string value;
    std::uint8_t format = 0;
    std::vector<xcb_atom_t> states;
    if (!x.readProperty(window, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, value, nullptr, &format) || format != 32)
        return states;
    // Whole atoms only: 8 bytes give two 4-byte atoms, and a trailing remainder would be dropped
    // by the division.
    states.resize(value.size() / sizeof(xcb_atom_t));
    std::memcpy(states.data(), value.data(), states.size() * sizeof(xcb_atom_t));
    return states;
}

// Replaces the entire property, so the caller must pass the states already present along with the
// new ones, or they are lost.
void writeState(XcbConnection& x, xcb_window_t window, const std::vector<xcb_atom_t>& states)
{
    const auto cookie =
        xcb_change_property_checked(x.get(), XCB_PROP_MODE_REPLACE, window, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                                    static_cast<std::uint32_t>(states.size()), states.data());
    // Checked, so the server has it before Qt reads the property on its own
    // connection to map the window.
    const XcbPtr<xcb_generic_error_t> error(xcb_request_check(x.get(), cookie));
    if (error)
        throw PlatformError("cannot set _NET_WM_STATE: X error " + std::to_string(error->error_code));
}

// The EWMH request to the window manager of a shown window.
void askWindowManager(XcbConnection& x, xcb_window_t window, xcb_atom_t first, xcb_atom_t second)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x.atom("_NET_WM_STATE");
    event.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // asked by an application
    // Sent to the root window with the substructure masks, which is where a window manager
    // listens. No reply is awaited; the outcome shows up later as a property notice.
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x.get());
}

}  // namespace

TaskListExclusion::TaskListExclusion()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TaskListExclusion::~TaskListExclusion()
{
    // The application may already be destroyed when this object goes, and then there is no filter
    // list to leave.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void TaskListExclusion::keep(xcb_window_t window)
{
    // Registering a window again resets its entry, so a shown window may be asked for once more.
    windows_[window] = Kept{};
    ensure(window);
}

void TaskListExclusion::ensure(xcb_window_t window)
{
    XcbConnection& x = XcbConnection::forThisThread();
    const xcb_atom_t skipTaskbar = x.atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = x.atom("_NET_WM_STATE_SKIP_PAGER");
    std::vector<xcb_atom_t> states = stateOf(x, window);
    const auto has = [&states](xcb_atom_t state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    // This also ends the cycle that writeState starts: its own write causes a property notice,
    // which leads back here and finds both states.
    if (has(skipTaskbar) && has(skipPager))
        return;
    const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    if (!attributes)
        return;  // gone; its destroy notice follows
    // A window that is mapped under an unmapped parent is not XCB_MAP_STATE_UNMAPPED and takes the
    // request path below.
    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        for (const xcb_atom_t state : {skipTaskbar, skipPager})
            if (!has(state))
                states.push_back(state);
        writeState(x, window, states);
        return;
    }
    Kept& kept = windows_[window];
    if (kept.askedWhileShown)
        return;
    // Stays set until the next map notice, so later property changes without the states stop at
    // the test above.
    kept.askedWhileShown = true;
    askWindowManager(x, window, skipTaskbar, skipPager);
}

bool TaskListExclusion::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t" || windows_.empty())
        return false;
    // Nothing may be thrown into Qt's event handling.
    try {
        if (const xcb_window_t window = windowToLookAt(*static_cast<const xcb_generic_event_t*>(message)))
            ensure(window);
    } catch (const PlatformError& error) {
        std::cout << "keepOutOfTaskLists: " << error.what() << std::endl;
    }
    return false;  // Qt handles every event as usual
}

xcb_window_t TaskListExclusion::windowToLookAt(const xcb_generic_event_t& event)
{
    // The top bit marks events sent by another client; without it a map notice of 19 and a sent
    // one of 147 select the same case.
    switch (event.response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& notice = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        const bool ours = windows_.count(notice.window) != 0;
        return ours && notice.atom == XcbConnection::forThisThread().atom("_NET_WM_STATE") ? notice.window : XCB_NONE;
    }
    case XCB_MAP_NOTIFY: {
        const auto kept = windows_.find(reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
        if (kept == windows_.end())
            return XCB_NONE;
        kept->second.askedWhileShown = false;
        return kept->first;
    }
    case XCB_DESTROY_NOTIFY:
        // Window ids can be reused by the server, so a stale entry could apply to an unrelated
        // window. Erasing an unknown id does nothing.
        windows_.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        return XCB_NONE;
    default:
        return XCB_NONE;
    }
}

}  // namespace tarnwick::x11
