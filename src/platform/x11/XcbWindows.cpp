// SPDX-License-Identifier: MIT
#include "platform/x11/XcbWindows.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace tarnwick::x11 {

namespace {

std::string hexId(xcb_window_t window)
{
    std::ostringstream out;
    out << "0x" << std::hex << window;
    return out.str();
}

std::vector<xcb_window_t> toWindowIds(const std::string& bytes)
{
    std::vector<xcb_window_t> ids(bytes.size() / sizeof(xcb_window_t));
    if (!ids.empty())  // an empty list (no windows yet) has no buffer to copy into
        std::memcpy(ids.data(), bytes.data(), ids.size() * sizeof(xcb_window_t));
    return ids;
}

// Top first, the way a window list of a desktop is usually ordered.
std::vector<xcb_window_t> viewableRootChildren(XcbConnection& x)
{
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, x.root()), nullptr));
    if (!tree)
        throw PlatformError("cannot list the children of the X root window");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());

    // Ask for all attributes first and collect the answers afterwards: one
    // round trip instead of one per window.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_window_attributes(c, children[i]));

    std::vector<xcb_window_t> result;
    for (int i = count - 1; i >= 0; --i) {
        const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookies[static_cast<std::size_t>(i)], nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            result.push_back(children[i]);
    }
    return result;
}

// The ancestor just below the root: the window manager's frame when it
// reparents, the window itself otherwise.
xcb_window_t outermostAncestor(XcbConnection& x, xcb_window_t window)
{
    xcb_connection_t* c = x.get();
    for (;;) {
        const XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            throw PlatformError("the X window " + hexId(window) + " no longer exists");
        if (tree->parent == x.root() || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

std::string latin1ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

void dropTrailingNuls(std::string& text)
{
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
}

// Everything a scan asks about its windows, asked for all of them at once:
// the requests of a round all go out before the first reply is read, so a
// scan costs a few round trips however many windows there are, rather than
// several per window. Round one asks each window's map state, parent and
// geometry; each further round climbs one level towards the root for the
// windows whose parent is not the root yet (the window manager's frame),
// until every one has reached its outermost ancestor.
//
// Every window asked about is watched from then on (its structure events),
// the watch being asked for before the question so that no change between
// the two goes unseen.
void learnWindowFacts(XcbConnection& x, const std::vector<xcb_window_t>& windows, XcbConnection::WindowFactsMap& facts,
                      std::unordered_map<xcb_window_t, XcbWindowWatch::Snapshot::Geometry>& geometries)
{
    using Facts = XcbConnection::WindowFacts;
    xcb_connection_t* c = x.get();
    facts.clear();
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;

    std::vector<xcb_get_window_attributes_cookie_t> attributeCookies;
    attributeCookies.reserve(windows.size());
    // Per window still climbing: the window, the ancestor asked about.
    struct Climb {
        xcb_window_t window;
        xcb_window_t ancestor;
        xcb_query_tree_cookie_t tree;
        xcb_get_geometry_cookie_t geometry;
    };
    std::vector<Climb> climbs;
    climbs.reserve(windows.size());
    for (const xcb_window_t window : windows) {
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &structure);
        attributeCookies.push_back(xcb_get_window_attributes(c, window));
        climbs.push_back({window, window, xcb_query_tree(c, window), xcb_get_geometry(c, window)});
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Facts& f = facts[windows[i]];
        const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributeCookies[i], nullptr));
        f.gone = !attributes;
        f.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // A reparenting window manager nests a client one or two levels deep;
    // the bound only guards against a tree that keeps changing under us.
    for (int depth = 0; !climbs.empty() && depth < 16; ++depth) {
        std::vector<Climb> next;
        for (const Climb& climb : climbs) {
            const XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, climb.tree, nullptr));
            const XcbPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, climb.geometry, nullptr));
            Facts& f = facts[climb.window];
            if (!tree || !geometry) {
                // The window (or its frame) went away during the scan; the
                // window is asked directly if the scan wants to know more.
                if (climb.ancestor == climb.window)
                    f.gone = true;
                continue;
            }
            geometries[climb.ancestor] = {geometry->x, geometry->y, geometry->width, geometry->height,
                                          geometry->border_width};
            if (f.gone)
                continue;
            if (tree->parent == x.root() || tree->parent == XCB_WINDOW_NONE) {
                // The outermost ancestor: its position is in root coordinates.
                // Hidden windows climb too, so that the frame that shows one
                // again is watched, but nobody asks for their rectangle.
                if (!f.viewable)
                    continue;
                const int border = 2 * geometry->border_width;
                f.hasRect = true;
                f.left = geometry->x;
                f.top = geometry->y;
                f.right = geometry->x + geometry->width + border;
                f.bottom = geometry->y + geometry->height + border;
                continue;
            }
            next.push_back({climb.window, tree->parent, {}, {}});
        }
        for (Climb& climb : next) {
            xcb_change_window_attributes(c, climb.ancestor, XCB_CW_EVENT_MASK, &structure);
            climb.tree = xcb_query_tree(c, climb.ancestor);
            climb.geometry = xcb_get_geometry(c, climb.ancestor);
        }
        climbs = std::move(next);
    }
    // Replies of an abandoned climb are collected so none stays queued.
    for (const Climb& climb : climbs) {
        std::free(xcb_query_tree_reply(c, climb.tree, nullptr));
        std::free(xcb_get_geometry_reply(c, climb.geometry, nullptr));
    }
}

