// SPDX-License-Identifier: MIT
// A Linux desktop's panels as the clocks' taskbars, on the virtual desktop
// of scripts/virtual-desktop.sh (three 1920x1080 monitors side by side),
// with or without its window manager: dock windows with reserved space on
// each monitor, found by the X11 platform, and the clocks placed on them
// (and, where a window manager publishes the work area, following them).

#include "app/App.h"
#include "clock/Clock.h"
#include "clock/ClockSet.h"
#include "clock/Label.h"
#include "platform/x11/X11Platform.h"
#include "support/TestHome.h"

#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tarnwick;
using tarnwick::test::TestHome;
using Edge = Platform::TaskbarEdge;

namespace {

const Rect monitor1{0, 0, 1920, 1080}, monitor2{1920, 0, 3840, 1080}, monitor3{3840, 0, 5760, 1080};

// Dock windows of the test's own, on a connection of its own.
class Docks {
public:
    Docks() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_) == 0)
            screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~Docks()
    {
        for (const xcb_window_t w : windows_)
            xcb_destroy_window(c_, w);
        xcb_disconnect(c_);
    }
    Docks(const Docks&) = delete;
    Docks& operator=(const Docks&) = delete;
    bool ok() const { return screen_ != nullptr; }

    // A window at `rect` (right and bottom exclusive), a dock unless told
    // otherwise, with the twelve values of _NET_WM_STRUT_PARTIAL, or the
    // four of _NET_WM_STRUT, or none.
    xcb_window_t add(const Rect& rect, const std::vector<std::uint32_t>& strut, bool dock = true)
    {
        const xcb_window_t w = xcb_generate_id(c_);
        const std::uint32_t background = screen_->black_pixel;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root, static_cast<std::int16_t>(rect.left),
                          static_cast<std::int16_t>(rect.top), static_cast<std::uint16_t>(rect.right - rect.left),
                          static_cast<std::uint16_t>(rect.bottom - rect.top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen_->root_visual, XCB_CW_BACK_PIXEL, &background);
        // Ask a window manager to keep the position we chose.
        std::uint32_t hints[18] = {};
        hints[0] = 1 | 2;  // USPosition | USSize
        hints[1] = static_cast<std::uint32_t>(rect.left);
        hints[2] = static_cast<std::uint32_t>(rect.top);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                            hints);
        const xcb_atom_t type = atom(dock ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_NORMAL");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
        setStrut(w, strut);
        xcb_map_window(c_, w);
        windows_.push_back(w);
        sync();
        return w;
    }
    void setStrut(xcb_window_t w, const std::vector<std::uint32_t>& strut)
    {
        if (strut.empty())
            return;
        const char* name = strut.size() == 12 ? "_NET_WM_STRUT_PARTIAL" : "_NET_WM_STRUT";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom(name), XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(strut.size()), strut.data());
        sync();
    }
    void move(xcb_window_t w, const Rect& rect)
    {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(rect.left), static_cast<std::uint32_t>(rect.top),
                                        static_cast<std::uint32_t>(rect.right - rect.left),
                                        static_cast<std::uint32_t>(rect.bottom - rect.top)};
        xcb_configure_window(
            c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values);
        sync();
    }
    void unmap(xcb_window_t w)
    {
        xcb_unmap_window(c_, w);
        sync();
    }
    bool windowManagerRuns()
    {
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, screen_->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool runs = r && xcb_get_property_value_length(r) == 4;
        std::free(r);
        return runs;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    xcb_screen_t* screen_ = nullptr;
    std::vector<xcb_window_t> windows_;
};

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the first and last
// pixel of each along its edge.
std::vector<std::uint32_t> bottomStrut(std::uint32_t width, std::uint32_t first, std::uint32_t last)
{
    return {0, 0, 0, width, 0, 0, 0, 0, 0, 0, first, last};
}
std::vector<std::uint32_t> topStrut(std::uint32_t width, std::uint32_t first, std::uint32_t last)
{
    return {0, 0, width, 0, 0, 0, 0, 0, first, last, 0, 0};
}
std::vector<std::uint32_t> rightStrut(std::uint32_t width, std::uint32_t first, std::uint32_t last)
{
    return {0, width, 0, 0, 0, 0, first, last, 0, 0, 0, 0};
}

