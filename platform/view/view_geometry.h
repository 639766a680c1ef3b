// Where the 320 x 200 picture goes in a window: the window scale, the letterboxed picture
// rectangle and the factor of the sharp intermediate picture. Plain arithmetic, no SDL; the
// pointer's place on the picture is the machine's (platform/machine/pointer.h).
#pragma once

#include <cstdint>

namespace pc {

// A rectangle of output pixels (or a size, with x and y 0).
struct ViewRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Height the 200 rows take at width 320 shown at 4:3 (pixels 1.2 times as tall).
constexpr int kAspectHeight = 240;
// Height the 200 rows take at width 320: kAspectHeight at 4:3, else 200.
int picture_view_height(bool aspect);
// Largest whole-number scale whose window fits the usable desktop area (less the window
// manager's frame), never below 1.
int fit_scale(int usable_w, int usable_h, bool aspect);
// The scale to open at: `requested` (0: none) where it fits, else the largest that fits.
int chosen_scale(int requested, int usable_w, int usable_h, bool aspect);
// Window size at a whole-number scale.
ViewRect window_size(int scale, bool aspect);
// A window's inside of `size` centred in `room` (where it may go), its top left never
// outside the room even when it is larger.
ViewRect centred_in(const ViewRect& size, const ViewRect& room);
// The largest rectangle of the picture's shape centred in an output of out_w x out_h.
ViewRect letterbox(int out_w, int out_h, bool aspect);
// The picture in a page's room of room_w x room_h CSS pixels, `ratio` device pixels each, at
// 4:3: device pixels per picture column a whole number where that fills at least three
// quarters of the room, else all the room (a small or upright phone); a whole number whenever
// one fits with `always_whole` (a room that is not the screen's, where a smaller picture
// loses nothing). The canvas holds the picture at the next whole
// scale; the page shows it in shown_w x shown_h CSS pixels, and the browser's smooth scaling
// of the 4:3 stretch blends rows only, as columns map one to one.
struct RoomFit {
    int canvas_w = 0;
    int canvas_h = 0;
    double shown_w = 0.0;
    double shown_h = 0.0;
};
RoomFit fit_in_room(double room_w, double room_h, double ratio, bool always_whole);
// Whole-number factor k for the nearest-neighbour 320k x 200k picture that is then filtered
// down to `rect`: the smallest with no upscaling left for the filter, within the texture limits
// (0: no limit).
int sharp_factor(const ViewRect& rect, int max_texture_w, int max_texture_h);

}  // namespace pc
