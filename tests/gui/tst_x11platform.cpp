// SPDX-License-Identifier: MIT
// The X11 platform against a real X server: the virtual desktop of
// scripts/virtual-desktop.sh (three 1920x1080 monitors side by side), with
// or without its window manager. The test makes its own windows on a
// connection of its own and checks what the platform reports about them.

#include "platform/x11/X11Platform.h"

#include <QtTest>

#include <xcb/record.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

using namespace tarnwick;

Q_DECLARE_METATYPE(tarnwick::Rect)

namespace {

constexpr int monitorWidth = 1920;
constexpr int monitorHeight = 1080;
const Rect secondMonitor{monitorWidth, 0, 2 * monitorWidth, monitorHeight};

// Categories of the replies to RecordEnableContext (xcb names none).
constexpr std::uint8_t recordFromServer = 0;
constexpr std::uint8_t recordStartOfData = 4;
constexpr std::uint8_t recordEndOfData = 5;

template <typename T> struct Reply {
    explicit Reply(T* p) : ptr(p) {}
    ~Reply() { std::free(ptr); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    T* ptr;
};

struct WindowSpec {
    Rect rect;
    bool mapped = true;
    bool overrideRedirect = false;
    bool fullScreen = false;
    std::uint16_t border = 0;  // X's own border around the window, in pixels
};

// The test's own view of the desktop, on a connection of its own.
class TestDesktop {
public:
    TestDesktop() : c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c) == 0)
            screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    ~TestDesktop()
    {
        for (const xcb_window_t w : windows)
            xcb_destroy_window(c, w);
        xcb_disconnect(c);
    }
    bool ok() const { return screen != nullptr; }
    xcb_window_t root() const { return screen->root; }

    xcb_atom_t atom(const char* name)
    {
        const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : XCB_NONE;
    }

    void setProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, std::uint8_t format, const void* data,
                     std::size_t count)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, format, static_cast<std::uint32_t>(count),
                            data);
    }
    void setText(xcb_window_t w, const char* property, const char* type, const std::string& text)
    {
        setProperty(w, atom(property), atom(type), 8, text.data(), text.size());
    }
    void setCardinal(xcb_window_t w, const char* property, std::uint32_t value)
    {
        setProperty(w, atom(property), XCB_ATOM_CARDINAL, 32, &value, 1);
    }

    xcb_window_t createWindow(const WindowSpec& shape)
    {
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->black_pixel, shape.overrideRedirect ? 1u : 0u};
        xcb_create_window(
            c, XCB_COPY_FROM_PARENT, w, root(), static_cast<std::int16_t>(shape.rect.left),
            static_cast<std::int16_t>(shape.rect.top), static_cast<std::uint16_t>(shape.rect.right - shape.rect.left),
            static_cast<std::uint16_t>(shape.rect.bottom - shape.rect.top), shape.border, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        // Ask a window manager to keep the position we chose.
        std::uint32_t hints[18] = {};
        hints[0] = 1 | 2;  // USPosition | USSize
        hints[1] = static_cast<std::uint32_t>(shape.rect.left);
        hints[2] = static_cast<std::uint32_t>(shape.rect.top);
        setProperty(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints, 18);
        if (shape.fullScreen) {
            const xcb_atom_t state = atom("_NET_WM_STATE_FULLSCREEN");
            setProperty(w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, &state, 1);
        }
        if (shape.mapped)
            xcb_map_window(c, w);
        windows.push_back(w);
        sync();
        return w;
    }

    void destroy(xcb_window_t w)
    {
        xcb_destroy_window(c, w);
        windows.erase(std::remove(windows.begin(), windows.end(), w), windows.end());
        sync();
    }

    // A request to the window manager about a window (EWMH, ICCCM).
    void askWindowManager(xcb_window_t w, const char* type, std::uint32_t first, std::uint32_t second = 0)
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = atom(type);
        message.data.data32[0] = first;
        message.data.data32[1] = second;
        xcb_send_event(c, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        sync();
    }

    // A round trip: everything sent before has been carried out.
    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    bool hasWindowManager()
    {
        const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, root(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr));
        return r && r->type == XCB_ATOM_WINDOW;
    }

    // The window's own rectangle (without any frame) in root coordinates.
    Rect clientRect(xcb_window_t w)
    {
        const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        const Reply<xcb_translate_coordinates_reply_t> t(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root(), 0, 0), nullptr));
        if (!g || !t)
            return {};
        return Rect{t->dst_x, t->dst_y, t->dst_x + g->width, t->dst_y + g->height};
    }

    xcb_window_t topmostRootChild()
    {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr));
        const int n = tree ? xcb_query_tree_children_length(tree.ptr) : 0;
        return n > 0 ? xcb_query_tree_children(tree.ptr)[n - 1] : xcb_window_t{XCB_WINDOW_NONE};
    }

    void warpPointer(int x, int y)
    {
        xcb_warp_pointer(c, XCB_WINDOW_NONE, root(), 0, 0, 0, 0, static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(y));
        sync();
    }

    // The unshifted keysym of a keycode, read independently of the platform.
    xcb_keysym_t keysymOf(xcb_keycode_t code)
    {
        const Reply<xcb_get_keyboard_mapping_reply_t> m(
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr));
        return m ? xcb_get_keyboard_mapping_keysyms(m.ptr)[0] : 0;
    }

    // The first keycode whose unshifted keysym is `keysym`; 0 when none.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        for (int code = setup->min_keycode; code <= setup->max_keycode; ++code) {
            if (keysymOf(static_cast<xcb_keycode_t>(code)) == keysym)
                return static_cast<xcb_keycode_t>(code);
        }
        return 0;
    }
    // A key pressed or released as a keyboard would, through XTEST.
    void fakeKey(std::uint8_t type, xcb_keycode_t code)
    {
        xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        sync();
    }

    xcb_connection_t* c;
    xcb_screen_t* screen = nullptr;
    std::vector<xcb_window_t> windows;
};

