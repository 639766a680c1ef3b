// Filled triangles and quadrilaterals as two fans of lines: two edges drawn with line, then an
// edge walked with line's own stepping, a line from every walk point to the opposite corner,
// and the same again from another edge. Relies on line and punkt; the walk keeps 32-bit state so
// that corners near +/-32768 neither overflow nor stop the loop short.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphic/graphic.h"
#include "graphic/raster.h"

namespace {

struct Corner {
    int16_t x;
    int16_t y;
};

void spoke(uint8_t* w, int32_t x, int32_t y, Corner apex, uint16_t farbe) {
    raster::plot(w, x, y, farbe);
    line(static_cast<int16_t>(x), static_cast<int16_t>(y), apex.x, apex.y, farbe);
}

// Walks the edge a-b exactly as line(a, b) steps; every walk point but the first gets a line to
// the apex (the first one's line is an edge already drawn). Leaves a and b exchanged when the
// walk ran from b to a, as line's walk would.
void fan(Corner& a, Corner& b, Corner apex, uint16_t farbe) {
    uint8_t* const w = raster::window();
    if (std::abs(b.x - a.x) < std::abs(b.y - a.y)) {
        if (a.y > b.y) {
            std::swap(a, b);
        }
        const int32_t xincr = b.x > a.x ? 1 : -1;
        const int32_t dy = b.y - a.y;
        const int32_t dx = std::abs(b.x - a.x);
        int32_t d = 2 * dx - dy;
        const int32_t aincr = 2 * (dx - dy);
        const int32_t bincr = 2 * dx;
        int32_t x = a.x;
        raster::plot(w, a.x, a.y, farbe);
        for (int32_t y = a.y + 1; y <= b.y; ++y) {
            if (d >= 0) {
                x += xincr;
                d += aincr;
            } else {
                d += bincr;
            }
            spoke(w, x, y, apex, farbe);
        }
        return;
    }
    if (a.x > b.x) {
        std::swap(a, b);
    }
    const int32_t yincr = b.y > a.y ? 1 : -1;
    const int32_t dx = b.x - a.x;
    const int32_t dy = std::abs(b.y - a.y);
    int32_t d = 2 * dy - dx;
    const int32_t aincr = 2 * (dy - dx);
    const int32_t bincr = 2 * dy;
    int32_t y = a.y;
    raster::plot(w, a.x, a.y, farbe);
    for (int32_t x = a.x + 1; x <= b.x; ++x) {
        if (d >= 0) {
            y += yincr;
            d += aincr;
        } else {
            d += bincr;
        }
        spoke(w, x, y, apex, farbe);
    }
}

}  // namespace

void dreieck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
             uint16_t farbe) {
    line(x2, y2, x3, y3, farbe);
    line(x3, y3, x1, y1, farbe);
    Corner start{x1, y1};
    Corner end{x2, y2};
    Corner third{x3, y3};
    fan(start, end, third, farbe);
    // The second fan walks from where the first ended to P3, its apex where the first started;
    // so the result depends on the order of the corners (intended: some corner orders leave
    // interior pixels unset).
    fan(end, third, start, farbe);
}

void viereck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
             int16_t y4, uint16_t farbe) {
    dreieck(x1, y1, x2, y2, x4, y4, farbe);
    dreieck(x2, y2, x3, y3, x4, y4, farbe);
}