QString describe(const std::vector<Platform::Taskbar>& bars)
{
    QStringList parts;
    for (const Platform::Taskbar& b : bars)
        parts << QStringLiteral("%1 %2 %3").arg(b.monitor.left).arg(int(b.edge)).arg(b.thickness);
    return parts.join(QStringLiteral("; "));
}
QString bar(const Rect& monitor, Edge edge, int thickness)
{
    return QStringLiteral("%1 %2 %3").arg(monitor.left).arg(int(edge)).arg(thickness);
}

// The desk of the checks below: 40 pixels at the bottom of monitor 1, 30 at
// the top of monitor 2, 60 on the right of monitor 3.
struct ThreePanels {
    explicit ThreePanels(Docks& docks)
        : bottom1(docks.add({0, 1040, 1920, 1080}, bottomStrut(40, 0, 1919))),
          top2(docks.add({1920, 0, 3840, 30}, topStrut(30, 1920, 3839))),
          right3(docks.add({5700, 0, 5760, 1080}, rightStrut(60, 0, 1079)))
    {
    }
    xcb_window_t bottom1, top2, right3;
};

struct ClockFixture {
    ClockFixture() : app(platform, home.path())
    {
        app.rebuildClocksSignal = std::make_unique<RestartSignal>();
        app.timeStr.set(QStringLiteral("9:05 PM\n12/16/2026"));
    }
    // What the X server says about each clock window (with a window
    // manager, the frame around it).
    QStringList clockRects()
    {
        QStringList rects;
        for (const auto& clock : app.clockSet.clocks) {
            const Rect r = platform.windowRect(static_cast<WindowHandle>(clock->winId()));
            rects << QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.right - r.left).arg(r.bottom - r.top);
        }
        return rects;
    }
    // The bar each clock was built for.
    QStringList clockBars() const
    {
        QStringList bars;
        for (const auto& clock : app.clockSet.clocks)
            bars << QStringLiteral("%1 %2").arg(int(clock->taskbarEdge)).arg(clock->taskbarThickness);
        return bars;
    }
    TestHome home;
    x11::X11Platform platform;
    App app;
};

}  // namespace

