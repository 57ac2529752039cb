/* SPDX-License-Identifier: MIT
 *
 * The X side of scripts/bench-reaction.sh: does something to the desktop and
 * times how long the program takes to show that it noticed, as seen through
 * the X server (map and unmap events of its clock windows, the clock's
 * pixels on the screen). Prints one line per try ("try N: M ms") and a last
 * line "median M ms, worst W ms, K of N tries"; a try the program does not
 * answer within the time limit counts as missed and is left out of the
 * median.
 *
 * The clock of a monitor is the program's (_NET_WM_PID) window whose
 * top-left corner lies on that monitor and that is less than 200 pixels
 * high; the monitor is given as LEFT TOP WIDTH HEIGHT.
 *
 *   bench-reaction fullscreen PID LEFT TOP WIDTH HEIGHT TRIES
 *       maps a window covering the monitor (full-screen, undecorated) and
 *       times until the clock there is unmapped; destroys it and times until
 *       the clock is mapped again.
 *   bench-reaction theme PID LEFT TOP WIDTH HEIGHT TRIES TO_LIGHT TO_DARK
 *       runs the shell command TO_LIGHT or TO_DARK (whichever the clock's
 *       text does not show now: white text is the dark theme) and times from
 *       its start until the clock's text turns.
 *   bench-reaction screens PID TRIES REMOVE ADD
 *       runs the shell command REMOVE, times until the program shows one
 *       clock fewer (a set of clock windows other than before) and nothing
 *       changes for a second; then ADD, until it shows as many as before.
 *
 * Build: gcc -O2 -o bench-reaction bench-reaction.c -lxcb
 */
#define _GNU_SOURCE
#include <xcb/xcb.h>

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define MAX_TRIES 1000
#define MAX_CLOCKS 16
#define ANSWER_LIMIT_MS 5000.0
#define QUIET_MS 1000.0

static xcb_connection_t* c;
static xcb_screen_t* screen;
static xcb_atom_t netWmPid, netWmState, netWmStateFullscreen, motifWmHints;
static uint32_t programPid;

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleepMs(double ms)
{
    struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
    nanosleep(&t, NULL);
}

static xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    free(reply);
    return result;
}

static int windowPid(xcb_window_t w, uint32_t* pid)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    int found = reply && xcb_get_property_value_length(reply) == 4;
    if (found)
        *pid = *(uint32_t*)xcb_get_property_value(reply);
    free(reply);
    return found;
}

typedef struct {
    xcb_window_t id;
    int x, y, width, height;
    int viewable;
} Window;

static int describe(xcb_window_t w, Window* out)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, screen->root, 0, 0), NULL);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), NULL);
    int ok = g && t && a;
    if (ok) {
        out->id = w;
        out->x = t->dst_x;
        out->y = t->dst_y;
        out->width = g->width;
        out->height = g->height;
        out->viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    free(g);
    free(t);
    free(a);
    return ok;
}

/* The program's small windows: top-level ones, and those one level down in
 * a window manager's frame. */
static int programClocks(Window* out, int max, int viewableOnly)
{
    int n = 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), NULL);
    if (!tree)
        return 0;
    xcb_window_t* top = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && n < max; ++i) {
        xcb_window_t candidates[64];
        int count = 0;
        candidates[count++] = top[i];
        xcb_query_tree_reply_t* sub = xcb_query_tree_reply(c, xcb_query_tree(c, top[i]), NULL);
        if (sub) {
            xcb_window_t* kids = xcb_query_tree_children(sub);
            for (int k = 0; k < xcb_query_tree_children_length(sub) && count < 64; ++k)
                candidates[count++] = kids[k];
            free(sub);
        }
        for (int k = 0; k < count && n < max; ++k) {
            uint32_t pid;
            Window w;
            if (!windowPid(candidates[k], &pid) || pid != programPid || !describe(candidates[k], &w))
                continue;
            if (w.height >= 200 || w.width <= 1 || (viewableOnly && !w.viewable))
                continue;
            out[n++] = w;
        }
    }
    free(tree);
    return n;
}

