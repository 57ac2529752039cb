// SPDX-License-Identifier: MIT
#include "platform/x11/XcbInput.h"

#include <xcb/xtest.h>

#include <array>
#include <sstream>

namespace tarnwick::x11 {

namespace {

constexpr xcb_keysym_t keysymSuperL = 0xffeb;
constexpr xcb_keysym_t keysymN = 0x006e;

// The keycode that produces `keysym`, looking at the unshifted column of
// every key before the other columns, so "n" is found on the key that
// types it without Shift.
xcb_keycode_t keycodeFor(XcbConnection& x, xcb_keysym_t keysym)
{
    xcb_connection_t* c = x.get();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const XcbPtr<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    if (!mapping)
        throw PlatformError("cannot read the X keyboard map");
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int column = 0; column < perKey; ++column) {
        for (int key = 0; key < count; ++key) {
            if (keysyms[key * perKey + column] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + key);
        }
    }
    std::ostringstream text;
    text << "no key produces the keysym 0x" << std::hex << keysym;
    throw PlatformError(text.str());
}

}  // namespace

Point xcbPointerPosition(XcbConnection& x)
{
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x.root()), nullptr));
    if (!pointer)
        throw PlatformError("cannot query the X pointer");
    return Point{pointer->root_x, pointer->root_y};
}

void xcbSendSuperN(XcbConnection& x)
{
    xcb_connection_t* c = x.get();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        throw PlatformError("the X server has no XTEST extension");
    const xcb_keycode_t super = keycodeFor(x, keysymSuperL);
    const xcb_keycode_t n = keycodeFor(x, keysymN);

    const std::array<std::pair<std::uint8_t, xcb_keycode_t>, 4> events{{
        {XCB_KEY_PRESS, super},
        {XCB_KEY_PRESS, n},
        {XCB_KEY_RELEASE, n},
        {XCB_KEY_RELEASE, super},
    }};
    std::array<xcb_void_cookie_t, 4> cookies{};
    for (std::size_t i = 0; i < events.size(); ++i) {
        cookies[i] = xcb_test_fake_input_checked(c, events[i].first, events[i].second, XCB_CURRENT_TIME,
                                                 XCB_WINDOW_NONE, 0, 0, 0);
    }
    // Checking each request also flushes and waits for the server, so the
    // keys have been delivered when this returns.
    int firstError = 0;
    for (const xcb_void_cookie_t cookie : cookies) {
        const XcbPtr<xcb_generic_error_t> error(xcb_request_check(c, cookie));
        if (error && firstError == 0)
            firstError = error->error_code;
    }
    if (firstError != 0)
        throw PlatformError("XTEST refused a key event (X error " + std::to_string(firstError) + ")");
}

}  // namespace tarnwick::x11
