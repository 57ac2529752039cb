// SPDX-License-Identifier: MIT
#include "platform/x11/XcbConnection.h"

#include "platform/Platform.h"

#include <cstring>

namespace tarnwick::x11 {

namespace {

// Opens X connections and answers atom and property queries over them, each a request followed by
// a wait for its reply. forThisThread hands out the thread's own connection and goes through open
// when there is none or the old one has failed. open reports a failed connect as a PlatformError,
// worded by describeConnectError.
std::string describeConnectError(int code)
{
    switch (code) {
    case XCB_CONN_ERROR:
        return "the connection failed";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
        return "an extension is missing";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
        return "request too long";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name is missing or invalid";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "no such screen";
    default:
        return "error " + std::to_string(code);
    }
}

// Owned per thread; the destructor runs at thread exit and disconnects.
thread_local std::unique_ptr<XcbConnection> current;

}  // namespace

XcbConnection& XcbConnection::forThisThread()
{
    // A failed xcb connection never recovers, so it is replaced along with its atom cache and
    // window maps. A reference from an earlier call dangles after that, so ask again rather than
    // keep one.
    if (current && xcb_connection_has_error(current->get()) == 0)
        return *current;
    current.reset();  // the server went away: start over
    current = open();
    return *current;
}

std::unique_ptr<XcbConnection> XcbConnection::open()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, and that object still has to be disconnected.
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        xcb_disconnect(connection);
        const char* display = std::getenv("DISPLAY");
        throw PlatformError(std::string("cannot open the X display \"") + (display ? display : "") +
                            "\": " + describeConnectError(error));
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // With DISPLAY ":0.1" screenNumber is 1, so one step reaches the second root; rem drops to 0
    // when the list runs out.
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) {
        xcb_disconnect(connection);
        throw PlatformError("the X display has no screen " + std::to_string(screenNumber));
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, it.data->root));
}

XcbConnection::XcbConnection(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(connection_);
}

xcb_atom_t XcbConnection::atom(const std::string& name)
{
    if (const auto found = atoms_.find(name); found != atoms_.end())
        return found->second;
    // The 0 makes the server create an atom it does not know yet, so an unused name still gets
    // one.
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply)
        throw PlatformError("cannot intern the X atom " + name);
    atoms_.emplace(name, reply->atom);
    return reply->atom;
}

bool XcbConnection::readProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string& value,
                                 xcb_atom_t* actualType, std::uint8_t* format)
{
    // If the window goes between two slices, the result is false but value keeps the slices read
    // so far.
    value.clear();
    // Read in slices of 64 KiB (the offset counts 32-bit units) until the
    // server reports nothing left; a client list or a title may be long.
    constexpr std::uint32_t sliceUnits = 16384;
    std::uint32_t offset = 0;
    for (;;) {
        const auto cookie = xcb_get_property(connection_, 0, window, property, type, offset, sliceUnits);
        const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply || reply->type == XCB_NONE)
            return false;  // the window has gone, or there is no such property
        if (type != XCB_GET_PROPERTY_TYPE_ANY && reply->type != type)
            return false;
        if (actualType)
            *actualType = reply->type;
        if (format)
            *format = reply->format;
        const int length = xcb_get_property_value_length(reply.get());
        value.append(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<std::size_t>(length));
        if (reply->bytes_after == 0)
            return true;
        // A slice with more to follow is full, so the division is exact: of 100000 bytes the first
        // slice brings 65536, the offset becomes 16384 and the second slice brings the other
        // 34464.
        offset += static_cast<std::uint32_t>(length) / 4;
    }
}

}  // namespace tarnwick::x11
