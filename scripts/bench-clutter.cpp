// SPDX-License-Identifier: MIT
// Opens N ordinary small top-level windows on the X display and keeps them
// until it is stopped, so the idle benchmark can measure the program on a
// busy desktop. All windows come from this one process, which costs far less
// than N separate clients; each carries a title and _NET_WM_PID like the
// window of any toolkit program. Prints "ready" once every window is mapped.
//
// With --move, opens one such window instead and moves it back and forth
// between the x positions LEFT and RIGHT (its right edge), 60 steps a
// second, the way a window dragged across a monitor moves, until it is
// stopped.
//
// Build: g++ -O2 -o bench-clutter bench-clutter.cpp -lxcb
// Usage: bench-clutter N
//        bench-clutter --move LEFT RIGHT

#include <xcb/xcb.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool move = argc == 4 && std::strcmp(argv[1], "--move") == 0;
    const int count = move ? 1 : argc > 1 ? std::atoi(argv[1]) : 0;
    const int moveLeft = move ? std::atoi(argv[2]) : 0;
    const int moveRight = move ? std::atoi(argv[3]) : 0;
    if (count < 0 || count > 5000 || (move && moveRight - moveLeft < 480)) {
        std::fprintf(stderr, "usage: %s N (0..5000), or %s --move LEFT RIGHT (at least 480 apart)\n", argv[0], argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "bench-clutter: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t* screen = it.data;

    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const uint32_t pid = static_cast<uint32_t>(getpid());

    xcb_window_t window = XCB_NONE;
    for (int i = 0; i < count; ++i) {
        window = xcb_generate_id(c);
        const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        // Spread over the width of the desktop, well inside every edge.
        const int16_t x = static_cast<int16_t>(move ? moveLeft : 40 + (i * 53) % (screen->width_in_pixels - 400));
        const int16_t y = static_cast<int16_t>(40 + (i * 31) % (screen->height_in_pixels - 400));
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, x, y, 240, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
        const std::string title = "clutter " + std::to_string(i + 1);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(title.size()), title.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmName, utf8, 8, static_cast<uint32_t>(title.size()),
                            title.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(c, window);
    }
    // A round trip: every request above has been handled by the server.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    if (move) {
        // Back and forth, 8 pixels a step, one step every 1/60 s; each step
        // waits for the server, as a window manager's move would.
        const timespec step{0, 1000000000L / 60};
        int x = moveLeft, direction = 8;
        for (;;) {
            x += direction;
            if (x + 240 >= moveRight || x <= moveLeft)
                direction = -direction;
            const uint32_t position[] = {static_cast<uint32_t>(x)};
            xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X, position);
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            if (xcb_connection_has_error(c))
                return 1;
            while (xcb_generic_event_t* event = xcb_poll_for_event(c))
                std::free(event);
            nanosleep(&step, nullptr);
        }
    }
    // Sleep in the event wait until the display goes away or we are stopped.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c))
        std::free(event);
    xcb_disconnect(c);
    return 0;
}