static int clockOn(int left, int top, int width, int height, Window* out)
{
    Window all[MAX_CLOCKS];
    int n = programClocks(all, MAX_CLOCKS, 0);
    for (int i = 0; i < n; ++i)
        if (all[i].x >= left && all[i].x < left + width && all[i].y >= top && all[i].y < top + height) {
            *out = all[i];
            return 1;
        }
    return 0;
}

/* Waits up to `limit` ms for a map (wanted 1) or unmap (0) event of the
 * window; returns the time it came, or a negative number. */
static double waitMapState(xcb_window_t w, int mapped, double limit)
{
    const double end = nowMs() + limit;
    struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(c))) {
            const int type = e->response_type & 0x7f;
            const double at = nowMs();
            int hit = 0;
            if (type == XCB_MAP_NOTIFY)
                hit = mapped && ((xcb_map_notify_event_t*)e)->window == w;
            else if (type == XCB_UNMAP_NOTIFY)
                hit = !mapped && ((xcb_unmap_notify_event_t*)e)->window == w;
            else if (type == XCB_DESTROY_NOTIFY)
                hit = !mapped && ((xcb_destroy_notify_event_t*)e)->window == w;
            free(e);
            if (hit)
                return at;
        }
        if (xcb_connection_has_error(c))
            return -1;
        const double left = end - nowMs();
        if (left <= 0)
            return -1;
        poll(&fd, 1, (int)left + 1);
    }
}

static int waitViewable(int left, int top, int width, int height, Window* clock, double limit)
{
    const double end = nowMs() + limit;
    do {
        if (clockOn(left, top, width, height, clock) && clock->viewable)
            return 1;
        sleepMs(20);
    } while (nowMs() < end);
    return 0;
}

static xcb_window_t mapFullScreen(int left, int top, int width, int height)
{
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, (int16_t)left, (int16_t)top, (uint16_t)width,
                      (uint16_t)height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const char title[] = "bench full screen";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    /* WM_NORMAL_HINTS: the position and size are the user's (USPosition,
     * USSize), so that a window manager keeps them. */
    uint32_t hints[18] = {0};
    hints[0] = 1 | 2;
    hints[1] = (uint32_t)left;
    hints[2] = (uint32_t)top;
    hints[3] = (uint32_t)width;
    hints[4] = (uint32_t)height;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    const uint32_t noDecorations[5] = {2, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motifWmHints, motifWmHints, 32, 5, noDecorations);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netWmState, XCB_ATOM_ATOM, 32, 1, &netWmStateFullscreen);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netWmPid, XCB_ATOM_CARDINAL, 32, 1,
                        &(uint32_t){(uint32_t)getpid()});
    return w;
}

/* Spreads the moments of the tries over the program's own pace (whatever
 * it is), so that the median is not that of one phase. */
static double pauseMs(unsigned* seed)
{
    return 300 + rand_r(seed) % 500;
}

static int compareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static void summary(const char* what, double* times, int answered, int tries)
{
    qsort(times, (size_t)answered, sizeof *times, compareDoubles);
    if (answered == 0) {
        printf("%s: median - ms, worst - ms, 0 of %d tries answered\n", what, tries);
        return;
    }
    const double median = answered % 2 ? times[answered / 2] : (times[answered / 2 - 1] + times[answered / 2]) / 2;
    printf("%s: median %.0f ms, worst %.0f ms, %d of %d tries answered\n", what, median, times[answered - 1], answered,
           tries);
}

