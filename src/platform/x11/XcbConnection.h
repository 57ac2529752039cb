// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace tarnwick::x11 {

// Frees what xcb hands out with malloc (replies, errors).
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, XcbFree>;

// One X connection per thread. The platform is called from the GUI thread
// and from several workers at once; an xcb connection may be shared, but a
// connection of its own keeps each thread's replies, errors and atom cache
// apart. It is opened on first use and closed when the thread ends.
class XcbConnection {
public:
    // The calling thread's connection, opened (or reopened after the server
    // went away) on demand. Throws PlatformError when no display can be
    // reached.
    static XcbConnection& forThisThread();
    // A connection of the caller's own, not tied to a thread (the window
    // watch shares one between threads under its lock). Throws
    // PlatformError when no display can be reached.
    static std::unique_ptr<XcbConnection> open();

    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // The atom of `name`, interned once per connection.
    xcb_atom_t atom(const std::string& name);

    // The whole value of a property, however long. False when the window
    // has gone or the property is absent or has another type; `type` may be
    // XCB_GET_PROPERTY_TYPE_ANY.
    bool readProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::string& value,
                      xcb_atom_t* actualType = nullptr, std::uint8_t* format = nullptr);

    // What one window scan knows about each window, taken from the shared
    // window watch when the scan starts; the scan's questions about a
    // window are answered from here while it runs (see
    // visitXcbTopLevelWindows). Null outside a scan.
    struct WindowFacts {
        bool gone = false;      // the window no longer exists
        bool viewable = false;  // map state viewable
        bool hasRect = false;   // frame rectangle known (asked for viewable windows only)
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    using WindowFactsMap = std::unordered_map<xcb_window_t, WindowFacts>;
    const WindowFactsMap* scanFacts() const { return scanFacts_.get(); }
    void setScanFacts(std::shared_ptr<const WindowFactsMap> facts) { scanFacts_ = std::move(facts); }
    bool scanning() const { return scanFacts_ != nullptr; }

    // Facts that stay as they are for a window's whole life (its owning
    // process), kept while the window is listed.
    std::unordered_map<xcb_window_t, std::uint32_t>& processIds() { return processIds_; }

    // The outermost ancestor (the window manager's frame) last found for a
    // window of ours that is asked about often; checked against the root's
    // children before each use.
    std::unordered_map<xcb_window_t, xcb_window_t>& frames() { return frames_; }
    // The last answers of that check, and the window watch's count of
    // changes they were found at: they stand while the count stays.
    struct UncoveredAnswers {
        std::uint64_t atChanges = 0;
        std::unordered_map<xcb_window_t, bool> byWindow;
    };
    UncoveredAnswers& uncoveredAnswers() { return uncoveredAnswers_; }

private:
    explicit XcbConnection(xcb_connection_t* connection, xcb_window_t root);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::map<std::string, xcb_atom_t> atoms_;
    std::shared_ptr<const WindowFactsMap> scanFacts_;
    std::unordered_map<xcb_window_t, std::uint32_t> processIds_;
    std::unordered_map<xcb_window_t, xcb_window_t> frames_;
    UncoveredAnswers uncoveredAnswers_;
};

}  // namespace tarnwick::x11