// Lends the snapshot to the visitor's questions and takes it back when the
// scan ends, however it ends.
class ScanInProgress {
public:
    ScanInProgress(XcbConnection& x, const std::shared_ptr<const XcbWindowWatch::Snapshot>& snapshot) : x_(x)
    {
        x_.setScanFacts(std::shared_ptr<const XcbConnection::WindowFactsMap>(snapshot, &snapshot->facts));
    }
    ~ScanInProgress() { x_.setScanFacts(nullptr); }
    ScanInProgress(const ScanInProgress&) = delete;
    ScanInProgress& operator=(const ScanInProgress&) = delete;

private:
    XcbConnection& x_;
};

const XcbConnection::WindowFacts* scanFactsOf(XcbConnection& x, xcb_window_t window)
{
    const auto* facts = x.scanFacts();
    if (!facts)
        return nullptr;
    const auto found = facts->find(window);
    return found == facts->end() ? nullptr : &found->second;
}

}  // namespace

XcbWindowWatch::XcbWindowWatch() = default;

XcbWindowWatch::~XcbWindowWatch() = default;

// With the lock held: connected (again, when the server went away), and
// every event of a change made before this call taken in.
void XcbWindowWatch::connectAndCatchUp()
{
    if (!x_ || xcb_connection_has_error(x_->get()) != 0) {
        const bool again = x_ != nullptr;
        snapshot_.reset();
        x_.reset();  // the server went away: start over
        std::unique_ptr<XcbConnection> x = XcbConnection::open();
        clientList_ = x->atom("_NET_CLIENT_LIST");
        // Watched before the first question, so every later change is told.
        const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x->get(), x->root(), XCB_CW_EVENT_MASK, &rootEvents);
        x_ = std::move(x);
        ++structureChanges_;  // answers found on the old connection count for nothing
        if (again && listener_)
            listener_(XCB_WINDOW_NONE);  // anything may have changed meanwhile
    }
    // A round trip: the server sends the events of every change it made
    // before answering, so once the answer is here, the queue holds them
    // all (a change made just before the question is not missed).
    xcb_connection_t* c = x_->get();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (drainEvents())
        snapshot_.reset();
}

std::shared_ptr<const XcbWindowWatch::Snapshot> XcbWindowWatch::current()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    connectAndCatchUp();
    if (snapshot_)
        return snapshot_;
    rescan();
    // Events of changes made while the scan asked wait in the queue, where
    // the descriptor no longer shows them: taken in now, they make the next
    // scan ask again, and the listener hears of them.
    const std::shared_ptr<const Snapshot> scanned = snapshot_;
    if (drainEvents())
        snapshot_.reset();
    return scanned;
}

std::uint64_t XcbWindowWatch::structureChanges()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    connectAndCatchUp();
    return structureChanges_;
}

void XcbWindowWatch::setChangeListener(std::function<void(xcb_window_t)> listener)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

int XcbWindowWatch::eventDescriptor()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    connectAndCatchUp();
    return xcb_get_file_descriptor(x_->get());
}

bool XcbWindowWatch::takeEvents()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!x_ || xcb_connection_has_error(x_->get()) != 0)
        return false;
    if (drainEvents())
        snapshot_.reset();
    return true;
}

namespace {

// The window a structure event is about (the one created, destroyed,
// mapped, moved, ...), or none for other events.
xcb_window_t windowOfStructureEvent(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY:
        return reinterpret_cast<const xcb_create_notify_event_t*>(event)->window;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
    case XCB_GRAVITY_NOTIFY:
        return reinterpret_cast<const xcb_gravity_notify_event_t*>(event)->window;
    case XCB_CIRCULATE_NOTIFY:
        return reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->window;
    default:
        return XCB_WINDOW_NONE;
    }
}

}  // namespace

bool XcbWindowWatch::drainEvents()
{
    bool changed = false;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(x_->get())) {
        const XcbPtr<xcb_generic_event_t> event(raw);
        const std::uint8_t type = raw->response_type & 0x7f;
        // Every event the server itself sends here, but for property changes
        // and errors, is about windows shown, hidden, moved or restacked.
        const bool structure = (raw->response_type & 0x80) == 0 && type != 0 && type != XCB_PROPERTY_NOTIFY;
        if (structure)
            ++structureChanges_;
        const bool reported = changesWhatAScanReports(raw);
        changed = changed || reported;
        if (listener_ && (structure || reported))
            listener_(windowOfStructureEvent(raw));
    }
    return changed;
}

