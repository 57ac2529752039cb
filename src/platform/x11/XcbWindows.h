// SPDX-License-Identifier: MIT
#pragma once

// The top-level windows of an X desktop seen the way the clocks need them:
// which windows there are, whether they are shown, the rectangle the user
// sees, their titles and owning processes. Window handles are X window ids.

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tarnwick::x11 {

// The top-level windows and what the clocks ask about them, kept by one X
// connection of its own that the server tells about every change: the
// root's substructure (windows and frames created, destroyed, mapped,
// unmapped, moved, resized, restacked, reparented), the client list
// property, and the structure of every listed window and its frames. A
// desktop that does not change costs one round trip per scan, however many
// windows it has; a change of anything a scan reports (the list, a listed
// window or its frame shown, hidden, moved, resized or gone) makes the next
// scan ask everything again, in a few batched rounds. Raising a window, or
// menus and tool tips coming and going, changes nothing a scan reports
// while the window manager gives the list. Scans of several threads share
// it under its lock. The queue is emptied whenever anyone asks, and by the
// owner of the descriptor (the GUI thread's notifier) when the server tells
// of something while nobody asks, so events never pile up.
class XcbWindowWatch {
public:
    XcbWindowWatch();
    ~XcbWindowWatch();
    XcbWindowWatch(const XcbWindowWatch&) = delete;
    XcbWindowWatch& operator=(const XcbWindowWatch&) = delete;

    struct Snapshot {
        std::vector<xcb_window_t> windows;  // in the order they are visited
        XcbConnection::WindowFactsMap facts;
        // Whether the window manager's client list gave the order (rather
        // than the root's stacking order), and the geometry each listed
        // window and frame had: a window raised without being moved or
        // resized changes nothing a scan reports then.
        bool managed = false;
        struct Geometry {
            int x = 0, y = 0, width = 0, height = 0, border = 0;
            bool operator==(const Geometry& o) const
            {
                return x == o.x && y == o.y && width == o.width && height == o.height && border == o.border;
            }
        };
        std::unordered_map<xcb_window_t, Geometry> geometries;
    };
    // The windows as they are now. Throws PlatformError when the display
    // cannot be reached or the root window cannot be read.
    std::shared_ptr<const Snapshot> current();
    // How many times up to now the server has told of a window shown,
    // hidden, moved, resized, restacked, made or gone: an answer found about
    // the windows stands while this stays the same. Throws PlatformError
    // when the display cannot be reached.
    std::uint64_t structureChanges();

    // Called, with the watch's lock held, for every change the server told
    // of (the window it is about; none for a change of the client list)
    // whenever the queue is emptied: so it must only take note. None: no
    // calls.
    void setChangeListener(std::function<void(xcb_window_t)> listener);
    // The connection's descriptor, which turns readable when the server has
    // told of something: takeEvents then empties the queue. Connects when
    // not yet connected. Throws PlatformError when the display cannot be
    // reached.
    int eventDescriptor();
    // False once the connection has failed (the server went away): the
    // descriptor stays readable for good then.
    bool takeEvents();

private:
    void connectAndCatchUp();
    bool drainEvents();
    bool changesWhatAScanReports(const xcb_generic_event_t* event) const;
    void rescan();

    std::mutex mutex_;
    std::unique_ptr<XcbConnection> x_;
    xcb_atom_t clientList_ = XCB_NONE;
    std::shared_ptr<const Snapshot> snapshot_;  // null: ask everything again
    std::uint64_t structureChanges_ = 0;
    std::function<void(xcb_window_t)> listener_;
};

// The windows the window manager lists in _NET_CLIENT_LIST; without a
// window manager that publishes it, the root's viewable children that are
// not override-redirect (menus and tool tips are). Throws PlatformError
// when the root window cannot be read.
//
// The list, map states and frame rectangles come from `watch`; while the
// visitor runs, isXcbWindowViewable and xcbFrameRect answer from them (on
// this thread's connection). Owning processes learnt during a scan are kept
// until a later scan no longer lists the window.
void visitXcbTopLevelWindows(XcbConnection& x, XcbWindowWatch& watch,
                             const std::function<Visit(WindowHandle)>& visitor);

// Map state "viewable": mapped, and all its ancestors mapped too. False for
// a window that has gone.
bool isXcbWindowViewable(XcbConnection& x, xcb_window_t window);

// The outer rectangle in root coordinates, right and bottom exclusive,
// including the window manager's frame and the border. Throws
// PlatformError for a window that has gone.
Rect xcbFrameRect(XcbConnection& x, xcb_window_t window);

// _NET_WM_NAME, else WM_NAME, as UTF-8; empty when neither is set.
std::string xcbWindowTitle(XcbConnection& x, xcb_window_t window);

// _NET_WM_PID; 0 when the client does not publish it. A window's owner does
// not change, so a scan remembers it (see above).
std::uint32_t xcbWindowProcessId(XcbConnection& x, xcb_window_t window);

// Whether _NET_WM_WINDOW_TYPE says the window is the desktop (the file
// manager's wallpaper and icons, as large as a monitor). False for a window
// that has gone.
bool isXcbDesktopWindow(XcbConnection& x, xcb_window_t window);

// Whether no shown child of the root above the window (its frame, with a
// window manager) overlaps it. The answer is kept on the connection until
// `watch` tells of a change. Throws PlatformError for a window that has
// gone.
bool isXcbWindowUncovered(XcbConnection& x, XcbWindowWatch& watch, xcb_window_t window);

// Moves and sizes the window and raises it to the top of the stack (a
// window manager may adjust the request). Waits until the server has taken
// it; throws PlatformError when the server refuses it.
void placeXcbWindow(XcbConnection& x, xcb_window_t window, int left, int top, int width, int height);

}  // namespace tarnwick::x11
