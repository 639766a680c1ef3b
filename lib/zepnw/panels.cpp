// Panels and frames: the full-screen clear, the two-colour outlined panel that is also the
// system's eraser, and the bevelled frame. Outlines are lines, areas are box fills of the video
// window; corner arithmetic of the frame rings wraps in 16 bits like the coordinates it feeds.
#include <cstdint>

#include "graphic/graphic.h"
#include "graphic/raster.h"
#include "zepnw/zepnw.h"

namespace {

constexpr uint16_t kWhite = 15;
constexpr uint16_t kDarkGrey = 8;
constexpr uint16_t kLightGrey = 7;

int16_t at(int16_t v, int d) {
    return static_cast<int16_t>(v + d);
}

// One ring `k` pixels inside the corners: top, left, right, bottom.
void ring(int16_t x, int16_t y, int16_t ex, int16_t ey, int k, uint16_t light, uint16_t dark) {
    line(at(x, k), at(y, k), at(ex, -k), at(y, k), light);
    line(at(x, k), at(y, k), at(x, k), at(ey, -k), light);
    line(at(ex, -k), at(y, k), at(ex, -k), at(ey, -k), dark);
    line(at(x, k), at(ey, -k), at(ex, -k), at(ey, -k), dark);
}

}  // namespace

void clear() {
    // Every pixel of the screen, columns 0 ... 319 by rows 0 ... 199, set to 0: the rows lie end
    // to end in the window, so this is one block fill, the same 64 000 pixels as the
    // column-by-column walk of punkt, and nothing sees the picture before all of them are done.
    raster::fill(raster::window(), 0, 0, raster::kWidth, raster::kHeight, 0);
}

void button_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t randf1, uint16_t randf2,
                uint16_t farbe) {
    const auto stored = static_cast<uint8_t>(farbe);
    if (x <= ex && y <= ey && static_cast<uint8_t>(randf1) == stored &&
        static_cast<uint8_t>(randf2) == stored) {
        // In one colour, with the corners in order, the four outline lines and the interior
        // together cover every pixel of the box exactly; the only difference is how often and
        // in which order pixels are written, which nothing can see. (The eraser's case.)
        raster::fill(raster::window(), x, y, ex + 1, ey + 1, farbe);
        return;
    }
    line(x, y, ex, y, randf1);
    line(x, y, x, ey, randf1);
    line(x, ey, ex, ey, randf2);
    line(ex, y, ex, ey, randf2);
    // The interior: columns x + 1 ... ex - 1 by rows y + 1 ... ey - 1, each pixel once in
    // farbe. Only the on-screen ones are visited (punkt would drop the others, and a panel over
    // the whole coordinate range would otherwise take 4e9 calls), a row at a time: one colour
    // and no overlap with the outline, so the order of the writes changes no pixel.
    raster::fill(raster::window(), x + 1, y + 1, ex, ey, farbe);
}

void frame_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t art) {
    if (art != 1) {
        return;
    }
    ring(x, y, ex, ey, 0, kWhite, kDarkGrey);
    ring(x, y, ex, ey, 1, kLightGrey, kLightGrey);
    ring(x, y, ex, ey, 2, kLightGrey, kLightGrey);
}
