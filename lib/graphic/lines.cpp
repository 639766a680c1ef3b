// Lines and outline rectangles drawn pixel by pixel through punkt. The line is the library's
// Bresenham walk (line_walk.h); its 32-bit state gives, for ends away from +/-32768, the pixels
// of 16-bit stepping. The pixels go through punkt's inlined form (raster.h), the same test and
// store per pixel.
#include <cstdint>

#include "graphic/graphic.h"
#include "graphic/line_walk.h"
#include "graphic/raster.h"

namespace {

void toggle(int32_t x, int32_t y) {
    const auto px = static_cast<int16_t>(x);
    const auto py = static_cast<int16_t>(y);
    punkt(px, py, static_cast<uint16_t>(getpunkt(px, py) + 128));
}

}  // namespace

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t farbe) {
    uint8_t* const w = raster::window();
    if (y1 == y2) {
        // A row: the x walk never takes a minor step (d stays -dx), so its pixels are the run
        // between the ends, of which punkt keeps the on-screen part.
        const int32_t left = x1 < x2 ? x1 : x2;
        const int32_t right = x1 < x2 ? x2 : x1;
        raster::fill(w, left, y1, right + 1, y1 + 1, farbe);
        return;
    }
    if (x1 == x2) {
        // A column, likewise: the y walk keeps x.
        const int32_t top = y1 < y2 ? y1 : y2;
        const int32_t bottom = y1 < y2 ? y2 : y1;
        raster::fill(w, x1, top, x1 + 1, bottom + 1, farbe);
        return;
    }
    const auto plot = [w, farbe](int32_t x, int32_t y) { raster::plot(w, x, y, farbe); };
    raster::walk_line(x1, y1, x2, y2, plot, plot);
}

void SwapInt(int16_t* i1, int16_t* i2) {
    const int16_t kept = *i2;
    *i2 = *i1;
    *i1 = kept;
}

void rect(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t fa) {
    uint8_t* const w = raster::window();
    for (int32_t i = x; i <= ex; ++i) {
        raster::plot(w, i, y, fa);
    }
    for (int32_t i = x; i <= ex; ++i) {
        raster::plot(w, i, ey, fa);
    }
    for (int32_t i = y; i < ey; ++i) {
        raster::plot(w, x, i, fa);
    }
    for (int32_t i = y; i < ey; ++i) {
        raster::plot(w, ex, i, fa);
    }
}

void recta(int16_t x, int16_t y, int16_t ex, int16_t ey) {
    if (x > ex) {
        SwapInt(&x, &ex);
    }
    if (y > ey) {
        SwapInt(&y, &ey);
    }
    for (int32_t i = x; i <= ex; ++i) {
        toggle(i, y);
    }
    for (int32_t i = x; i <= ex; ++i) {
        toggle(i, ey);
    }
    for (int32_t i = y + 1; i < ey; ++i) {
        toggle(x, i);
    }
    for (int32_t i = y + 1; i < ey; ++i) {
        toggle(ex, i);
    }
}
