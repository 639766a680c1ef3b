// Window scale and letterbox arithmetic for the window backend.
#include "platform/view/view_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/picture.h"

namespace pc {

// Windows are sized in whole multiples of 320 by this height, and letterbox then centres the same
// shape in whatever output results; sharp_factor takes such a rectangle. fit_in_room stands apart:
// it is fixed at 4:3 and works in doubles, since its scale may be fractional.
int picture_view_height(bool aspect) {
    return aspect ? kAspectHeight : kScreenHeight;
}

int fit_scale(int usable_w, int usable_h, bool aspect) {
    const int k = std::min(usable_w / kScreenWidth, usable_h / picture_view_height(aspect));
    return std::max(k, 1);
}

int chosen_scale(int requested, int usable_w, int usable_h, bool aspect) {
    const int fits = fit_scale(usable_w, usable_h, aspect);
    return requested > 0 ? std::min(requested, fits) : fits;
}

ViewRect window_size(int scale, bool aspect) {
    return {0, 0, kScreenWidth * scale, picture_view_height(aspect) * scale};
}

ViewRect centred_in(const ViewRect& size, const ViewRect& room) {
    // A size larger than the room gives a negative margin; zero keeps the top left inside.
    return {room.x + std::max(0, (room.w - size.w) / 2), room.y + std::max(0, (room.h - size.h) / 2),
            size.w, size.h};
}

ViewRect letterbox(int out_w, int out_h, bool aspect) {
    const int64_t shape_w = kScreenWidth;
    const int64_t shape_h = picture_view_height(aspect);
    ViewRect r;
    // Cross-multiplied in 64 bits to avoid rounding and overflow. A 1920 x 1080 output at 4:3
    // gives 460800 >= 345600, hence width 1440 and x 240.
    if (out_w * shape_h >= out_h * shape_w) {
        // Wider than the picture: full height, bars left and right.
        r.h = out_h;
        r.w = static_cast<int>((out_h * shape_w + shape_h / 2) / shape_h);
    } else {
        r.w = out_w;
        r.h = static_cast<int>((out_w * shape_h + shape_w / 2) / shape_w);
    }
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

RoomFit fit_in_room(double room_w, double room_h, double ratio, bool always_whole) {
    // Plain comparisons rather than std::min and std::max, which the page's size-optimised
    // build keeps as calls through memory.
    const double across = room_w * ratio / kScreenWidth;
    const double down = room_h * ratio / kAspectHeight;
    const double fit = down < across ? down : across;
    const double whole = std::floor(fit);
    // A 600 x 600 room at ratio 1 fits 1.875; whole 1 is below 1.406, so 1.875 stays and the
    // canvas scale becomes 2. With always_whole, 1 is kept.
    const double size = whole >= (always_whole ? 1.0 : 0.75 * fit) ? whole : fit;
    const int scale = size > 1.0 ? static_cast<int>(std::ceil(size)) : 1;
    return {kScreenWidth * scale, kScreenHeight * scale, kScreenWidth * size / ratio,
            kAspectHeight * size / ratio};
}

int sharp_factor(const ViewRect& rect, int max_texture_w, int max_texture_h) {
    // Rounded up per axis: 1440 x 1080 needs 5 across but 6 down, so 6.
    const int want = std::max((rect.w + kScreenWidth - 1) / kScreenWidth,
                              (rect.h + kScreenHeight - 1) / kScreenHeight);
    int room = want;
    if (max_texture_w > 0) {
        room = std::min(room, max_texture_w / kScreenWidth);
    }
    if (max_texture_h > 0) {
        room = std::min(room, max_texture_h / kScreenHeight);
    }
    return std::max(1, room);
}

}  // namespace pc
