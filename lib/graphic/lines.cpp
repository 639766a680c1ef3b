// Lines and outline rectangles drawn pixel by pixel through punkt. The line is Bresenham's
// integer walk in one fixed variant (driving axis, d = 0 takes the minor step, walk from the
// smaller driving coordinate). Arithmetic is 32-bit so that ends near +/-32768 neither overflow
// nor stop a loop counter short; for every other input the pixels are those of 16-bit stepping.
// The pixels go through punkt's inlined form (raster.h), the same test and store per pixel.
#include <cstdint>
#include <cstdlib>

#include "graphic/graphic.h"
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
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            SwapInt(&x1, &x2);
            SwapInt(&y1, &y2);
        }
        const int32_t xincr = x2 > x1 ? 1 : -1;
        const int32_t dy = y2 - y1;
        const int32_t dx = std::abs(x2 - x1);
        int32_t d = 2 * dx - dy;
        const int32_t aincr = 2 * (dx - dy);
        const int32_t bincr = 2 * dx;
        int32_t x = x1;
        raster::plot(w, x1, y1, farbe);
        for (int32_t y = y1 + 1; y <= y2; ++y) {
            if (d >= 0) {
                x += xincr;
                d += aincr;
            } else {
                d += bincr;
            }
            raster::plot(w, x, y, farbe);
        }
        return;
    }
    if (x1 > x2) {
        SwapInt(&x1, &x2);
        SwapInt(&y1, &y2);
    }
    const int32_t yincr = y2 > y1 ? 1 : -1;
    const int32_t dx = x2 - x1;
    const int32_t dy = std::abs(y2 - y1);
    int32_t d = 2 * dy - dx;
    const int32_t aincr = 2 * (dy - dx);
    const int32_t bincr = 2 * dy;
    int32_t y = y1;
    raster::plot(w, x1, y1, farbe);
    for (int32_t x = x1 + 1; x <= x2; ++x) {
        if (d >= 0) {
            y += yincr;
            d += aincr;
        } else {
            d += bincr;
        }
        raster::plot(w, x, y, farbe);
    }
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
