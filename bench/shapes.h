// The shape lists every library draws in one run: generated once from fixed seeds, so that
// ours, SDL2_gfx and Allegro 4 get exactly the same points, lines, triangles, circles, panels,
// strings and palette. Colours are register numbers of the 256-colour mode's default palette.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct Point {
    int16_t x, y;
    uint8_t c;
};
struct Segment {
    int16_t x1, y1, x2, y2;
    uint8_t c;
};
struct Triangle {
    int16_t x1, y1, x2, y2, x3, y3;
    uint8_t c;
};
struct Circle {
    int16_t x, y, r;
    uint8_t c;
};
// Inclusive corners (x, y)-(ex, ey), as all three libraries take them.
struct Box {
    int16_t x, y, ex, ey;
    uint8_t c;
};
struct Text {
    int16_t x, y;
    uint8_t c;
    const char* s;
};

struct Shapes {
    std::vector<Point> points;              // a quarter of them off the screen
    std::vector<Segment> lines;             // random lengths and slopes, some clipped
    std::vector<Triangle> triangles;        // filled, small to large, a few clipped
    std::vector<Triangle> small_triangles;  // filled, 4 to 16 pixels across
    std::vector<Circle> circles;            // radius 1 ... 100, a few clipped
    std::vector<Circle> arcs;               // half circles (0 ... 180 degrees)
    std::vector<Box> panels[4];             // 8 x 8, 32 x 20, 100 x 60 and the full screen
    std::vector<Text> texts;
    std::vector<uint8_t> palette;  // 250 registers, r g b, 6 bits each
};

// The lists, built on first use.
const Shapes& shapes();
// Pixels a panel list covers (the items of a panel row).
int64_t box_pixels(const std::vector<Box>& boxes);
// Characters a text list holds (the items of a text row).
int64_t text_chars(const std::vector<Text>& texts);
// Register k of the default palette as 8-bit r, g, b.
void default_rgb(uint8_t k, uint8_t& r, uint8_t& g, uint8_t& b);

}  // namespace bench
