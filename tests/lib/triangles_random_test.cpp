// dreieck against the plain two fans of line() calls, on random triangles of every kind: large
// and small, on and off the screen, tiny, degenerate, slivers and corners at the ends of the
// 16-bit range. The whole 65 536-byte video window is compared. The default is a short run;
// ZFDK_TRIANGLE_CASES, ZFDK_TRIANGLE_EXTREMES and ZFDK_TRIANGLE_SEED set a long one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "graphic/graphic.h"
#include "graphic/line_walk.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "support/dice.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::Dice;
using zfdk_test::env_count;

struct Corner {
    int16_t x;
    int16_t y;
};

// The fan of the triangle routine spelt out with plain calls: line's walk over a-b, a line()
// from every walk point but the first to the apex.
void reference_fan(Corner& a, Corner& b, Corner apex, uint16_t farbe) {
    const auto start = [farbe](int32_t x, int32_t y) {
        punkt(static_cast<int16_t>(x), static_cast<int16_t>(y), farbe);
    };
    const auto spoke = [apex, farbe](int32_t x, int32_t y) {
        punkt(static_cast<int16_t>(x), static_cast<int16_t>(y), farbe);
        line(static_cast<int16_t>(x), static_cast<int16_t>(y), apex.x, apex.y, farbe);
    };
    if (raster::walk_line(a.x, a.y, b.x, b.y, start, spoke)) {
        std::swap(a, b);
    }
}

void reference_dreieck(Corner p1, Corner p2, Corner p3, uint16_t farbe) {
    line(p2.x, p2.y, p3.x, p3.y, farbe);
    line(p3.x, p3.y, p1.x, p1.y, farbe);
    reference_fan(p1, p2, p3, farbe);
    reference_fan(p2, p3, p1, farbe);
}

int16_t clamp16(int v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// One triangle of a randomly chosen kind, corners within -400 ... 720.
std::array<Corner, 3> random_triangle(Dice& d) {
    const auto anywhere = [&d] {
        return Corner{static_cast<int16_t>(d.in(-400, 720)), static_cast<int16_t>(d.in(-400, 720))};
    };
    const auto near = [&d](Corner c, int r) {
        return Corner{clamp16(c.x + d.in(-r, r)), clamp16(c.y + d.in(-r, r))};
    };
    const Corner a = d.in(0, 3) == 0 ? anywhere()
                                     : Corner{static_cast<int16_t>(d.in(-30, 350)),
                                              static_cast<int16_t>(d.in(-30, 230))};
    switch (d.in(0, 6)) {
        case 0:  // anywhere
            return {a, anywhere(), anywhere()};
        case 1:  // 4 ... 16 pixels across
            return {a, near(a, 16), near(a, 16)};
        case 2:  // tiny
            return {a, near(a, 2), near(a, 2)};
        case 3: {  // degenerate: repeated or collinear corners
            const Corner b = near(a, 60);
            const int t = d.in(-2, 3);
            const Corner c{clamp16(a.x + t * (b.x - a.x)), clamp16(a.y + t * (b.y - a.y))};
            const int order = d.in(0, 2);
            return order == 0   ? std::array{a, b, c}
                   : order == 1 ? std::array{c, a, b}
                                : std::array{b, c, a};
        }
        case 4: {  // sliver: the third corner next to a point of the opposite edge
            const Corner b = d.in(0, 1) == 0 ? anywhere() : near(a, 120);
            const int num = d.in(0, 16);
            const Corner on{clamp16(a.x + (b.x - a.x) * num / 16),
                            clamp16(a.y + (b.y - a.y) * num / 16)};
            return {a, b, near(on, 1)};
        }
        case 5:  // medium, the size of the benchmark's
            return {a, near(a, 80), near(a, 80)};
        default:  // one long edge, apex close to it
            return {anywhere(), anywhere(), near(a, 5)};
    }
}

// Corners at or next to the ends of the 16-bit range, mixed with ordinary ones.
std::array<Corner, 3> extreme_triangle(Dice& d) {
    const auto coordinate = [&d]() -> int16_t {
        switch (d.in(0, 3)) {
            case 0:
                return static_cast<int16_t>(d.in(0, 1) == 0 ? -32768 + d.in(0, 2)
                                                            : 32767 - d.in(0, 2));
            case 1:
                return static_cast<int16_t>(d.in(-32768, 32767));
            default:
                return static_cast<int16_t>(d.in(-10, 330));
        }
    };
    std::array<Corner, 3> t{};
    for (Corner& c : t) {
        c = {coordinate(), coordinate()};
    }
    return t;
}

class TrianglesRandom : public zfdk_test::ScreenTest {
protected:
    // Draws the triangle both ways over the same background; true when the windows agree.
    static ::testing::AssertionResult same_pixels(const std::array<Corner, 3>& t, uint16_t farbe,
                                                  int round) {
        auto& video = pc::machine().video;
        for (size_t k = 0; k < video.size(); ++k) {
            video[k] = static_cast<uint8_t>(k * 13 + round);
        }
        const auto background = video;
        reference_dreieck(t[0], t[1], t[2], farbe);
        const auto expected = video;
        video = background;
        dreieck(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, farbe);
        if (video == expected) {
            return ::testing::AssertionSuccess();
        }
        int differ = 0;
        size_t first = 0;
        for (size_t k = video.size(); k-- > 0;) {
            if (video[k] != expected[k]) {
                ++differ;
                first = k;
            }
        }
        return ::testing::AssertionFailure()
               << "dreieck(" << t[0].x << ", " << t[0].y << ", " << t[1].x << ", " << t[1].y << ", "
               << t[2].x << ", " << t[2].y << ", " << farbe << "): " << differ
               << " bytes differ, the first at x = " << first % 320 << ", y = " << first / 320
               << " (drawn " << int{video[first]} << ", expected " << int{expected[first]} << ")";
    }
};

TEST_F(TrianglesRandom, DreieckIsItsTwoFansOfLines) {
    const int cases = env_count("ZFDK_TRIANGLE_CASES", 6000);
    Dice d(static_cast<uint64_t>(env_count("ZFDK_TRIANGLE_SEED", 1)));
    for (int round = 0; round < cases; ++round) {
        const auto t = random_triangle(d);
        const auto farbe = static_cast<uint16_t>(d.next());
        ASSERT_TRUE(same_pixels(t, farbe, round)) << "case " << round;
    }
}

TEST_F(TrianglesRandom, DreieckIsItsTwoFansOfLinesAtTheEndsOfSixteenBits) {
    const int cases = env_count("ZFDK_TRIANGLE_EXTREMES", 0);
    Dice d(static_cast<uint64_t>(env_count("ZFDK_TRIANGLE_SEED", 1)) + 7777);
    for (int round = 0; round < cases; ++round) {
        const auto t = extreme_triangle(d);
        ASSERT_TRUE(same_pixels(t, 9, round)) << "case " << round;
    }
}

}  // namespace