bool XcbWindowWatch::changesWhatAScanReports(const xcb_generic_event_t* event) const
{
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == 0)
        return false;  // an error about a window that went away while asked about
    // Sent by a client, not by the server: a window manager tells a client
    // where its frame put it this way (in root coordinates). The server's
    // own event tells of every real change.
    if ((event->response_type & 0x80) != 0)
        return false;
    if (type == XCB_PROPERTY_NOTIFY)
        // The active window, the stacking list, desktop names, ...: only
        // the client list is something a scan reads.
        return reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == clientList_;
    if (!snapshot_ || !snapshot_->managed)
        return true;  // the scan lists the root's children: any change of them counts

    // With the window manager's list, only the listed windows and their
    // frames matter; a window it has not listed yet (a new frame, a menu,
    // a tool tip) comes in with the list's next change.
    const xcb_window_t window = windowOfStructureEvent(event);
    const auto known = snapshot_->geometries.find(window);
    if (known == snapshot_->geometries.end())
        return window == XCB_WINDOW_NONE;
    if (type == XCB_CONFIGURE_NOTIFY) {
        // Raised or lowered only: the list's order and every rectangle stay.
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        return !(known->second == Snapshot::Geometry{configure->x, configure->y, configure->width, configure->height,
                                                     configure->border_width});
    }
    return true;
}

void XcbWindowWatch::rescan()
{
    XcbConnection& x = *x_;
    auto snapshot = std::make_shared<Snapshot>();
    std::string clientList;
    const bool managed = x.readProperty(x.root(), clientList_, XCB_ATOM_WINDOW, clientList);
    snapshot->managed = managed;
    snapshot->windows = managed ? toWindowIds(clientList) : viewableRootChildren(x);
    learnWindowFacts(x, snapshot->windows, snapshot->facts, snapshot->geometries);
    // Events of changes made while the scan asked are kept queued for the
    // next scan: it asks again, which costs a little but misses nothing.
    snapshot_ = std::move(snapshot);
}

void visitXcbTopLevelWindows(XcbConnection& x, XcbWindowWatch& watch, const std::function<Visit(WindowHandle)>& visitor)
{
    const std::shared_ptr<const XcbWindowWatch::Snapshot> snapshot = watch.current();
    const std::vector<xcb_window_t>& windows = snapshot->windows;

    // Owners are kept only for windows that are still listed (the snapshot
    // has facts of every listed window): a window id the server hands out
    // again later belongs to a new window.
    for (auto it = x.processIds().begin(); it != x.processIds().end();)
        it = snapshot->facts.count(it->first) ? std::next(it) : x.processIds().erase(it);

    const ScanInProgress scan(x, snapshot);
    for (const xcb_window_t window : windows) {
        if (visitor(window) == Visit::Stop)
            return;
    }
}