// Records every key event the server processes, from any client, through
// the RECORD extension: the way to see what XTEST really delivered.
class KeyRecorder {
public:
    struct Key {
        std::uint8_t type;
        xcb_keycode_t code;
    };

    KeyRecorder() : control(xcb_connect(nullptr, nullptr)), data(xcb_connect(nullptr, nullptr))
    {
        context = xcb_generate_id(control);
        xcb_record_range_t range{};
        range.device_events.first = XCB_KEY_PRESS;
        range.device_events.last = XCB_KEY_RELEASE;
        const xcb_record_client_spec_t everyone = XCB_RECORD_CS_ALL_CLIENTS;
        Reply<xcb_generic_error_t> error(xcb_request_check(
            control, xcb_record_create_context_checked(control, context, 0, 1, 1, &everyone, &range)));
        created = !error;
        if (!created)
            return;
        const auto cookie = xcb_record_enable_context(data, context);
        // The first reply says recording has begun; wait for it so no event
        // sent afterwards can be missed.
        Reply<xcb_record_enable_context_reply_t> start(xcb_record_enable_context_reply(data, cookie, nullptr));
        started = start && start->category == recordStartOfData;
        reader = std::thread([this, cookie] { collect(cookie); });
    }

    ~KeyRecorder()
    {
        stop();
        xcb_disconnect(data);
        xcb_disconnect(control);
    }

    // Ends the recording; the server sends what it has, then end-of-data.
    std::vector<Key> stop()
    {
        if (reader.joinable()) {
            Reply<xcb_generic_error_t> error(
                xcb_request_check(control, xcb_record_disable_context_checked(control, context)));
            reader.join();
            xcb_record_free_context(control, context);
            xcb_flush(control);
        }
        return keys;
    }

    bool created = false;
    bool started = false;

private:
    void collect(xcb_record_enable_context_cookie_t cookie)
    {
        for (;;) {
            Reply<xcb_record_enable_context_reply_t> r(xcb_record_enable_context_reply(data, cookie, nullptr));
            if (!r || r->category == recordEndOfData)
                return;
            if (r->category != recordFromServer)
                continue;
            const auto* bytes = xcb_record_enable_context_data(r.ptr);
            const int length = xcb_record_enable_context_data_length(r.ptr);
            for (int at = 0; at + 32 <= length; at += 32) {
                const std::uint8_t type = bytes[at] & 0x7f;
                if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
                    keys.push_back({type, bytes[at + 1]});
            }
        }
    }

    xcb_connection_t* control;
    xcb_connection_t* data;
    xcb_record_context_t context = 0;
    std::thread reader;
    std::vector<Key> keys;
};

}  // namespace

namespace tarnwick {
char* toString(const Rect& r)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}
}  // namespace tarnwick

class TestX11Platform : public QObject {
    Q_OBJECT

private:
    std::vector<WindowHandle> visitAll()
    {
        std::vector<WindowHandle> seen;
        platform.visitTopLevelWindows([&](WindowHandle w) {
            seen.push_back(w);
            return Visit::Continue;
        });
        return seen;
    }
    bool visits(WindowHandle w)
    {
        const auto seen = visitAll();
        return std::find(seen.begin(), seen.end(), w) != seen.end();
    }

