// SPDX-License-Identifier: MIT
#include "platform/x11/XcbPanels.h"

#include <algorithm>
#include <cstring>

namespace tarnwick::x11 {

namespace {

using Edge = Platform::TaskbarEdge;

// Trailing bytes that do not fill a 32-bit value are dropped: 10 bytes give 2 values.
std::vector<std::uint32_t> toCardinals(const std::string& bytes)
{
    std::vector<std::uint32_t> values(bytes.size() / sizeof(std::uint32_t));
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
    if (!values.empty())
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(std::uint32_t));
    return values;
}

// How many pixels of [first, last] and [from, to) have in common.
int overlap(int first, int last, int from, int to)
{
    // `last` is inclusive and `to` exclusive, hence the + 1: 0 to 1919 against [1280, 3200) shares
    // 640. Ranges that do not meet would give a negative number, so it is raised to 0.
    return std::max(0, std::min(last + 1, to) - std::max(first, from));
}

// The one reservation of a side, placed on a monitor that shares some of
// its range and that it reaches into without passing through it. Where
// several do, the panel lies along the one nearest the reservation's inner
// end (a panel on the lower of two stacked monitors reserves the whole
// upper one too); among equals, the one sharing the most of the range.
void placeSide(const PanelStrut::Side& side, Edge edge, const std::vector<Rect>& monitors, int screenWidth,
               int screenHeight, std::vector<Platform::Taskbar>& out)
{
    // A side the panel does not reserve has width 0.
    if (side.width <= 0)
        return;
    const bool horizontal = edge == Edge::Top || edge == Edge::Bottom;
    const Rect* best = nullptr;
    int bestThickness = 0, bestShared = 0;
    for (const Rect& m : monitors) {
        const int shared = horizontal ? overlap(side.first, side.last, m.left, m.right)
                                      : overlap(side.first, side.last, m.top, m.bottom);
        const int extent = horizontal ? m.bottom - m.top : m.right - m.left;
        int thickness = 0;
        // A strut is measured from the edge of the whole X screen, so it is converted to a depth
        // inside this monitor. With two 1080-pixel monitors stacked, a top reservation of 1110 is
        // 1110 deep on the upper one, which is skipped as passed through, and 1110 - 1080 = 30 on
        // the lower one, which gets the bar.
        switch (edge) {
        case Edge::Bottom:
            thickness = m.bottom - (screenHeight - side.width);
            break;
        case Edge::Top:
            thickness = side.width - m.top;
            break;
        case Edge::Left:
            thickness = side.width - m.left;
            break;
        case Edge::Right:
            thickness = m.right - (screenWidth - side.width);
            break;
        }
        if (shared == 0 || thickness <= 0 || thickness >= extent)
            continue;
        // Both comparisons are strict, so on a full tie the monitor listed first stays.
        if (!best || thickness < bestThickness || (thickness == bestThickness && shared > bestShared)) {
            best = &m;
            bestThickness = thickness;
            bestShared = shared;
        }
    }
    if (best) {
        Platform::Taskbar bar;
        bar.monitor = *best;
        bar.edge = edge;
        bar.thickness = bestThickness;
        out.push_back(bar);
    }
}

// A window may list several types, so the atom counts at any position.
bool hasAtom(const std::string& atoms, xcb_atom_t wanted)
{
    const std::vector<std::uint32_t> list = toCardinals(atoms);
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

// The window manager's client list comes first; the root's children serve only when that property
// cannot be read. A list that is present but empty is taken as it is.
std::vector<xcb_window_t> candidateWindows(XcbConnection& x)
{
    std::string list;
    if (x.readProperty(x.root(), x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, list)) {
        const std::vector<std::uint32_t> ids = toCardinals(list);
        return {ids.begin(), ids.end()};
    }
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, x.root()), nullptr));
    if (!tree)
        throw PlatformError("cannot list the children of the X root window");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The children lie inside the reply, so they are copied out before `tree` frees it.
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool isShown(XcbConnection& x, xcb_window_t window)
{
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Viewable also requires every ancestor to be mapped. A window that vanished since it was
    // listed gives no reply and counts as not shown.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The older property has no ranges: the panel reserves along its own extent.
bool legacyStrut(XcbConnection& x, xcb_window_t window, PanelStrut& strut)
{
    std::string bytes;
    if (!x.readProperty(window, x.atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, bytes))
        return false;
    const std::vector<std::uint32_t> v = toCardinals(bytes);
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // The geometry's own position is relative to the parent, which may be a frame, so the window's
    // origin is translated to root coordinates.
    const XcbPtr<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x.root(), 0, 0), nullptr));
    if (v.size() < 4 || !geometry || !origin)
        return false;
    const int left = origin->dst_x, top = origin->dst_y;
    const int right = left + geometry->width - 1, bottom = top + geometry->height - 1;
    // Left and right reservations run along the panel's height, top and bottom ones along its
    // width, with inclusive ends. A 1920x40 panel at (0, 1040) with v[3] = 40 gives a bottom side
    // of 40 over 0 to 1919.
    strut.left = {static_cast<int>(v[0]), top, bottom};
    strut.right = {static_cast<int>(v[1]), top, bottom};
    strut.top = {static_cast<int>(v[2]), left, right};
    strut.bottom = {static_cast<int>(v[3]), left, right};
    return true;
}