bool isXcbWindowViewable(XcbConnection& x, xcb_window_t window)
{
    if (const auto* facts = scanFactsOf(x, window))
        return !facts->gone && facts->viewable;
    xcb_connection_t* c = x.get();
    const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

Rect xcbFrameRect(XcbConnection& x, xcb_window_t window)
{
    if (const auto* facts = scanFactsOf(x, window)) {
        if (facts->gone)
            throw PlatformError("the X window " + hexId(window) + " no longer exists");
        if (facts->hasRect)
            return Rect{facts->left, facts->top, facts->right, facts->bottom};
    }
    xcb_connection_t* c = x.get();
    const xcb_window_t frame = outermostAncestor(x, window);
    // The frame's parent is the root, so its position is in root coordinates.
    const XcbPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
    if (!geometry)
        throw PlatformError("the X window " + hexId(window) + " no longer exists");
    const int border = 2 * geometry->border_width;
    return Rect{geometry->x, geometry->y, geometry->x + geometry->width + border,
                geometry->y + geometry->height + border};
}

std::string xcbWindowTitle(XcbConnection& x, xcb_window_t window)
{
    std::string title;
    if (x.readProperty(window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"), title)) {
        dropTrailingNuls(title);
        return title;
    }
    xcb_atom_t type = XCB_NONE;
    if (!x.readProperty(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, title, &type))
        return {};
    dropTrailingNuls(title);
    // WM_NAME is usually STRING, which is Latin-1 by definition.
    return type == x.atom("UTF8_STRING") ? title : latin1ToUtf8(title);
}

bool isXcbDesktopWindow(XcbConnection& x, xcb_window_t window)
{
    std::string value;
    std::uint8_t format = 0;
    if (!x.readProperty(window, x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, value, nullptr, &format) || format != 32)
        return false;
    const xcb_atom_t desktop = x.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= value.size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t type = XCB_NONE;
        std::memcpy(&type, value.data() + at, sizeof type);
        if (type == desktop)
            return true;
    }
    return false;
}

std::uint32_t xcbWindowProcessId(XcbConnection& x, xcb_window_t window)
{
    if (const auto known = x.processIds().find(window); known != x.processIds().end())
        return known->second;
    std::string value;
    std::uint8_t format = 0;
    if (!x.readProperty(window, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, value, nullptr, &format) || format != 32 ||
        value.size() < sizeof(std::uint32_t))
        return 0;  // not kept: a client may publish it after mapping
    std::uint32_t pid = 0;
    std::memcpy(&pid, value.data(), sizeof pid);
    // Kept only for windows a scan listed, so that the pruning of the next
    // scan forgets it with the window.
    if (x.scanning())
        x.processIds().emplace(window, pid);
    return pid;
}

namespace {

// The whole question, asked of the server: the root's children with the
// frame's rectangle in one round trip, the windows above the frame in one
// more (as many replies as there are windows above it).
bool askWhetherUncovered(XcbConnection& x, xcb_window_t window)
{
    xcb_connection_t* c = x.get();
    // The frame is remembered, and asked for again only when it is no
    // longer a child of the root (a window manager that started anew).
    auto& frames = x.frames();
    const auto known = frames.find(window);
    const bool remembered = known != frames.end();
    const xcb_window_t frame = remembered ? known->second : outermostAncestor(x, window);
    const xcb_get_geometry_cookie_t frameGeometry = xcb_get_geometry(c, frame);
    const XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, x.root()), nullptr));
    const XcbPtr<xcb_get_geometry_reply_t> own(xcb_get_geometry_reply(c, frameGeometry, nullptr));
    if (!tree)
        throw PlatformError("cannot list the children of the X root window");
    // Bottom to top: every child after the frame is above it. A window
    // manager keeps some of its own there, shown but off the screen.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int at = count - 1;
    while (at >= 0 && children[at] != frame)
        --at;
    if (at < 0 || !own) {
        frames.erase(window);
        if (remembered)
            return askWhetherUncovered(x, window);  // ask for the frame anew
        throw PlatformError("the X window " + hexId(window) + " no longer exists");
    }
    if (frames.size() > 16)
        frames.clear();  // windows of ours that have gone (clocks made anew)
    frames[window] = frame;

    struct Above {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
    };
    std::vector<Above> above;
    for (int i = at + 1; i < count; ++i)
        above.push_back({xcb_get_window_attributes(c, children[i]), xcb_get_geometry(c, children[i])});
    const auto overlaps = [&own](const xcb_get_geometry_reply_t& g) {
        const int border = 2 * g.border_width, ownBorder = 2 * own->border_width;
        return g.x < own->x + own->width + ownBorder && own->x < g.x + g.width + border &&
               g.y < own->y + own->height + ownBorder && own->y < g.y + g.height + border;
    };
    bool covered = false;
    for (const Above& a : above) {
        const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, a.attributes, nullptr));
        const XcbPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, a.geometry, nullptr));
        covered = covered ||
                  (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE && overlaps(*geometry));
    }
    return !covered;
}

}  // namespace

bool isXcbWindowUncovered(XcbConnection& x, XcbWindowWatch& watch, xcb_window_t window)
{
    // A clock asks ten times a second, and the answer changes only when a
    // window is shown, hidden, moved, resized, restacked, made or gone,
    // which the watch hears of: until then the last answer stands, and a
    // check costs one small round trip however many windows are open.
    auto& answers = x.uncoveredAnswers();
    const std::uint64_t changes = watch.structureChanges();
    if (changes != answers.atChanges || answers.byWindow.size() > 16) {
        answers.byWindow.clear();  // (more than 16: windows of ours that have gone)
        answers.atChanges = changes;
    }
    if (const auto known = answers.byWindow.find(window); known != answers.byWindow.end())
        return known->second;
    const bool uncovered = askWhetherUncovered(x, window);
    answers.byWindow[window] = uncovered;
    return uncovered;
}

void placeXcbWindow(XcbConnection& x, xcb_window_t window, int left, int top, int width, int height)
{
    // The value list follows the order of the mask bits; negative
    // coordinates travel as their two's complement.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                    static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                    XCB_STACK_MODE_ABOVE};
    const std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE;
    const XcbPtr<xcb_generic_error_t> error(
        xcb_request_check(x.get(), xcb_configure_window_checked(x.get(), window, mask, values)));
    if (error) {
        throw PlatformError("cannot place the X window " + hexId(window) + " (X error " +
                            std::to_string(error->error_code) + ")");
    }
}

}  // namespace tarnwick::x11
