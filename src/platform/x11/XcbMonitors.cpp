// SPDX-License-Identifier: MIT
#include "platform/x11/XcbMonitors.h"

#include <xcb/randr.h>

namespace tarnwick::x11 {

// Follows RandR's chain from the primary output to the CRTC that drives it, one round trip per
// step, and takes the rectangle from the CRTC. A step that gets no reply or finds nothing set ends
// the walk with no rectangle instead of an error.
std::optional<Rect> xcbPrimaryMonitor(XcbConnection& x)
{
    xcb_connection_t* c = x.get();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present)
        return std::nullopt;
    const XcbPtr<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(c, xcb_randr_get_output_primary(c, x.root()), nullptr));
    if (!primary || primary->output == XCB_NONE)
        return std::nullopt;
    const XcbPtr<xcb_randr_get_output_info_reply_t> output(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, primary->output, XCB_CURRENT_TIME), nullptr));
    if (!output || output->crtc == XCB_NONE)
        return std::nullopt;
    const XcbPtr<xcb_randr_get_crtc_info_reply_t> crtc(
        xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, output->crtc, XCB_CURRENT_TIME), nullptr));
    if (!crtc || crtc->width == 0 || crtc->height == 0)
        return std::nullopt;
    // Right and bottom are exclusive: x 1920 with width 1280 gives right 3200.
    return Rect{crtc->x, crtc->y, crtc->x + crtc->width, crtc->y + crtc->height};
}

}  // namespace tarnwick::x11