class X11TaskbarsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 3); }

    void noPanelNoTaskbar()
    {
        Docks docks;
        QVERIFY(docks.ok());
        // A dock that reserves nothing (a tray such as trayer) and a
        // window that reserves space without being a dock are no panels.
        docks.add({1900, 1056, 1920, 1080}, {});
        docks.add({1920, 1040, 3840, 1080}, bottomStrut(40, 1920, 3839), false);
        x11::X11Platform platform;
        QTest::qWait(200);
        QCOMPARE(describe(platform.taskbars()), QString());
    }

    void eachPanelOnItsMonitor()
    {
        Docks docks;
        QVERIFY(docks.ok());
        ThreePanels panels(docks);
        x11::X11Platform platform;
        const QString three =
            QStringList{bar(monitor1, Edge::Bottom, 40), bar(monitor2, Edge::Top, 30), bar(monitor3, Edge::Right, 60)}
                .join(QStringLiteral("; "));
        // A window manager lists a dock once it has taken it on.
        QTRY_COMPARE(describe(platform.taskbars()), three);

        // Moved and resized: monitor 2's panel to the bottom, 30 pixels.
        docks.setStrut(panels.top2, bottomStrut(30, 1920, 3839));
        docks.move(panels.top2, {1920, 1050, 3840, 1080});
        const QString moved = QStringList{bar(monitor1, Edge::Bottom, 40), bar(monitor2, Edge::Bottom, 30),
                                          bar(monitor3, Edge::Right, 60)}
                                  .join(QStringLiteral("; "));
        QTRY_COMPARE(describe(platform.taskbars()), moved);
        // A hidden panel is none.
        docks.unmap(panels.right3);
        const QString two =
            QStringList{bar(monitor1, Edge::Bottom, 40), bar(monitor2, Edge::Bottom, 30)}.join(QStringLiteral("; "));
        QTRY_COMPARE(describe(platform.taskbars()), two);
    }

    // The older property has no range: the panel's own extent is its range.
    void olderStrutTakesThePanelsExtent()
    {
        Docks docks;
        QVERIFY(docks.ok());
        if (docks.windowManagerRuns())
            QSKIP("under openbox this dock is not found where it was put (seen, not yet understood)");
        docks.add({1920, 1044, 3840, 1080}, {0, 0, 0, 36});
        x11::X11Platform platform;
        QTRY_COMPARE(describe(platform.taskbars()), bar(monitor2, Edge::Bottom, 36));
    }

    void clocksSitOnThePanels()
    {
        Docks docks;
        QVERIFY(docks.ok());
        ThreePanels panels(docks);
        ClockFixture f;
        QTRY_VERIFY(f.platform.taskbars().size() == 3);
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockBars(), (QStringList{"1 30", "3 60"}));
        // A window manager may nudge a window it frames; without one the
        // clocks are exactly where the program put them.
        if (!docks.windowManagerRuns())
            QTRY_COMPARE(f.clockRects(), (QStringList{"3632,0 200x30", "5700,1032 60x48"}));
        QTest::qWait(300);
        import("panels");
    }

    // On the 60-pixel panel at the right edge the clock stacks its three
    // lines, each drawn no wider than the clock, as tall as they need.
    void narrowPanelsClockTextFits()
    {
        Docks docks;
        QVERIFY(docks.ok());
        ThreePanels panels(docks);
        ClockFixture f;
        // White text, which the screenshot shows on the black panel.
        for (const Setting flag : {Setting::EnableWeekDay, Setting::ForceDarkTheme})
            QVERIFY(QFile(f.home.settingsFile(flag)).open(QIODevice::WriteOnly));
        f.app.timeStr.set(QStringLiteral("9:05 PM\nWednesday\n12/16/2026"));
        QTRY_VERIFY(f.platform.taskbars().size() == 3);
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockBars(), (QStringList{"1 30", "3 60"}));
        const Clock& narrow = *f.app.clockSet.clocks.back();
        QTRY_VERIFY(narrow.isVisible());
        QCOMPARE(narrow.width(), 60);
        const Label& label = *narrow.label;
        QVERIFY(label.fitsToWidth());
        const Label::FittedText fitted = label.fittedText();
        QCOMPARE(fitted.lines.size(), 3);
        const QFontMetrics metrics(fitted.font, &label);
        for (const QString& line : fitted.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label.fittedTextBox().width(), qPrintable(line));
        QVERIFY(label.fittedTextBox().width() <= narrow.width());
        QVERIFY(3 * metrics.lineSpacing() <= label.fittedTextBox().height());
        if (!docks.windowManagerRuns())
            QCOMPARE(f.clockRects().back(),
                     QStringLiteral("5700,%1 60x%2").arg(1080 - narrow.height()).arg(narrow.height()));
        QTest::qWait(300);
        import("narrow");
    }

    // The window manager publishes the work area the panels leave; Qt
    // tells of its change, and the clocks follow. Without one, nothing
    // announces a panel's change, and the clocks stay until a rebuild.
    void clocksFollowAPanelThatMoves()
    {
        Docks docks;
        QVERIFY(docks.ok());
        if (!docks.windowManagerRuns())
            QSKIP("no window manager publishes the work area");
        ThreePanels panels(docks);
        ClockFixture f;
        QTRY_VERIFY(f.platform.taskbars().size() == 3);
        // The clocks hear of a panel's change from Qt, which tells only when
        // the work area it reads differs from the one it knew. A notice of
        // the third panel still unread here would be read after the change
        // below, with the right edge back where Qt last saw it: nothing to
        // tell. So Qt must know the three panels' work area first.
        QTRY_COMPARE(QGuiApplication::screens()[2]->availableGeometry(), QRect(3840, 30, 1860, 1010));
        f.app.clockSet.watchScreens();
        f.app.clockSet.loadClocks();
        QCOMPARE(f.clockBars(), (QStringList{"1 30", "3 60"}));

        docks.setStrut(panels.right3, bottomStrut(40, 3840, 5759));
        docks.move(panels.right3, {3840, 1040, 5760, 1080});
        QTRY_COMPARE(f.clockBars(), (QStringList{"1 30", "0 40"}));
        QTest::qWait(300);
        import("follow");
        // Monitor 2's panel gone: so is its clock.
        docks.unmap(panels.top2);
        QTRY_COMPARE(f.clockBars(), QStringList{"0 40"});
    }

private:
    // A screenshot for a person to look at, when TARNWICK_SHOTS names a folder.
    static void import(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARNWICK_SHOTS");
        if (!folder.isEmpty())
            QProcess::execute("import", {"-window", "root", folder + "/" + name + ".png"});
    }
};

QTEST_MAIN(X11TaskbarsTest)
#include "tst_x11taskbars.moc"
