// Allegro 4 as a painter: an 8-bit memory bitmap with the system driver "none", so no display
// is needed. Colours are palette indices, as ours; text goes through the built-in 8 x 8 font.
#include <allegro.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "painter.h"

namespace bench {
namespace {

BITMAP* g_bitmap = nullptr;

void open() {
    if (g_bitmap == nullptr) {
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        g_bitmap = create_bitmap_ex(8, 320, 200);
    }
    clear_to_color(g_bitmap, 0);
}

void points(const std::vector<Point>& list) {
    for (const Point& p : list) {
        putpixel(g_bitmap, p.x, p.y, p.c);
    }
}

void lines(const std::vector<Segment>& list) {
    for (const Segment& l : list) {
        line(g_bitmap, l.x1, l.y1, l.x2, l.y2, l.c);
    }
}

void triangles(const std::vector<Triangle>& list) {
    for (const Triangle& t : list) {
        triangle(g_bitmap, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.c);
    }
}

void circles(const std::vector<Circle>& list) {
    for (const Circle& c : list) {
        circle(g_bitmap, c.x, c.y, c.r, c.c);
    }
}

void arcs(const std::vector<Circle>& list) {
    // Allegro counts 256 units per turn: 0 ... 128 is half a turn.
    for (const Circle& c : list) {
        arc(g_bitmap, c.x, c.y, itofix(0), itofix(128), c.r, c.c);
    }
}

void panels(const std::vector<Box>& list) {
    for (const Box& b : list) {
        rectfill(g_bitmap, b.x, b.y, b.ex, b.ey, b.c);
    }
}

void texts(const std::vector<Text>& list) {
    for (const Text& t : list) {
        textout_ex(g_bitmap, font, t.s, t.x, t.y, t.c, 0);
    }
}

void wipe() {
    clear_bitmap(g_bitmap);
}

void palette(const std::vector<uint8_t>& rgb) {
    alignas(64) static PALETTE table;  // on a cache line, as ours and SDL's
    static const bool made = [&rgb] {
        for (int k = 0; k < 250; ++k) {
            table[k].r = rgb[3 * k];
            table[k].g = rgb[3 * k + 1];
            table[k].b = rgb[3 * k + 2];
        }
        return true;
    }();
    (void)made;
    set_palette_range(table, 0, 249, FALSE);
}

uint8_t pixel(int x, int y) {
    return static_cast<uint8_t>(getpixel(g_bitmap, x, y));
}

}  // namespace

const Painter& allegro4() {
    static const Painter p{"allegro4", open,   points, lines, triangles, circles,
                           arcs,       panels, texts,  wipe,  palette,   pixel};
    return p;
}

}  // namespace bench
