// Builds the shared shape lists with a small fixed-seed generator of its own, so the lists do
// not depend on the standard library's distributions and every run draws the same shapes.
#include "shapes.h"

#include <cstring>

#include "platform/machine/default_palette.h"
#include "platform/machine/picture.h"

namespace bench {
namespace {

// A 64-bit linear congruential generator whose whole state is s, so a list depends on the seed and
// on the number of draws made before it.
struct Dice {
    uint64_t s;
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat with short periods, so the top 31 are returned.
        return static_cast<uint32_t>(s >> 33);
    }
    // An integer lo ... hi.
    int16_t in(int lo, int hi) {
        // Both ends are included and hi must not be below lo: in(-400, -1) spans 400 values, so a
        // remainder of 0 gives -400 and 399 gives -1.
        return static_cast<int16_t>(lo +
                                    static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)));
    }
    uint8_t colour() {
        // Never 0, the colour of a fresh screen, so a shape differs from its background.
        return static_cast<uint8_t>(in(1, 247));
    }
};

constexpr const char* kStrings[] = {
    "Zap  Flim  Dorrbax  Kuvane",
    "Score",
    "12345",
    "Press any key",
    "Hits 17 of 42",
    "The quick brown fox jumps over the lazy dog",
};

void make_points(Shapes& s, Dice& d) {
    for (int k = 0; k < 4096; ++k) {
        Point p{d.in(0, 319), d.in(0, 199), d.colour()};
        // Every fourth point, 1024 of the 4096, has one coordinate replaced, so clipping is part
        // of the measured work.
        if (k % 4 == 0) {
            // Off the screen on one side or the other, near or far.
            switch (d.in(0, 3)) {
                case 0:
                    p.x = d.in(-400, -1);
                    break;
                case 1:
                    p.x = d.in(320, 700);
                    break;
                case 2:
                    p.y = d.in(-300, -1);
                    break;
                default:
                    p.y = d.in(200, 500);
                    break;
            }
        }
        s.points.push_back(p);
    }
}

void make_lines(Shapes& s, Dice& d) {
    constexpr int kReach[] = {4, 16, 64, 256};
    for (int k = 0; k < 1024; ++k) {
        const int reach = kReach[d.in(0, 3)];
        const int16_t x = d.in(-20, 339);
        const int16_t y = d.in(-20, 219);
        // The braces fix the order of the draws from left to right; as plain function arguments
        // they could come in any order and change the list.
        s.lines.push_back({x, y, static_cast<int16_t>(x + d.in(-reach, reach)),
                           static_cast<int16_t>(y + d.in(-reach, reach)), d.colour()});
    }
}

void make_triangles(Shapes& s, Dice& d) {
    constexpr int kReach[] = {4, 12, 30, 80};
    for (int k = 0; k < 256; ++k) {
        // Taken in turn rather than drawn, so each reach gets exactly 64 triangles.
        const int reach = kReach[k % 4];
        const int cx = d.in(0, 319);
        const int cy = d.in(0, 199);
        auto corner = [&](int centre) {
            return static_cast<int16_t>(centre + d.in(-reach, reach));
        };
        s.triangles.push_back(
            {corner(cx), corner(cy), corner(cx), corner(cy), corner(cx), corner(cy), d.colour()});
    }
}

// 4 to 16 pixels across, all on the screen.
void make_small_triangles(Shapes& s, Dice& d) {
    for (int k = 0; k < 256; ++k) {
        const int reach = d.in(2, 8);
        // The margin of 8 equals the largest reach: 8 - 8 = 0 and 311 + 8 = 319.
        const int cx = d.in(8, 311);
        const int cy = d.in(8, 191);
        auto corner = [&](int centre) {
            return static_cast<int16_t>(centre + d.in(-reach, reach));
        };
        s.small_triangles.push_back(
            {corner(cx), corner(cy), corner(cx), corner(cy), corner(cx), corner(cy), d.colour()});
    }
}

void make_circles(Shapes& s, Dice& d) {
    for (int k = 0; k < 256; ++k) {
        // Only the centre is sure to be on the screen; a radius of up to 100 may cross the edges.
        s.circles.push_back({d.in(0, 319), d.in(0, 199), d.in(1, 100), d.colour()});
    }
    for (int k = 0; k < 256; ++k) {
        s.arcs.push_back({d.in(0, 319), d.in(0, 199), d.in(1, 100), d.colour()});
    }
}

void make_panels(Shapes& s, Dice& d) {
    constexpr int kSize[3][2] = {{8, 8}, {32, 20}, {100, 60}};
    for (int n = 0; n < 3; ++n) {
        const int w = kSize[n][0];
        const int h = kSize[n][1];
        for (int k = 0; k < 64; ++k) {
            const int16_t x = d.in(0, 320 - w);
            const int16_t y = d.in(0, 200 - h);
            // The far corner belongs to the box, hence the - 1: a width of 100 at x = 220 ends at
            // 319.
            s.panels[n].push_back({x, y, static_cast<int16_t>(x + w - 1),
                                   static_cast<int16_t>(y + h - 1), d.colour()});
        }
    }
    s.panels[3].push_back({0, 0, 319, 199, d.colour()});
}

void make_texts(Shapes& s, Dice& d) {
    for (int k = 0; k < 64; ++k) {
        // The list keeps only pointers, which stay valid because they point to string literals.
        s.texts.push_back({d.in(0, 160), d.in(0, 190), static_cast<uint8_t>(d.in(1, 100)),
                           kStrings[k % std::size(kStrings)]});
    }
}

Shapes build() {
    Shapes s;
    // One generator feeds all the lists in turn, so an extra draw in one changes every list after
    // it.
    Dice d{20261216};
    make_points(s, d);
    make_lines(s, d);
    make_triangles(s, d);
    make_circles(s, d);
    make_panels(s, d);
    make_texts(s, d);
    // 250 registers of three components, each 0 ... 63.
    for (int k = 0; k < 750; ++k) {
        s.palette.push_back(static_cast<uint8_t>(d.in(0, 63)));
    }
    make_small_triangles(s, d);  // last, so the lists above stay as they were
    return s;
}

}  // namespace

const Shapes& shapes() {
    // Built on the first call and kept until the program ends, so the rows can hold references to
    // it.
    static const Shapes s = build();
    return s;
}

int64_t box_pixels(const std::vector<Box>& boxes) {
    int64_t n = 0;
    for (const Box& b : boxes) {
        // Corners are inclusive, so the full panel counts 320 * 200 = 64000; pixels shared by
        // overlapping boxes count once per box.
        n += int64_t{b.ex - b.x + 1} * (b.ey - b.y + 1);
    }
    return n;
}

int64_t text_chars(const std::vector<Text>& texts) {
    int64_t n = 0;
    for (const Text& t : texts) {
        n += static_cast<int64_t>(std::strlen(t.s));
    }
    return n;
}

void default_rgb(uint8_t k, uint8_t& r, uint8_t& g, uint8_t& b) {
    // The index is computed as int, so 3 * 255 = 765 does not wrap in eight bits.
    r = pc::expand6(pc::kDefaultPalette[3 * k]);
    g = pc::expand6(pc::kDefaultPalette[3 * k + 1]);
    b = pc::expand6(pc::kDefaultPalette[3 * k + 2]);
}

}  // namespace bench
