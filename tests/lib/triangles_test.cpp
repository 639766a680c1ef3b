// Filled triangles and quadrilaterals: the pixel sets of the two fans of lines, including the
// interior pixel some corner orders leave out, off-screen corners, degenerate triangles and
// corners at the ends of the 16-bit range.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::Pixels;

class Triangles : public zfdk_test::ScreenTest {};

// Every on-screen pixel for which `inside` holds, in `colour`.
Pixels where(const std::function<bool(int, int)>& inside, uint8_t colour) {
    Pixels pixels;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (inside(x, y)) {
                pixels[{x, y}] = colour;
            }
        }
    }
    return pixels;
}

// The pixels that differ from the background colour 0.
Pixels drawn() {
    return where([](int x, int y) { return pc::machine().video[y * 320 + x] != 0; }, 9);
}

struct TriangleCase {
    int16_t x1, y1, x2, y2, x3, y3;
    Pixels pixels;
};

TEST_F(Triangles, DreieckFillsTheTabledTriangles) {
    const auto row = [](int y, int x0, int x1) {
        return where([=](int x, int py) { return py == y && x >= x0 && x <= x1; }, 9);
    };
    const TriangleCase cases[] = {
        {0, 0, 4, 0, 0, 4, where([](int x, int y) { return x + y <= 4; }, 9)},
        // Written four times (two edges, the first point of each walk), set once.
        {5, 5, 5, 5, 5, 5, row(5, 5, 5)},
        // Collinear corners give the line through them.
        {0, 0, 10, 0, 5, 0, row(0, 0, 10)},
        {10, 0, 0, 0, 5, 0, row(0, 0, 10)},
        // Corners off the screen: the walks run in full and punkt drops what lies outside.
        {-5, -5, 10, -5, -5, 10, where([](int x, int y) { return x + y <= 5; }, 9)},
    };
    for (const TriangleCase& c : cases) {
        fill(0);
        dreieck(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, 9);
        EXPECT_TRUE(screen_is(c.pixels, 0)) << "dreieck(" << c.x1 << ", " << c.y1 << ", " << c.x2
                                            << ", " << c.y2 << ", " << c.x3 << ", " << c.y3 << ")";
    }
}

TEST_F(Triangles, CornerOrderDecidesAnInteriorPixel) {
    // Intended: the fans depend on the order of the corners.
    dreieck(11, 2, 5, 9, 6, 10, 9);
    const Pixels without = drawn();
    EXPECT_EQ(without.size(), 15u);
    EXPECT_EQ(without.count({7, 6}), 0u);

    fill(0);
    dreieck(11, 2, 6, 10, 5, 9, 9);
    Pixels with = without;
    with[{7, 6}] = 9;
    EXPECT_TRUE(screen_is(with, 0));
}

TEST_F(Triangles, FansCanMissAPixelWellInsideTheTriangle) {
    // Intended: no line of either fan passes (4, 9); its four neighbours are all set.
    dreieck(0, 5, 9, 9, 0, 13, 9);
    const Pixels pixels = drawn();
    EXPECT_EQ(pixels.size(), 49u);
    EXPECT_EQ(pixels.count({4, 9}), 0u);
    for (const auto& n : {std::pair{3, 9}, std::pair{5, 9}, std::pair{4, 8}, std::pair{4, 10}}) {
        EXPECT_EQ(pixels.count(n), 1u) << n.first << ", " << n.second;
    }
}

TEST_F(Triangles, EveryTriangleOfASmallGridIsTheUnionOfItsTwoFans) {
    // The first fan: a line from every pixel of P1-P2 to P3. The walk starts at the end with the
    // smaller driving coordinate (x drives unless |dx| < |dy|); the second fan: a line from every
    // pixel of the end where it stopped to P3, to the end where it started.
    using Area = std::array<uint8_t, 6 * 6>;
    const auto area = [] {
        Area a{};
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                a[y * 6 + x] = at(x, y);
            }
        }
        return a;
    };
    const auto line_pixels = [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        fill(0);
        line(x1, y1, x2, y2, 9);
        std::vector<std::pair<int16_t, int16_t>> pixels;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (at(x, y) != 0) {
                    pixels.emplace_back(x, y);
                }
            }
        }
        return pixels;
    };
    int differing = 0;
    for (int c = 0; c < 5 * 5 * 5 * 5 * 5 * 5; ++c) {
        int16_t v[6];
        for (int k = 0, rest = c; k < 6; ++k, rest /= 5) {
            v[k] = static_cast<int16_t>(rest % 5);
        }
        const auto [x1, y1, x2, y2, x3, y3] = v;
        const bool y_drives = std::abs(x2 - x1) < std::abs(y2 - y1);
        const bool exchanged = y_drives ? y1 > y2 : x1 > x2;
        const int16_t sx = exchanged ? x2 : x1, sy = exchanged ? y2 : y1;
        const int16_t ex = exchanged ? x1 : x2, ey = exchanged ? y1 : y2;
        const auto first = line_pixels(x1, y1, x2, y2);
        const auto second = line_pixels(ex, ey, x3, y3);
        fill(0);
        for (const auto& [wx, wy] : first) {
            line(wx, wy, x3, y3, 9);
        }
        for (const auto& [wx, wy] : second) {
            line(wx, wy, sx, sy, 9);
        }
        const Area expected = area();
        fill(0);
        dreieck(x1, y1, x2, y2, x3, y3, 9);
        if (area() != expected) {
            ADD_FAILURE() << "dreieck(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ", "
                          << x3 << ", " << y3 << ")";
            if (++differing == 5) {
                return;
            }
        }
    }
}

TEST_F(Triangles, StoresTheLowEightBitsOfTheColour) {
    dreieck(0, 0, 4, 0, 0, 4, 265);
    EXPECT_TRUE(screen_is(where([](int x, int y) { return x + y <= 4; }, 9), 0));
}

TEST_F(Triangles, CornersAtTheEndsOfSixteenBitsFinish) {
    const TriangleCase cases[] = {
        // Walks that end on 32767 or start on -32768 must neither overflow nor run on.
        {32767, 32767, 32760, 32767, 32767, 32760, {}},
        {-32768, -32768, -32760, -32768, -32768, -32760, {}},
        {32767, -32768, 32767, -32760, 32760, -32768, {}},
        {-32768, 32767, -32768, 32760, -32760, 32767, {}},
    };
    for (const TriangleCase& c : cases) {
        fill(0);
        dreieck(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, 9);
        EXPECT_TRUE(screen_is(c.pixels, 0)) << "dreieck(" << c.x1 << ", " << c.y1 << ", " << c.x2
                                            << ", " << c.y2 << ", " << c.x3 << ", " << c.y3 << ")";
    }
}

TEST_F(Triangles, ViereckFillsASquare) {
    viereck(0, 0, 4, 0, 4, 4, 0, 4, 9);
    EXPECT_TRUE(screen_is(where([](int x, int y) { return x <= 4 && y <= 4; }, 9), 0));
}

TEST_F(Triangles, ViereckWithAReflexCornerFillsTheNotch) {
    // Split along P2-P4, the two triangles cover the whole triangle of the other three corners,
    // the notch at (5, 6) included.
    viereck(5, 6, 0, 0, 10, 0, 5, 10, 9);
    EXPECT_TRUE(screen_is(where([](int x, int y) { return y <= 2 * x && y <= 20 - 2 * x; }, 9), 0));
}

}  // namespace
