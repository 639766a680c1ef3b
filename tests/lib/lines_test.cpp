// Lines and rectangles: the Bresenham variant's tie rule (d = 0 steps), its driving axis and
// end-point order, rect's edges for corners in either order, recta's toggling, and ends near
// the limits of 16-bit coordinates.
#include <cstdint>
#include <vector>

#include "graphic/graphic.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::Pixels;

// Draws each figure on a freshly filled screen and compares the whole result with a map of
// expected pixels, so a stray pixel fails as surely as a missing one. Expected outlines are put
// together from row, column and in_colour with the + operator. Line cases list the pixels one by
// one, because the choice at a tie is what they pin down. Rectangle cases depend on which edge
// owns the corners, since recta toggles pixels and a pixel touched twice returns to its old value.
class Lines : public zfdk_test::ScreenTest {};
class Rects : public zfdk_test::ScreenTest {};

Pixels in_colour(const std::vector<std::pair<int, int>>& points, uint8_t colour) {
    Pixels pixels;
    for (const auto& p : points) {
        pixels[p] = colour;
    }
    return pixels;
}

// Both ends are included, and x0 greater than x1 gives an empty map; column treats its rows the
// same way.
Pixels row(int y, int x0, int x1, uint8_t colour) {
    Pixels pixels;
    for (int x = x0; x <= x1; ++x) {
        pixels[{x, y}] = colour;
    }
    return pixels;
}

Pixels column(int x, int y0, int y1, uint8_t colour) {
    Pixels pixels;
    for (int y = y0; y <= y1; ++y) {
        pixels[{x, y}] = colour;
    }
    return pixels;
}

// Joins two pixel sets; where both hold the same point, the right-hand colour wins.
Pixels operator+(Pixels a, const Pixels& b) {
    for (const auto& [p, c] : b) {
        a[p] = c;
    }
    return a;
}

// With 10 columns and 4 rows to cover, d starts at 2 * 4 - 10 = -2, gains 8 on a level step and
// loses 12 on a climbing one. It reads -2, 6, -6, 2, -10, -2, 6, -6, 2, -10 before the ten steps,
// and each value of 0 or more climbs: at x = 2, 4, 7 and 9.
const std::vector<std::pair<int, int>> kShallowUp = {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 2}, {5, 2},
                                                     {6, 2}, {7, 1}, {8, 1}, {9, 0}, {10, 0}};

struct LineCase {
    int16_t x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
};

