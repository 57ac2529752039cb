// SPDX-License-Identifier: MIT
#include "platform/x11/XcbInput.h"

#include <xcb/xtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace tarnwick::x11 {

namespace {

constexpr xcb_keysym_t keysymSuperL = 0xffeb;
constexpr xcb_keysym_t keysymN = 0x006e;
// Shift_L, Shift_R, Control_L, Control_R, Alt_L, Alt_R.
constexpr xcb_keysym_t heldModifierKeysyms[] = {0xffe1, 0xffe2, 0xffe3, 0xffe4, 0xffe9, 0xffea};

// The server's keyboard map: which keysyms each keycode produces.
class KeyboardMap {
public:
    explicit KeyboardMap(XcbConnection& x)
    {
        xcb_connection_t* c = x.get();
        const xcb_setup_t* setup = xcb_get_setup(c);
        min_ = setup->min_keycode;
        count_ = setup->max_keycode - setup->min_keycode + 1;
        mapping_.reset(xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count_)), nullptr));
        if (!mapping_)
            throw PlatformError("cannot read the X keyboard map");
        keysyms_ = xcb_get_keyboard_mapping_keysyms(mapping_.get());
        perKey_ = mapping_->keysyms_per_keycode;
    }

    // The keycode that produces `keysym`, looking at the unshifted column of
    // every key before the other columns, so "n" is found on the key that
    // types it without Shift.
    xcb_keycode_t keycodeFor(xcb_keysym_t keysym) const
    {
        for (int column = 0; column < perKey_; ++column) {
            for (int key = 0; key < count_; ++key) {
                if (keysyms_[key * perKey_ + column] == keysym)
                    return static_cast<xcb_keycode_t>(min_ + key);
            }
        }
        std::ostringstream text;
        text << "no key produces the keysym 0x" << std::hex << keysym;
        throw PlatformError(text.str());
    }

    // The keysym of a keycode without Shift; 0 for a keycode off the map.
    xcb_keysym_t unshiftedKeysym(int keycode) const
    {
        const int key = keycode - min_;
        return key >= 0 && key < count_ && perKey_ > 0 ? keysyms_[key * perKey_] : 0;
    }

private:
    int min_ = 0, count_ = 0, perKey_ = 0;
    XcbPtr<xcb_get_keyboard_mapping_reply_t> mapping_;
    const xcb_keysym_t* keysyms_ = nullptr;
};

// The Ctrl, Shift and Alt keys that are down now.
std::vector<xcb_keycode_t> heldModifierKeys(XcbConnection& x, const KeyboardMap& map)
{
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    if (!keymap)
        throw PlatformError("cannot read which keys are down");
    std::vector<xcb_keycode_t> held;
    for (int keycode = 0; keycode < 256; ++keycode) {
        if (!(keymap->keys[keycode / 8] & (1 << (keycode % 8))))
            continue;
        const xcb_keysym_t keysym = map.unshiftedKeysym(keycode);
        for (const xcb_keysym_t modifier : heldModifierKeysyms) {
            if (keysym == modifier)
                held.push_back(static_cast<xcb_keycode_t>(keycode));
        }
    }
    return held;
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
    const KeyboardMap map(x);
    const xcb_keycode_t super = map.keycodeFor(keysymSuperL);
    const xcb_keycode_t n = map.keycodeFor(keysymN);

    // A Ctrl or Alt the user holds would join the combination; they are let
    // go first and not pressed again (the user lets go of them anyway).
    std::vector<std::pair<std::uint8_t, xcb_keycode_t>> events;
    for (const xcb_keycode_t held : heldModifierKeys(x, map))
        events.emplace_back(XCB_KEY_RELEASE, held);
    events.insert(events.end(),
                  {{XCB_KEY_PRESS, super}, {XCB_KEY_PRESS, n}, {XCB_KEY_RELEASE, n}, {XCB_KEY_RELEASE, super}});
    std::vector<xcb_void_cookie_t> cookies;
    for (const auto& [type, keycode] : events) {
        cookies.push_back(xcb_test_fake_input_checked(c, type, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0));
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