static int fullscreen(int left, int top, int width, int height, int tries)
{
    static double hide[MAX_TRIES], show[MAX_TRIES];
    int hidden = 0, shown = 0;
    unsigned seed = 1;
    for (int i = 1; i <= tries; ++i) {
        Window clock;
        if (!waitViewable(left, top, width, height, &clock, ANSWER_LIMIT_MS)) {
            fprintf(stderr, "bench-reaction: no clock shown on the monitor at %d,%d\n", left, top);
            return 1;
        }
        const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_change_window_attributes(c, clock.id, XCB_CW_EVENT_MASK, mask);
        const xcb_window_t cover = mapFullScreen(left, top, width, height);
        /* The attribute change has reached the server before the map. */
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
        const double mapped = nowMs();
        xcb_map_window(c, cover);
        xcb_flush(c);
        const double gone = waitMapState(clock.id, 0, ANSWER_LIMIT_MS);
        if (gone >= 0)
            hide[hidden++] = gone - mapped;
        sleepMs(pauseMs(&seed));
        const double closed = nowMs();
        xcb_destroy_window(c, cover);
        xcb_flush(c);
        const double back = gone >= 0 ? waitMapState(clock.id, 1, ANSWER_LIMIT_MS) : -1;
        if (back >= 0)
            show[shown++] = back - closed;
        if (gone < 0)
            printf("try %d: not hidden within %.0f ms\n", i, ANSWER_LIMIT_MS);
        else if (back < 0)
            printf("try %d: hidden after %.0f ms, not shown again within %.0f ms\n", i, gone - mapped, ANSWER_LIMIT_MS);
        else
            printf("try %d: hidden after %.0f ms, shown again after %.0f ms\n", i, gone - mapped, back - closed);
        fflush(stdout);
        sleepMs(pauseMs(&seed));
    }
    summary("full-screen window mapped -> clock hidden", hide, hidden, tries);
    summary("full-screen window closed -> clock shown", show, shown, tries);
    return 0;
}

/* Nearly white pixels of the rectangle on the screen. */
static int whitePixels(const Window* w)
{
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, (int16_t)w->x, (int16_t)w->y,
                                          (uint16_t)w->width, (uint16_t)w->height, ~0u),
                            NULL);
    if (!image)
        return -1;
    const uint8_t* p = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    int white = 0;
    for (int i = 0; i + 3 < length; i += 4) /* 32 bits a pixel: blue, green, red, unused */
        if (p[i] >= 217 && p[i + 1] >= 217 && p[i + 2] >= 217)
            ++white;
    free(image);
    return white;
}

static int theme(int left, int top, int width, int height, int tries, const char* toLight, const char* toDark)
{
    static double times[MAX_TRIES];
    int answered = 0;
    unsigned seed = 2;
    for (int i = 1; i <= tries; ++i) {
        Window clock;
        if (!waitViewable(left, top, width, height, &clock, ANSWER_LIMIT_MS)) {
            fprintf(stderr, "bench-reaction: no clock shown on the monitor at %d,%d\n", left, top);
            return 1;
        }
        const int dark = whitePixels(&clock) > 20;
        const double start = nowMs();
        if (system(dark ? toLight : toDark) != 0) {
            fprintf(stderr, "bench-reaction: the command for the %s theme failed\n", dark ? "light" : "dark");
            return 1;
        }
        const double commandDone = nowMs();
        double turned = -1;
        while (nowMs() - start < ANSWER_LIMIT_MS) {
            const int white = whitePixels(&clock);
            if (dark ? white == 0 : white > 20) {
                turned = nowMs();
                break;
            }
            sleepMs(5);
        }
        if (turned >= 0) {
            times[answered++] = turned - start;
            printf("try %d: %s theme shown after %.0f ms (the command took %.0f ms)\n", i, dark ? "light" : "dark",
                   turned - start, commandDone - start);
        } else {
            printf("try %d: %s theme not shown within %.0f ms\n", i, dark ? "light" : "dark", ANSWER_LIMIT_MS);
        }
        fflush(stdout);
        sleepMs(pauseMs(&seed));
    }
    summary("theme changed -> clock shows it", times, answered, tries);
    return 0;
}

static int sameSet(const Window* a, int na, const Window* b, int nb)
{
    if (na != nb)
        return 0;
    for (int i = 0; i < na; ++i) {
        int found = 0;
        for (int k = 0; k < nb; ++k)
            found |= a[i].id == b[k].id && a[i].x == b[k].x && a[i].y == b[k].y;
        if (!found)
            return 0;
    }
    return 1;
}

/* Runs the command, then follows the program's shown clocks until there are
 * `wanted` of them, other than before, unchanged for QUIET_MS; returns the
 * time from the command's start to the last change, or a negative number. */