TEST_F(Lines, StepsTiesAndEndOrderAsTabled) {
    // Most slopes appear with their ends in both orders and must give the same pixels: the walk
    // starts at the smaller coordinate of the driving axis, whichever end is passed first.
    // Starting at the other end would move the tie pixels.
    const LineCase cases[] = {
        // d = 0 at x = 2 takes the minor step.
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {2, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}}},
        // 45 degrees drives along x.
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        // y drives when |dx| < |dy|, with the same tie rule.
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {1, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        {1, 3, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {3, 0, 0, 5, {{3, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {0, 5}}},
        {0, 5, 3, 0, {{3, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {0, 5}}},
        // Runs from (0, 4) to (10, 0).
        {10, 0, 0, 4, kShallowUp},
        {5, 5, 5, 5, {{5, 5}}},
        {7, 6, 7, 2, {{7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}},
        {9, 2, 6, 2, {{6, 2}, {7, 2}, {8, 2}, {9, 2}}},
        // Off-screen pixels are dropped one by one, never clipped geometrically.
        {0, 0, 3, -1, {{0, 0}, {1, 0}}},
    };
    for (const LineCase& c : cases) {
        fill(0);
        line(c.x1, c.y1, c.x2, c.y2, 9);
        EXPECT_TRUE(screen_is(in_colour(c.pixels, 9), 0))
            << "line(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
    }
}

TEST_F(Lines, WalksEveryStepFromOffScreenStart) {
    line(-10, 5, 10, 5, 9);
    EXPECT_TRUE(screen_is(row(5, 0, 10, 9), 0));
}

// 265 is 256 + 9, so 9 is what reaches the screen.
TEST_F(Lines, StoresTheLowEightBitsOfTheColour) {
    line(0, 0, 2, 0, 265);
    EXPECT_TRUE(screen_is(row(0, 0, 2, 9), 0));
}

TEST_F(Lines, EndsAtTheLimitsOfSixteenBitsDrawAndFinish) {
    struct Extreme {
        int16_t x1, y1, x2, y2;
        Pixels pixels;
    };
    Pixels diagonal;
    for (int i = 0; i < 200; ++i) {
        diagonal[{i, i}] = 9;
    }
    // Only the part inside 320 by 200 can be seen, but the walk covers up to 65536 points. For the
    // line from (0, 0) to (1, 32767), d starts at 2 - 32767 = -32765 and gains 2 a row, so x first
    // changes at row 16384, far below the screen.
    const Extreme cases[] = {
        {300, 10, 32767, 10, row(10, 300, 319, 9)},
        {32767, 10, 300, 10, row(10, 300, 319, 9)},
        {-32768, 0, 32767, 0, row(0, 0, 319, 9)},
        {0, -32768, 0, 32767, column(0, 0, 199, 9)},
        {32767, 32767, -32768, -32768, diagonal},
        {-32768, -32768, 32767, 32767, diagonal},
        // Doubled differences far beyond 16 bits: the minor step comes only half-way down.
        {0, 0, 1, 32767, column(0, 0, 199, 9)},
        {1, 32767, 0, 0, column(0, 0, 199, 9)},
    };
    for (const Extreme& c : cases) {
        fill(0);
        line(c.x1, c.y1, c.x2, c.y2, 9);
        EXPECT_TRUE(screen_is(c.pixels, 0))
            << "line(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
    }
}

TEST(SwapIntTest, ExchangesTheTwoValues) {
    int16_t a = -32768;
    int16_t b = 32767;
    SwapInt(&a, &b);
    EXPECT_EQ(a, 32767);
    EXPECT_EQ(b, -32768);
}

TEST_F(Rects, RectDrawsTheFourEdgesInclusive) {
    rect(10, 20, 13, 22, 9);
    // The side columns hold row 21 alone because the two rows already contain the corners.
    EXPECT_TRUE(screen_is(
        row(20, 10, 13, 9) + row(22, 10, 13, 9) + column(10, 21, 21, 9) + column(13, 21, 21, 9),
        0));
}

TEST_F(Rects, RectDoesNotReorderItsCorners) {
    struct RectCase {
        int16_t x, y, ex, ey;
        Pixels pixels;
    };
    // Each pair of edges vanishes by itself: the rows need x <= ex and the sides need y < ey. With
    // both reversed, nothing is drawn.
    const RectCase cases[] = {
        {10, 20, 10, 20, in_colour({{10, 20}}, 9)},
        {13, 22, 10, 20, {}},
        // ex < x: only the side edges, rows y ... ey - 1.
        {13, 20, 10, 23, column(13, 20, 22, 9) + column(10, 20, 22, 9)},
        // ey < y: only the two rows.
        {10, 23, 13, 20, row(23, 10, 13, 9) + row(20, 10, 13, 9)},
        // ex + 1 and ey would leave 16 bits.
        {310, 190, 32767, 32767, row(190, 310, 319, 9) + column(310, 190, 199, 9)},
        {-32768, -32768, 32767, 32767, {}},
    };
    for (const RectCase& c : cases) {
        fill(0);
        rect(c.x, c.y, c.ex, c.ey, 9);
        EXPECT_TRUE(screen_is(c.pixels, 0))
            << "rect(" << c.x << ", " << c.y << ", " << c.ex << ", " << c.ey << ")";
    }
}

TEST_F(Rects, RectaInvertsTheTopColourBitOfTheOutline) {
    fill(3);
    // One pixel of the bottom edge gets another colour, to show that the old value is changed and
    // not replaced: 200 has bit 7 set and drops to 72, while 3 rises to 131.
    punkt(11, 22, 200);
    recta(10, 20, 13, 22);
    Pixels outline = row(20, 10, 13, 131) + row(22, 10, 13, 131) + column(10, 21, 21, 131) +
                     column(13, 21, 21, 131);
    outline[{11, 22}] = 72;
    EXPECT_TRUE(screen_is(outline, 3));
}

TEST_F(Rects, RectaReordersCornersAndASecondCallRestores) {
    fill(3);
    recta(13, 22, 10, 20);
    EXPECT_TRUE(screen_is(row(20, 10, 13, 131) + row(22, 10, 13, 131) + column(10, 21, 21, 131) +
                              column(13, 21, 21, 131),
                          3));
    // The corners are now in sorted order, yet the same pixels must be hit: 131 loses its top bit
    // and is 3 again.
    recta(10, 20, 13, 22);
    EXPECT_TRUE(screen_is({}, 3));
}

TEST_F(Rects, RectaOfThinRectangles) {
    struct RectaCase {
        int16_t x, y, ex, ey;
        Pixels pixels;
    };
    // In the one-column case the left and right edges both toggle rows 21 and 22, which cancels
    // out. The corners belong to the top and bottom edges alone, so (10, 20) and (10, 23) are
    // toggled once and stay changed.
    const RectaCase cases[] = {
        // A single row is toggled twice, by the top and the bottom edge.
        {10, 20, 13, 20, {}},
        {10, 20, 10, 23, in_colour({{10, 20}, {10, 23}}, 131)},
        {10, 20, 10, 20, {}},
        {318, 198, 321, 201, in_colour({{318, 198}, {319, 198}, {318, 199}}, 131)},
        // Reads at negative coordinates wrap inside the window but their writes are dropped.
        {-2, -2, 1, 1, in_colour({{0, 1}, {1, 1}, {1, 0}}, 131)},
        {0, 0, 32767, 199, row(0, 0, 319, 131) + row(199, 0, 319, 131) + column(0, 1, 198, 131)},
        {32767, 32767, -32768, -32768, {}},
    };
    for (const RectaCase& c : cases) {
        fill(3);
        recta(c.x, c.y, c.ex, c.ey);
        EXPECT_TRUE(screen_is(c.pixels, 3))
            << "recta(" << c.x << ", " << c.y << ", " << c.ex << ", " << c.ey << ")";
    }
}

}  // namespace