    x11::X11Platform platform;
    TestDesktop desktop;
    bool managed = false;
    xcb_window_t fullScreenWindow = 0;
    xcb_window_t hiddenWindow = 0;
    xcb_window_t popupWindow = 0;
    xcb_window_t plainWindow = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop.ok(), "no X display; start one with scripts/virtual-desktop.sh start N");
        QVERIFY2(desktop.screen->width_in_pixels >= 3 * monitorWidth,
                 "expects the three monitors of scripts/virtual-desktop.sh");
        managed = desktop.hasWindowManager();

        fullScreenWindow = desktop.createWindow({secondMonitor, true, false, true});
        desktop.setText(fullScreenWindow, "_NET_WM_NAME", "UTF8_STRING", "Vollbild – Präsentation ✓");
        desktop.setCardinal(fullScreenWindow, "_NET_WM_PID", static_cast<std::uint32_t>(::getpid()));
        hiddenWindow = desktop.createWindow({secondMonitor, false, false, false});
        popupWindow = desktop.createWindow({{100, 100, 300, 200}, true, true, false});
        plainWindow = desktop.createWindow({{200, 300, 600, 500}, true, false, false});
        // A window manager maps and frames windows at its own pace.
        QTRY_VERIFY_WITH_TIMEOUT(visits(plainWindow) && visits(fullScreenWindow), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(platform.windowRect(fullScreenWindow), secondMonitor, 10000);
    }

    void fullScreenWindowIsReportedWithRectTitleAndPid()
    {
        QVERIFY(visits(fullScreenWindow));
        QVERIFY(platform.isWindowVisible(fullScreenWindow));
        QCOMPARE(platform.windowRect(fullScreenWindow), secondMonitor);
        QCOMPARE(QString::fromStdString(platform.windowTitle(fullScreenWindow)),
                 QStringLiteral("Vollbild – Präsentation ✓"));
        QCOMPARE(platform.windowProcessId(fullScreenWindow), static_cast<std::uint32_t>(::getpid()));
    }

    void unmappedAndPopupWindowsDoNotCount()
    {
        // An unmapped window with the same rectangle must never look like a
        // full-screen window: either it is not listed or it is not visible.
        QVERIFY(!platform.isWindowVisible(hiddenWindow));
        QCOMPARE(platform.windowRect(hiddenWindow), secondMonitor);
        QVERIFY(!visits(hiddenWindow));
        // Menus and tool tips (override-redirect) are not top-level windows.
        QVERIFY(platform.isWindowVisible(popupWindow));
        QVERIFY(!visits(popupWindow));
    }

    void frameRectEnclosesTheClientArea()
    {
        const Rect client = desktop.clientRect(plainWindow);
        const Rect frame = platform.windowRect(plainWindow);
        QVERIFY2(frame.left <= client.left && frame.top <= client.top && frame.right >= client.right &&
                     frame.bottom >= client.bottom,
                 qPrintable(QStringLiteral("frame (%1, %2, %3, %4)")
                                .arg(frame.left)
                                .arg(frame.top)
                                .arg(frame.right)
                                .arg(frame.bottom)));
        if (managed)
            QVERIFY2(frame != client, "the window manager's title bar belongs to the rectangle");
        else
            QCOMPARE(frame, (Rect{200, 300, 600, 500}));
    }

    // X draws a window's border outside its width and height; the border
    // is part of what covers the screen, in a scan's answers and in a
    // single question alike.
    void borderBelongsToTheRectangle()
    {
        if (managed)
            QSKIP("a window manager frames the window and draws borders of its own");
        const xcb_window_t bordered = desktop.createWindow({{400, 600, 700, 800}, true, false, false, 7});
        QTRY_VERIFY_WITH_TIMEOUT(visits(bordered), 10000);
        const Rect withBorder{400, 600, 714, 814};
        std::optional<Rect> duringScan;
        platform.visitTopLevelWindows([&](WindowHandle w) {
            if (w == bordered)
                duringScan = platform.windowRect(w);
            return Visit::Continue;
        });
        QVERIFY(duringScan);
        QCOMPARE(*duringScan, withBorder);
        QCOMPARE(platform.windowRect(bordered), withBorder);
        desktop.destroy(bordered);
    }

    void clientListOfTheWindowManagerIsFollowed()
    {
        if (managed)
            QSKIP("the window manager owns _NET_CLIENT_LIST here");
        const xcb_atom_t clientList = desktop.atom("_NET_CLIENT_LIST");
        const std::uint32_t listed[] = {hiddenWindow, plainWindow};
        desktop.setProperty(desktop.root(), clientList, XCB_ATOM_WINDOW, 32, listed, 2);
        desktop.sync();
        const auto seen = visitAll();
        xcb_delete_property(desktop.c, desktop.root(), clientList);
        desktop.sync();
        QCOMPARE(seen, (std::vector<WindowHandle>{hiddenWindow, plainWindow}));
    }

    // The test plays a reparenting window manager that hides a window by
    // unmapping only its frame. Showing the frame again changes nothing on
    // the window itself, yet the next scan must see it shown.
    void windowShownAgainByItsFrameIsSeen()
    {
        if (managed)
            QSKIP("the window manager owns _NET_CLIENT_LIST and the frames here");
        const Rect frameRect{800, 400, 1000, 560};
        const xcb_window_t frame = desktop.createWindow({frameRect, false, false, false});
        const xcb_window_t client = desktop.createWindow({{0, 0, 200, 160}, true, false, false});
        xcb_reparent_window(desktop.c, client, frame, 0, 0);
        const xcb_atom_t clientList = desktop.atom("_NET_CLIENT_LIST");
        desktop.setProperty(desktop.root(), clientList, XCB_ATOM_WINDOW, 32, &client, 1);
        desktop.sync();
        const auto shownAt = [&] {
            Rect rect;
            platform.visitTopLevelWindows([&](WindowHandle w) {
                if (w == client && platform.isWindowVisible(w))
                    rect = platform.windowRect(w);
                return Visit::Continue;
            });
            return rect;
        };

        const Rect hidden = shownAt();
        xcb_map_window(desktop.c, frame);
        desktop.sync();
        const Rect shown = shownAt();
        xcb_delete_property(desktop.c, desktop.root(), clientList);
        desktop.destroy(client);
        desktop.destroy(frame);
        QCOMPARE(hidden, Rect{});
        QCOMPARE(shown, frameRect);
    }

    // Whether anything lies over a clock decides whether it is raised: the
    // topmost shown window is uncovered, one under it that it overlaps is
    // not until it is raised, and neither a hidden window above it nor one
    // beside it counts.
    void windowUncoveredIsKnown()
    {
        if (managed)
            QSKIP("the window manager decides the stacking (openbox may refuse a raise that would steal focus)");
        const xcb_window_t lower = desktop.createWindow({{100, 700, 300, 800}, true, false, false});
        const xcb_window_t upper = desktop.createWindow({{150, 720, 350, 820}, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(!platform.shouldRaiseWindow(upper), 10000);
        QVERIFY(platform.shouldRaiseWindow(lower));

        // What a toolkit's raise sends; a window manager carries it out on
        // the frame.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(desktop.c, lower, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        desktop.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!platform.shouldRaiseWindow(lower), 10000);
        QVERIFY(platform.shouldRaiseWindow(upper));

        const xcb_window_t hidden = desktop.createWindow({{100, 700, 300, 800}, false, false, false});
        const xcb_window_t beside = desktop.createWindow({{400, 700, 500, 800}, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(!platform.shouldRaiseWindow(beside), 10000);
        QVERIFY(!platform.shouldRaiseWindow(lower));

        // Framed anew after it was asked about (as by a window manager that
        // started again): the new frame is what counts.
        const xcb_window_t frame = desktop.createWindow({{150, 720, 350, 820}, true, false, false});
        xcb_reparent_window(desktop.c, upper, frame, 0, 0);
        desktop.sync();
        QVERIFY(!platform.shouldRaiseWindow(upper));
        QVERIFY(platform.shouldRaiseWindow(lower));
        for (const xcb_window_t w : {upper, frame, beside, hidden, lower})
            desktop.destroy(w);
    }

    // While nobody asks (no clock shown), the events of changes are taken
    // in by the platform on its own so that they do not pile up; a change
    // among them must still reach the next answer.
    // A change while nobody asks reaches the window watch through the GUI
    // thread's event loop, and the next answer.
    void changeWhileNobodyAsksReachesTheNextAnswer()
    {
        if (managed)
            QSKIP("the window manager decides the stacking (openbox may refuse a raise that would steal focus)");
        const xcb_window_t lower = desktop.createWindow({{100, 700, 300, 800}, true, false, false});
        const xcb_window_t upper = desktop.createWindow({{150, 720, 350, 820}, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(platform.shouldRaiseWindow(lower), 10000);

        std::vector<WindowHandle> heard;
        const auto watch = platform.watchWindowChanges([&heard](WindowHandle w) { heard.push_back(w); });
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(desktop.c, lower, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        desktop.sync();
        QTRY_VERIFY(std::find(heard.begin(), heard.end(), WindowHandle{lower}) != heard.end());
        QVERIFY(!platform.shouldRaiseWindow(lower));
        QVERIFY(platform.shouldRaiseWindow(upper));
        for (const xcb_window_t w : {upper, lower})
            desktop.destroy(w);
    }

    // The watch hears of a window shown, moved and gone (by the window
    // itself, or by the frame a window manager put around it), of nothing
    // while nothing changes, and of nothing once it is dropped.
    void windowWatchHearsOfChangesOnly()
    {
        std::vector<WindowHandle> heard;
        auto watch = platform.watchWindowChanges([&heard](WindowHandle w) { heard.push_back(w); });
        const xcb_window_t window = desktop.createWindow({{2000, 100, 2400, 400}, true, false, false});
        QTRY_VERIFY(!heard.empty());
        QTRY_VERIFY_WITH_TIMEOUT(visits(window), 10000);
        // Once the window manager is done with it: a quiet second.
        QTest::qWait(500);
        heard.clear();
        QTest::qWait(1000);
        QCOMPARE(heard.size(), std::size_t{0});
        const std::uint32_t moved[] = {2100, 200};
        xcb_configure_window(desktop.c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moved);
        desktop.sync();
        QTRY_VERIFY(!heard.empty());
        QTest::qWait(500);
        watch.reset();
        heard.clear();
        desktop.destroy(window);
        QTest::qWait(500);
        QCOMPARE(heard.size(), std::size_t{0});
    }

    void visitorStopEndsTheWalk_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
    }
    void visitorStopEndsTheWalk()
    {
        QFETCH(int, stopAt);
        QVERIFY(visitAll().size() >= 2);
        int calls = 0;
        platform.visitTopLevelWindows([&](WindowHandle) { return ++calls == stopAt ? Visit::Stop : Visit::Continue; });
        QCOMPARE(calls, stopAt);
    }

    void titleAndPid_data()
    {
        QTest::addColumn<QByteArray>("netWmName");
        QTest::addColumn<QByteArray>("wmName");
        QTest::addColumn<quint32>("pid");
        QTest::addColumn<QString>("title");
        QTest::newRow("UTF-8 name wins") << QByteArray("Uhr – 時計 ✓") << QByteArray("legacy") << 4242u
                                         << QStringLiteral("Uhr – 時計 ✓");
        QTest::newRow("Latin-1 WM_NAME") << QByteArray() << QByteArray("Caf\xe9 M\xfcller") << 1u
                                         << QStringLiteral("Café Müller");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << 0u << QString();
    }
    void titleAndPid()
    {
        QFETCH(QByteArray, netWmName);
        QFETCH(QByteArray, wmName);
        QFETCH(quint32, pid);
        QFETCH(QString, title);
        const xcb_window_t w = desktop.createWindow({{0, 0, 50, 50}, false, false, false});
        if (!netWmName.isEmpty())
            desktop.setText(w, "_NET_WM_NAME", "UTF8_STRING", netWmName.toStdString());
        if (!wmName.isEmpty())
            desktop.setText(w, "WM_NAME", "STRING", wmName.toStdString());
        if (pid != 0)
            desktop.setCardinal(w, "_NET_WM_PID", pid);
        desktop.sync();
        QCOMPARE(QString::fromStdString(platform.windowTitle(w)), title);
        QCOMPARE(platform.windowProcessId(w), pid);
        desktop.destroy(w);
    }

    // The file manager's desktop window is as large as a monitor; only the
    // window type tells it from a full-screen program.
    void desktopWindowIsKnownByItsType_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("isDesktop");
        QTest::newRow("desktop") << QStringList{"_NET_WM_WINDOW_TYPE_DESKTOP"} << true;
        QTest::newRow("desktop after another type")
            << QStringList{"_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_NET_WM_WINDOW_TYPE_DESKTOP"} << true;
        QTest::newRow("normal") << QStringList{"_NET_WM_WINDOW_TYPE_NORMAL"} << false;
        QTest::newRow("dock") << QStringList{"_NET_WM_WINDOW_TYPE_DOCK"} << false;
        QTest::newRow("no type") << QStringList{} << false;
    }
    void desktopWindowIsKnownByItsType()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, isDesktop);
        const xcb_window_t w = desktop.createWindow({{0, 0, 50, 50}, false, false, false});
        std::vector<xcb_atom_t> atoms;
        for (const QString& type : types)
            atoms.push_back(desktop.atom(type.toLatin1().constData()));
        if (!atoms.empty()) {
            desktop.setProperty(w, desktop.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, atoms.data(), atoms.size());
        }
        desktop.sync();
        QCOMPARE(platform.isDesktopWindow(w), isDesktop);
        desktop.destroy(w);
        QVERIFY(!platform.isDesktopWindow(w));
    }

    // A scan asks about all its windows at once and answers the visitor
    // from those replies; they must be the answers of asking one by one.
    void scanAnswersAreThoseOfSingleQuestions()
    {
        const xcb_window_t framed = desktop.createWindow({{700, 100, 900, 260}, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(visits(framed), 10000);
        struct Answer {
            WindowHandle window;
            bool visible;
            Rect rect;
        };
        std::vector<Answer> during;
        platform.visitTopLevelWindows([&](WindowHandle w) {
            const bool visible = platform.isWindowVisible(w);
            during.push_back({w, visible, visible ? platform.windowRect(w) : Rect{}});
            return Visit::Continue;
        });
        QVERIFY(during.size() >= 3);
        for (const Answer& a : during) {
            QCOMPARE(a.visible, platform.isWindowVisible(a.window));
            if (a.visible)
                QCOMPARE(a.rect, platform.windowRect(a.window));
        }
        const auto plain =
            std::find_if(during.begin(), during.end(), [&](const Answer& a) { return a.window == framed; });
        QVERIFY(plain != during.end() && plain->visible);
        QCOMPARE(plain->rect, platform.windowRect(framed));
        desktop.destroy(framed);
    }

    // Scans answer from what they learnt before as long as the desktop does
    // not change; a window that changes after one scan must look changed to
    // the next one (answers taken during the walk, as the clocks take them).
    void changesAfterAScanAreSeenByTheNext_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("dx");  // expected movement of the frame's edges
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dw");
        QTest::addColumn<int>("dh");
        QTest::addColumn<bool>("shown");
        QTest::newRow("moved") << "move" << 40 << 30 << 0 << 0 << true;
        QTest::newRow("resized") << "resize" << 0 << 0 << 50 << 20 << true;
        QTest::newRow("moved onto a monitor, full size") << "fill" << 0 << 0 << 0 << 0 << true;
        QTest::newRow("unmapped") << "unmap" << 0 << 0 << 0 << 0 << false;
        QTest::newRow("destroyed") << "destroy" << 0 << 0 << 0 << 0 << false;
    }
    void changesAfterAScanAreSeenByTheNext()
    {
        QFETCH(QString, change);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, dw);
        QFETCH(int, dh);
        QFETCH(bool, shown);
        if (change == "fill" && managed)
            QSKIP("a window manager keeps its frame around a window it places");
        struct Seen {
            bool listed = false;
            bool visible = false;
            Rect rect;
        };
        const auto seenInScan = [&](xcb_window_t w) {
            Seen seen;
            platform.visitTopLevelWindows([&](WindowHandle v) {
                if (v != w)
                    return Visit::Continue;
                seen.listed = true;
                seen.visible = platform.isWindowVisible(v);
                if (seen.visible)
                    seen.rect = platform.windowRect(v);
                return Visit::Stop;
            });
            return seen;
        };
        const Rect start{500, 650, 700, 790};
        const xcb_window_t w = desktop.createWindow({start, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(seenInScan(w).visible, 10000);
        const Rect before = seenInScan(w).rect;

        const auto configure = [&](std::uint16_t mask, std::vector<std::uint32_t> values) {
            xcb_configure_window(desktop.c, w, mask, values.data());
            desktop.sync();
        };
        const Rect client = desktop.clientRect(w);
        Rect expected{before.left + dx, before.top + dy, before.right + dx + dw, before.bottom + dy + dh};
        if (change == "move") {
            configure(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                      {static_cast<std::uint32_t>(start.left + dx), static_cast<std::uint32_t>(start.top + dy)});
        } else if (change == "resize") {
            configure(XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                      {static_cast<std::uint32_t>(client.right - client.left + dw),
                       static_cast<std::uint32_t>(client.bottom - client.top + dh)});
        } else if (change == "fill") {
            configure(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                      {static_cast<std::uint32_t>(secondMonitor.left), static_cast<std::uint32_t>(secondMonitor.top),
                       static_cast<std::uint32_t>(secondMonitor.right - secondMonitor.left),
                       static_cast<std::uint32_t>(secondMonitor.bottom - secondMonitor.top)});
            expected = secondMonitor;
        } else if (change == "unmap") {
            xcb_unmap_window(desktop.c, w);
            desktop.sync();
        } else {
            desktop.destroy(w);
        }

        if (shown) {
            QTRY_COMPARE_WITH_TIMEOUT(seenInScan(w).rect, expected, 10000);
            QVERIFY(seenInScan(w).visible);
        } else {
            // Either no longer listed or listed but not shown.
            QTRY_VERIFY_WITH_TIMEOUT(!seenInScan(w).visible, 10000);
        }
        if (change != "destroy")
            desktop.destroy(w);
    }

    // A window the window manager hides (its frame unmapped) and shows
    // again must look hidden, then shown where it was, to the scans that
    // follow each change.
    void windowHiddenAndShownByTheWindowManagerIsSeen()
    {
        if (!managed)
            QSKIP("needs a window manager");
        const auto shownAt = [&](xcb_window_t w) {
            Rect rect;
            platform.visitTopLevelWindows([&](WindowHandle v) {
                if (v == w && platform.isWindowVisible(v))
                    rect = platform.windowRect(v);
                return v == w ? Visit::Stop : Visit::Continue;
            });
            return rect;
        };
        const xcb_window_t w = desktop.createWindow({{400, 500, 640, 660}, true, false, false});
        QTRY_VERIFY_WITH_TIMEOUT(shownAt(w) != Rect{}, 10000);
        const Rect before = shownAt(w);

        desktop.askWindowManager(w, "WM_CHANGE_STATE", 3);  // IconicState
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(w), Rect{}, 10000);
        desktop.askWindowManager(w, "_NET_ACTIVE_WINDOW", 2);  // from a pager: restore and raise
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(w), before, 10000);
        desktop.destroy(w);
    }

    // The owner of a window is asked once for the window's life: a later
    // change of the property is not seen while the window stays listed, and
    // a window that left the list is asked afresh.
    void ownerIsKeptWhileTheWindowIsListed()
    {
        const xcb_window_t w = desktop.createWindow({{300, 600, 500, 700}, true, false, false});
        desktop.setCardinal(w, "_NET_WM_PID", 4242);
        desktop.sync();
        QTRY_VERIFY_WITH_TIMEOUT(visits(w), 10000);
        const auto ownerInScan = [&] {
            std::uint32_t pid = 0;
            platform.visitTopLevelWindows([&](WindowHandle v) {
                if (v == w)
                    pid = platform.windowProcessId(v);
                return Visit::Continue;
            });
            return pid;
        };
        QCOMPARE(ownerInScan(), 4242u);
        desktop.setCardinal(w, "_NET_WM_PID", 5151);
        desktop.sync();
        QCOMPARE(ownerInScan(), 4242u);

        xcb_unmap_window(desktop.c, w);
        desktop.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!visits(w), 10000);
        xcb_map_window(desktop.c, w);
        desktop.sync();
        QTRY_VERIFY_WITH_TIMEOUT(visits(w), 10000);
        QCOMPARE(ownerInScan(), 5151u);
        desktop.destroy(w);
    }

    void goneWindow()
    {
        const xcb_window_t w = desktop.createWindow({{10, 10, 60, 60}, true, false, false});
        desktop.destroy(w);
        QVERIFY_EXCEPTION_THROWN(platform.windowRect(w), PlatformError);
        QVERIFY(!platform.isWindowVisible(w));
        QCOMPARE(platform.windowTitle(w), std::string());
        QCOMPARE(platform.windowProcessId(w), 0u);
    }

    void cursorPosition_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("first monitor") << 100 << 200;
        QTest::newRow("second monitor") << 2500 << 700;
        QTest::newRow("last pixel of the third") << 3 * monitorWidth - 1 << monitorHeight - 1;
    }
    void cursorPosition()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        desktop.warpPointer(x, y);
        const Point here = platform.cursorPos();
        QCOMPARE(here.x, x);
        QCOMPARE(here.y, y);
        // Worker threads get a connection of their own and see the same.
        Point fromWorker;
        std::thread([&] { fromWorker = platform.cursorPos(); }).join();
        QCOMPARE(fromWorker.x, x);
        QCOMPARE(fromWorker.y, y);
    }

    void threadConnectionsCloseWithTheirThreads()
    {
        // The server takes a few hundred clients at most; connections left
        // open by ended threads would soon exhaust it.
        std::atomic<int> failures{0};
        for (int i = 0; i < 400; ++i) {
            std::thread([&] {
                try {
                    platform.cursorPos();
                } catch (const PlatformError&) {
                    ++failures;
                }
            }).join();
        }
        QCOMPARE(failures.load(), 0);
    }

    void withoutDisplay_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("no server there") << QByteArray(":987");
    }
    void withoutDisplay()
    {
        QFETCH(QByteArray, display);
        const QByteArray saved = qgetenv("DISPLAY");
        bool walkThrew = false, cursorThrew = false, othersThrew = false;
        if (display.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
        std::thread([&] {
            try {
                platform.visitTopLevelWindows([](WindowHandle) { return Visit::Continue; });
            } catch (const PlatformError&) {
                walkThrew = true;
            }
            try {
                platform.cursorPos();
            } catch (const PlatformError&) {
                cursorThrew = true;
            }
            try {
                platform.sendClockPanelKeys();
                platform.setWindowPos(0x1234, 0, 0, 10, 10);
            } catch (...) {
                othersThrew = true;
            }
        }).join();
        qputenv("DISPLAY", saved);
        QVERIFY(walkThrew);
        QVERIFY(cursorThrew);
        QVERIFY(!othersThrew);
    }

    void setWindowPosPlacesAndRaises_data()
    {
        QTest::addColumn<Rect>("target");
        QTest::newRow("first monitor") << Rect{10, 20, 310, 220};
        QTest::newRow("clock corner of the second") << Rect{3682, 1032, 3832, 1080};
        QTest::newRow("left of the desktop") << Rect{-50, 500, 150, 600};
    }
    void setWindowPosPlacesAndRaises()
    {
        QFETCH(Rect, target);
        // Override-redirect, so no window manager adjusts the request.
        const xcb_window_t w = desktop.createWindow({{0, 0, 40, 40}, true, true, false});
        const xcb_window_t above = desktop.createWindow({{0, 0, 40, 40}, true, true, false});
        QCOMPARE(desktop.topmostRootChild(), above);
        platform.setWindowPos(w, target.left, target.top, target.right - target.left, target.bottom - target.top);
        QCOMPARE(desktop.clientRect(w), target);
        QCOMPARE(desktop.topmostRootChild(), w);
        desktop.destroy(above);
        desktop.destroy(w);
    }

    // Super+N as four key events; a Ctrl, Shift or Alt the user holds is
    // let go first (a Ctrl-click must not become Super+Ctrl+N), and keys
    // that are no modifiers stay as they are.
    void clockPanelKeysAreSuperNAfterHeldModifiers_data()
    {
        QTest::addColumn<QList<uint>>("held");  // keysyms, pressed in this order
        QTest::addColumn<QStringList>("released");
        QTest::newRow("nothing held") << QList<uint>{} << QStringList{};
        QTest::newRow("Control_L") << QList<uint>{0xffe3} << QStringList{"release 0xffe3"};
        QTest::newRow("Shift_L and Alt_L")
            << QList<uint>{0xffe1, 0xffe9} << QStringList{"release 0xffe1", "release 0xffe9"};
        QTest::newRow("the letter a") << QList<uint>{0x61} << QStringList{};
    }
    void clockPanelKeysAreSuperNAfterHeldModifiers()
    {
        QFETCH(QList<uint>, held);
        QFETCH(QStringList, released);
        QList<xcb_keycode_t> codes;
        for (const uint keysym : held) {
            codes << desktop.keycodeOf(keysym);
            QVERIFY2(codes.last() != 0, "a held key is not on the keyboard map");
            desktop.fakeKey(XCB_KEY_PRESS, codes.last());
        }
        KeyRecorder recorder;
        QVERIFY2(recorder.created && recorder.started, "the X server has no usable RECORD extension");
        platform.sendClockPanelKeys();
        const std::vector<KeyRecorder::Key> keys = recorder.stop();
        for (const xcb_keycode_t code : codes)
            desktop.fakeKey(XCB_KEY_RELEASE, code);
        QStringList seen;
        for (const auto& key : keys) {
            seen << QStringLiteral("%1 0x%2")
                        .arg(QLatin1String(key.type == XCB_KEY_PRESS ? "press" : "release"))
                        .arg(desktop.keysymOf(key.code), 0, 16);
        }
        const QStringList superN{"press 0xffeb", "press 0x6e", "release 0x6e", "release 0xffeb"};
        QCOMPARE(seen, released + superN);
    }
};

QTEST_GUILESS_MAIN(TestX11Platform)
#include "tst_x11platform.moc"