bool partialStrut(XcbConnection& x, xcb_window_t window, PanelStrut& strut)
{
    std::string bytes;
    if (!x.readProperty(window, x.atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, bytes))
        return false;
    // A value that is too short counts as absent, so the caller goes on to the older property.
    const std::optional<PanelStrut> read = strutFromPartialValues(toCardinals(bytes));
    if (!read)
        return false;
    strut = *read;
    return true;
}

}  // namespace

std::optional<PanelStrut> strutFromPartialValues(const std::vector<std::uint32_t>& v)
{
    if (v.size() < 12)
        return std::nullopt;
    // The four widths come first, then a start and end pair for each side in the same order: the
    // bottom side takes its width from v[3] and its range from v[10] and v[11].
    const auto side = [&v](std::size_t width, std::size_t first) {
        return PanelStrut::Side{static_cast<int>(v[width]), static_cast<int>(v[first]), static_cast<int>(v[first + 1])};
    };
    PanelStrut strut;
    strut.left = side(0, 4);
    strut.right = side(1, 6);
    strut.top = side(2, 8);
    strut.bottom = side(3, 10);
    return strut;
}

// Each side of a strut yields at most one bar, so a panel that reserves two sides can appear
// twice, and a side that fits no monitor not at all.
std::vector<Platform::Taskbar> taskbarsFromStruts(const std::vector<PanelStrut>& struts,
                                                  const std::vector<Rect>& monitors, int screenWidth, int screenHeight)
{
    std::vector<Platform::Taskbar> found;
    for (const PanelStrut& strut : struts) {
        placeSide(strut.bottom, Edge::Bottom, monitors, screenWidth, screenHeight, found);
        placeSide(strut.top, Edge::Top, monitors, screenWidth, screenHeight, found);
        placeSide(strut.left, Edge::Left, monitors, screenWidth, screenHeight, found);
        placeSide(strut.right, Edge::Right, monitors, screenWidth, screenHeight, found);
    }
    // Bars hold a copy of their monitor's rectangle, so it is looked up by value; monitors with
    // equal rectangles share the first one's index.
    const auto monitorIndex = [&monitors](const Platform::Taskbar& bar) {
        return std::find(monitors.begin(), monitors.end(), bar.monitor) - monitors.begin();
    };
    // Bars follow the order of `monitors`, then the edge's enum value; the stable sort keeps bars
    // on the same edge of one monitor in the order their struts came.
    std::stable_sort(found.begin(), found.end(), [&](const Platform::Taskbar& a, const Platform::Taskbar& b) {
        const auto ia = monitorIndex(a), ib = monitorIndex(b);
        return ia != ib ? ia < ib : static_cast<int>(a.edge) < static_cast<int>(b.edge);
    });
    return found;
}

std::vector<PanelStrut> xcbPanelStruts(XcbConnection& x)
{
    const xcb_atom_t windowType = x.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = x.atom("_NET_WM_WINDOW_TYPE_DOCK");
    std::vector<PanelStrut> struts;
    for (const xcb_window_t window : candidateWindows(x)) {
        std::string types;
        // The type is tested first, so only docks cost the extra round trip of isShown.
        if (!x.readProperty(window, windowType, XCB_ATOM_ATOM, types) || !hasAtom(types, dock) || !isShown(x, window))
            continue;
        PanelStrut strut;
        // The partial property is preferred because it carries its own ranges; a dock with neither
        // property is left out.
        if (partialStrut(x, window, strut) || legacyStrut(x, window, strut))
            struts.push_back(strut);
    }
    return struts;
}

// The root window spans all monitors, and its far edges are what placeSide measures right and
// bottom reservations from. Both outputs stay untouched when this throws.
void xcbScreenSize(XcbConnection& x, int& width, int& height)
{
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, xcb_get_geometry(c, x.root()), nullptr));
    if (!root)
        throw PlatformError("cannot read the size of the X root window");
    width = root->width;
    height = root->height;
}

}  // namespace tarnwick::x11
