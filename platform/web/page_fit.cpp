// The picture's fit in a page's room, asked by the page's script as the room changes: the
// rule is the core's (fit_in_room), so a page with a program and one with only the library's
// drawing fit the picture alike.
#include <emscripten.h>

#include "platform/view/view_geometry.h"

namespace {

double g_fit[4];

}  // namespace

extern "C" {

// The canvas's width and height and its shown width and height in CSS pixels, for a room of
// `width` x `height` CSS pixels at `ratio` device pixels each; `always_whole` as fit_in_room.
EMSCRIPTEN_KEEPALIVE const double* zfdk_fit(double width, double height, double ratio,
                                            int always_whole) {
    const pc::RoomFit fit = pc::fit_in_room(width, height, ratio, always_whole != 0);
    g_fit[0] = fit.canvas_w;
    g_fit[1] = fit.canvas_h;
    g_fit[2] = fit.shown_w;
    g_fit[3] = fit.shown_h;
    return g_fit;
}
}