static double screenChange(const char* command, int wanted, double* commandMs)
{
    Window before[MAX_CLOCKS], now[MAX_CLOCKS], last[MAX_CLOCKS];
    const int nBefore = programClocks(before, MAX_CLOCKS, 1);
    memcpy(last, before, sizeof before);
    int nLast = nBefore;
    const double start = nowMs();
    if (system(command) != 0) {
        fprintf(stderr, "bench-reaction: the command \"%s\" failed\n", command);
        return -2;
    }
    *commandMs = nowMs() - start;
    double lastChange = start;
    while (nowMs() - lastChange < ANSWER_LIMIT_MS) {
        const int n = programClocks(now, MAX_CLOCKS, 1);
        if (!sameSet(now, n, last, nLast)) {
            lastChange = nowMs();
            memcpy(last, now, sizeof now);
            nLast = n;
        }
        if (nLast == wanted && !sameSet(last, nLast, before, nBefore) && nowMs() - lastChange >= QUIET_MS)
            return lastChange - start;
        sleepMs(10);
    }
    return -1;
}

static int screens(int tries, const char* removeCommand, const char* addCommand)
{
    static double removed[MAX_TRIES], added[MAX_TRIES];
    int nRemoved = 0, nAdded = 0;
    Window all[MAX_CLOCKS];
    const int count = programClocks(all, MAX_CLOCKS, 1);
    if (count < 1) {
        fprintf(stderr, "bench-reaction: the program shows no clock\n");
        return 1;
    }
    for (int i = 1; i <= tries; ++i) {
        double commandMs = 0, addCommandMs = 0;
        const double off = screenChange(removeCommand, count - 1, &commandMs);
        if (off == -2)
            return 1;
        if (off >= 0)
            removed[nRemoved++] = off;
        const double on = screenChange(addCommand, count, &addCommandMs);
        if (on == -2)
            return 1;
        if (on >= 0)
            added[nAdded++] = on;
        printf("try %d: removed: %s%.0f ms (command %.0f ms); added: %s%.0f ms (command %.0f ms)\n", i,
               off >= 0 ? "" : "not seen, ", off >= 0 ? off : ANSWER_LIMIT_MS, commandMs, on >= 0 ? "" : "not seen, ",
               on >= 0 ? on : ANSWER_LIMIT_MS, addCommandMs);
        fflush(stdout);
        if (on < 0 && programClocks(all, MAX_CLOCKS, 1) != count) {
            fprintf(stderr, "bench-reaction: the program no longer shows %d clocks\n", count);
            break;
        }
    }
    summary("screen removed -> clocks rebuilt", removed, nRemoved, tries);
    summary("screen added -> clocks rebuilt", added, nAdded, tries);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: see the head of bench-reaction.c\n");
        return 2;
    }
    int screenNumber = 0;
    c = xcb_connect(NULL, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "bench-reaction: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    screen = it.data;
    netWmPid = atom("_NET_WM_PID");
    netWmState = atom("_NET_WM_STATE");
    netWmStateFullscreen = atom("_NET_WM_STATE_FULLSCREEN");
    motifWmHints = atom("_MOTIF_WM_HINTS");
    programPid = (uint32_t)strtoul(argv[2], NULL, 10);

    const char* mode = argv[1];
    const int screensMode = strcmp(mode, "screens") == 0;
    const int wantedArgs = screensMode ? 6 : strcmp(mode, "fullscreen") == 0 ? 8 : strcmp(mode, "theme") == 0 ? 10 : 0;
    if (argc != wantedArgs) {
        fprintf(stderr, "usage: see the head of bench-reaction.c\n");
        return 2;
    }
    const int tries = atoi(argv[screensMode ? 3 : 7]);
    if (tries < 1 || tries > MAX_TRIES) {
        fprintf(stderr, "bench-reaction: 1 to %d tries\n", MAX_TRIES);
        return 2;
    }
    int status;
    if (screensMode)
        status = screens(tries, argv[4], argv[5]);
    else if (wantedArgs == 8)
        status = fullscreen(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), tries);
    else
        status = theme(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), tries, argv[8], argv[9]);
    xcb_disconnect(c);
    return status;
}
