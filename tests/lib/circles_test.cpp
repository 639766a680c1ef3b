// Circles, arcs and polar offsets: the 599 points of a circle and where the single-precision
// rounding puts them, the point counts of the arcs for whole-degree ends, ellipse radii, and the
// truncated offsets of kreis_datx and kreis_daty.
#include <cstdint>
#include <utility>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::Pixels;

class Circles : public zfdk_test::ScreenTest {
protected:
    // The pixels that differ from the background colour 0, in colour 15.
    static Pixels drawn() {
        Pixels pixels;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (at(x, y) != 0) {
                    pixels[{x, y}] = 15;
                }
            }
        }
        return pixels;
    }
    // The pixels an arc to `grad` adds to the arc to `grad - 1` (same centre and radius).
    static Pixels added_by_degree(int16_t r, int16_t grad) {
        fill(0);
        kreis_grad(100, 100, r, static_cast<int16_t>(grad - 1), 15);
        const Pixels before = drawn();
        fill(0);
        kreis_grad(100, 100, r, grad, 15);
        Pixels added = drawn();
        for (const auto& [p, c] : before) {
            added.erase(p);
        }
        return added;
    }
};

TEST_F(Circles, KreisSetsSixtyNineDistinctPixelsAroundTheCentre) {
    kreis(100, 100, 10, 15);
    const Pixels pixels = drawn();
    EXPECT_EQ(pixels.size(), 69u);
    for (const auto& [p, c] : pixels) {
        EXPECT_TRUE(p.first >= 90 && p.first <= 110 && p.second >= 90 && p.second <= 109)
            << p.first << ", " << p.second;
    }
    // Right, top, left and the last point; the bottom row 110 (counter 0) is never written.
    for (const auto& p : {std::pair{110, 100}, std::pair{100, 90}, std::pair{90, 100},
                          std::pair{99, 109}, std::pair{100, 109}}) {
        EXPECT_EQ(pixels.count(p), 1u) << p.first << ", " << p.second;
    }
}

TEST_F(Circles, SinglePrecisionRoundingDecidesThePixel) {
    // The 1st point alone, then the 150th and 151st: the 150th is 109.9999999... across and
    // lands on (110, 100) only because it is rounded to single precision before truncation.
    kreis_grad(100, 100, 10, 1, 15);
    EXPECT_TRUE(screen_is({{{100, 109}, 15}}, 0));
    EXPECT_EQ(added_by_degree(10, 91), (Pixels{{{110, 100}, 15}, {{109, 99}, 15}}));
    // The 301st point is the first left of the centre column.
    EXPECT_EQ(added_by_degree(10, 181), (Pixels{{{99, 90}, 15}}));
    // The 600th point is the bottom point, which kreis never draws.
    EXPECT_EQ(added_by_degree(10, 361), (Pixels{{{100, 110}, 15}}));
}

TEST_F(Circles, KreisGradToThreeSixtyDrawsTheCircle) {
    kreis(100, 100, 10, 15);
    const Pixels circle = drawn();
    fill(0);
    kreis_grad(100, 100, 10, 360, 15);
    EXPECT_TRUE(screen_is(circle, 0));
}

TEST_F(Circles, ArcPointCountsForWholeDegrees) {
    // Radius 95 puts the last point of each count and the point after it on pixels of their
    // own: the last is drawn, the next one is not.
    struct CountCase {
        int16_t grad;
        int points;
        std::pair<int, int> last;
        std::pair<int, int> next;
    };
    const CountCase cases[] = {
        {1, 1, {100, 194}, {101, 194}},
        {90, 149, {194, 100}, {195, 100}},
        {180, 299, {100, 5}, {99, 5}},
        {360, 599, {99, 194}, {100, 195}},
    };
    for (const CountCase& c : cases) {
        fill(0);
        kreis_grad(100, 100, 95, c.grad, 15);
        const Pixels pixels = drawn();
        EXPECT_EQ(pixels.count(c.last), 1u) << "grad " << c.grad << ": point " << c.points;
        EXPECT_EQ(pixels.count(c.next), 0u) << "grad " << c.grad << ": point " << c.points + 1;
    }
    for (const int16_t grad : {0, -1, -360, -32768}) {
        fill(0);
        kreis_grad(100, 100, 10, grad, 15);
        ellipse_grad(100, 100, 10, 20, grad, 15);
        EXPECT_TRUE(screen_is({}, 0)) << "grad " << grad;
    }
}

TEST_F(Circles, RadiusZeroSetsTheCentreOnly) {
    kreis(7, 8, 0, 15);
    EXPECT_TRUE(screen_is({{{7, 8}, 15}}, 0));
}

TEST_F(Circles, EllipseGradTakesTheHorizontalAndTheVerticalRadius) {
    ellipse_grad(100, 100, 30, 10, 360, 15);
    const Pixels pixels = drawn();
    EXPECT_EQ(pixels.count({130, 100}), 1u);
    EXPECT_EQ(pixels.count({100, 90}), 1u);
    EXPECT_EQ(pixels.count({70, 100}), 1u);
    for (const auto& [p, c] : pixels) {
        EXPECT_TRUE(p.first >= 70 && p.first <= 130 && p.second >= 90 && p.second <= 109)
            << p.first << ", " << p.second;
    }
    // With equal radii it is the circular arc.
    fill(0);
    kreis_grad(100, 100, 10, 200, 15);
    const Pixels arc = drawn();
    fill(0);
    ellipse_grad(100, 100, 10, 10, 200, 15);
    EXPECT_TRUE(screen_is(arc, 0));
}

TEST_F(Circles, OffScreenPointsAreDroppedOneByOne) {
    kreis(0, 0, 10, 15);
    const Pixels corner = drawn();
    EXPECT_FALSE(corner.empty());
    fill(0);
    kreis(100, 100, 10, 15);
    for (const auto& [p, c] : drawn()) {
        if (p.first >= 100 && p.second >= 100) {
            EXPECT_EQ(corner.count({p.first - 100, p.second - 100}), 1u);
        }
    }
    for (const auto& [p, c] : corner) {
        EXPECT_TRUE(p.first <= 10 && p.second <= 9) << p.first << ", " << p.second;
    }
    // Centres and radii near the ends of 16 bits put every point off the screen.
    fill(0);
    kreis(-32768, -32768, -32768, 15);
    kreis(32767, 32767, 32767, 15);
    ellipse_grad(-32768, 32767, 32767, -32768, 32767, 15);
    EXPECT_TRUE(screen_is({}, 0));
}

TEST(PolarOffsets, TruncateTowardZero) {
    struct OffsetCase {
        int16_t r, grad, x, y;
    };
    // 90 / 57.295782 lies just past a right angle, so a radius of 10 gives 9, not 10.
    const OffsetCase cases[] = {
        {10, 90, 9, 0}, {1, 90, 0, 0},    {10, 30, 4, 8},   {10, 270, -9, 0}, {10, 0, 0, 10},
        {10, 60, 8, 5}, {10, 180, 0, -9}, {-10, 90, -9, 0}, {0, 45, 0, 0},    {100, 45, 70, 70},
    };
    for (const OffsetCase& c : cases) {
        EXPECT_EQ(kreis_datx(c.r, c.grad), c.x) << "kreis_datx(" << c.r << ", " << c.grad << ")";
        EXPECT_EQ(kreis_daty(c.r, c.grad), c.y) << "kreis_daty(" << c.r << ", " << c.grad << ")";
    }
}

}  // namespace
