// SPDX-License-Identifier: MIT
#pragma once

// The top-level windows of an X desktop seen the way the clocks need them:
// which windows there are, whether they are shown, the rectangle the user
// sees, their titles and owning processes. Window handles are X window ids.

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

namespace tarnwick::x11 {

// The windows the window manager lists in _NET_CLIENT_LIST; without a
// window manager that publishes it, the root's viewable children that are
// not override-redirect (menus and tool tips are). Throws PlatformError
// when the root window cannot be read.
//
// Before the first window is visited, the map state and frame rectangle of
// every window are asked for in a few batched rounds; while the visitor
// runs, isXcbWindowViewable and xcbFrameRect answer from those replies (on
// this thread's connection). Owning processes learnt during a scan are kept
// until a later scan no longer lists the window.
void visitXcbTopLevelWindows(XcbConnection& x, const std::function<Visit(WindowHandle)>& visitor);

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

// Moves and sizes the window and raises it to the top of the stack (a
// window manager may adjust the request). Waits until the server has taken
// it; throws PlatformError when the server refuses it.
void placeXcbWindow(XcbConnection& x, xcb_window_t window, int left, int top, int width, int height);

}  // namespace tarnwick::x11
