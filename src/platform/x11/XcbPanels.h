// SPDX-License-Identifier: MIT
#pragma once

// The panels of an X desktop standing in for Windows' taskbars: dock
// windows that reserve space along an edge of the screen
// (_NET_WM_STRUT_PARTIAL, or the older _NET_WM_STRUT).

#include "platform/Platform.h"
#include "platform/x11/XcbConnection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick::x11 {

// The space one panel reserves. Each width counts from that edge of the
// whole X screen (not of a monitor); each range is the first and last
// pixel along the edge that the reservation covers.
struct PanelStrut {
    struct Side {
        int width = 0;
        int first = 0, last = -1;
    };
    Side left, right, top, bottom;
};

// The taskbars the struts make, each on its monitor with its thickness
// there (the width minus the gap between the monitor and the screen's
// edge; see XcbPanels.cpp for which monitor). Sorted by monitor, in the
// order of `monitors`, and then by edge: bottom, top, left, right.
std::vector<Platform::Taskbar> taskbarsFromStruts(const std::vector<PanelStrut>& struts,
                                                  const std::vector<Rect>& monitors, int screenWidth, int screenHeight);

// The reservation a _NET_WM_STRUT_PARTIAL property holds: the widths of
// the left, right, top and bottom sides, then the first and last pixel of
// each side's range in the same order. Nothing with fewer than twelve.
std::optional<PanelStrut> strutFromPartialValues(const std::vector<std::uint32_t>& values);

// The struts of the shown dock windows: those the window manager lists in
// _NET_CLIENT_LIST or, without one, the root's shown children. A dock
// with the older _NET_WM_STRUT reserves along its own extent. Throws
// PlatformError when the root window cannot be read.
std::vector<PanelStrut> xcbPanelStruts(XcbConnection& x);

// The size of the X screen in pixels. Throws PlatformError when the root
// window cannot be read.
void xcbScreenSize(XcbConnection& x, int& width, int& height);

}  // namespace tarnwick::x11
