// Panels and frames: which edge wins each corner, the fill strictly inside the outline, the
// game's full-screen blank and title panel, the three rings of the bevelled frame, and clear.
#include <algorithm>
#include <cstdint>
#include <tuple>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "support/screen_test.h"
#include "zepnw/zepnw.h"

namespace {

using zfdk_test::Pixels;

class Panels : public zfdk_test::ScreenTest {
protected:
    // The closed rectangle's outline in one colour.
    static void outline(Pixels& p, int x, int y, int ex, int ey, uint8_t colour) {
        for (int i = x; i <= ex; ++i) {
            p[{i, y}] = colour;
            p[{i, ey}] = colour;
        }
        for (int o = y; o <= ey; ++o) {
            p[{x, o}] = colour;
            p[{ex, o}] = colour;
        }
    }
    static void block(Pixels& p, int x, int y, int ex, int ey, uint8_t colour) {
        for (int i = x; i <= ex; ++i) {
            for (int o = y; o <= ey; ++o) {
                p[{i, o}] = colour;
            }
        }
    }
    static bool tail_is(uint8_t value) {
        const auto& v = pc::machine().video;
        return std::all_of(v.begin() + 64000, v.end(), [&](uint8_t b) { return b == value; });
    }
};

TEST_F(Panels, ButtonZepBottomAndRightEdgesWinThreeCorners) {
    fill(4);
    button_zep(10, 20, 14, 23, 1, 2, 3);
    Pixels want;
    outline(want, 10, 20, 14, 23, 2);
    block(want, 10, 20, 13, 20, 1);
    block(want, 10, 20, 10, 22, 1);
    block(want, 11, 21, 13, 22, 3);
    EXPECT_TRUE(screen_is(want, 4));
}

TEST_F(Panels, ButtonZepBlanksTheWholeScreenWithTheGamesRectangle) {
    fill(5);
    std::fill(pc::machine().video.begin() + 64000, pc::machine().video.end(), 5);
    button_zep(0, 0, 320, 200, 0, 0, 0);
    EXPECT_TRUE(screen_is({}, 0));
    EXPECT_TRUE(tail_is(5));
}

TEST_F(Panels, TitlePanel) {
    fill(5);
    button_zep(0, 0, 319, 199, 8, 7, 0);
    Pixels want;
    outline(want, 0, 0, 319, 199, 7);
    block(want, 0, 0, 318, 0, 8);
    block(want, 0, 0, 0, 198, 8);
    EXPECT_TRUE(screen_is(want, 0));
}

TEST_F(Panels, ButtonZepWithoutInteriorDrawsOnlyTheOutline) {
    struct Case {
        int16_t x, y, ex, ey;
    };
    // Corners in the wrong order still get their four edges; the fill draws nothing.
    const Case cases[] = {{10, 20, 11, 25}, {10, 20, 10, 25}, {10, 20, 15, 21}, {14, 23, 10, 20}};
    for (const Case& c : cases) {
        fill(4);
        button_zep(c.x, c.y, c.ex, c.ey, 1, 2, 3);
        Pixels want;
        // Edges in drawing order: top and left in 1, then bottom and right in 2.
        for (auto [x1, y1, x2, y2, colour] :
             {std::tuple{c.x, c.y, c.ex, c.y, 1}, std::tuple{c.x, c.y, c.x, c.ey, 1},
              std::tuple{c.x, c.ey, c.ex, c.ey, 2}, std::tuple{c.ex, c.y, c.ex, c.ey, 2}}) {
            block(want, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                  static_cast<uint8_t>(colour));
        }
        EXPECT_TRUE(screen_is(want, 4))
            << "button_zep(" << c.x << ", " << c.y << ", " << c.ex << ", " << c.ey << ")";
    }
}

TEST_F(Panels, ButtonZepOverTheWholeCoordinateRangeFillsTheScreen) {
    button_zep(-32768, -32768, 32767, 32767, 1, 2, 3);
    EXPECT_TRUE(screen_is({}, 3));
}

TEST_F(Panels, FrameZepDrawsThreeRingsAndLeavesTheInside) {
    fill(4);
    frame_zep(10, 20, 20, 28, 1);
    Pixels want;
    outline(want, 10, 20, 20, 28, 8);
    block(want, 10, 20, 19, 20, 15);
    block(want, 10, 20, 10, 27, 15);
    outline(want, 11, 21, 19, 27, 7);
    outline(want, 12, 22, 18, 26, 7);
    EXPECT_TRUE(screen_is(want, 4));
}

TEST_F(Panels, FrameZepRingsCrossInATinyFrame) {
    // In a 3 x 3 frame the third ring runs back over the outer one, all in light grey.
    fill(4);
    frame_zep(10, 20, 12, 22, 1);
    Pixels want;
    block(want, 10, 20, 12, 22, 7);
    EXPECT_TRUE(screen_is(want, 4));
}

TEST_F(Panels, FrameZepDrawsOnlyStyleOne) {
    for (int16_t art : {0, 2, -1, 257}) {
        frame_zep(10, 20, 20, 28, art);
    }
    EXPECT_TRUE(screen_is({}, 0));
}

TEST_F(Panels, ClearSetsEveryPixelToZero) {
    fill(9);
    std::fill(pc::machine().video.begin() + 64000, pc::machine().video.end(), 9);
    clear();
    EXPECT_TRUE(screen_is({}, 0));
    EXPECT_TRUE(tail_is(9));
}

}  // namespace

namespace {

// The panel as its four edge lines and its interior pixel by pixel through punkt, against
// button_zep on random corners (in and out of order, on and off the screen, near the ends of
// the 16-bit range) and colours that agree or differ in their stored low byte only. The whole
// video window is compared.
TEST_F(Panels, ButtonZepMatchesItsLinesAndInteriorOnRandomPanels) {
    uint32_t s = 4242;
    const auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    };
    const auto coordinate = [&next](int span) {
        const uint32_t pick = next() % 8;
        if (pick == 0) {
            return static_cast<int16_t>(next());
        }
        return static_cast<int16_t>(static_cast<int>(next() % span) - span / 4);
    };
    for (int round = 0; round < 3000; ++round) {
        const int16_t x = coordinate(400);
        const int16_t y = coordinate(260);
        const auto ex = static_cast<int16_t>(next() % 4 == 0 ? coordinate(400) : x + next() % 12);
        const auto ey = static_cast<int16_t>(next() % 4 == 0 ? coordinate(260) : y + next() % 8);
        const auto farbe = static_cast<uint16_t>(next() % 256);
        const uint32_t mix = next() % 4;
        const auto f1 = static_cast<uint16_t>(mix == 1 ? farbe + 1 : farbe + 256 * (next() % 3));
        const auto f2 = static_cast<uint16_t>(mix == 2 ? farbe ^ 1 : farbe + 256 * (next() % 3));
        SCOPED_TRACE(testing::Message() << "button_zep(" << x << ", " << y << ", " << ex << ", "
                                        << ey << ", " << f1 << ", " << f2 << ", " << farbe << ")");
        auto& video = pc::machine().video;
        for (size_t k = 0; k < video.size(); ++k) {
            video[k] = static_cast<uint8_t>(k * 7 + round);
        }
        const auto before = video;
        line(x, y, ex, y, f1);
        line(x, y, x, ey, f1);
        line(x, ey, ex, ey, f2);
        line(ex, y, ex, ey, f2);
        for (int i = std::max(x + 1, 0); i < std::min<int>(ex, 320); ++i) {
            for (int o = std::max(y + 1, 0); o < std::min<int>(ey, 200); ++o) {
                punkt(static_cast<int16_t>(i), static_cast<int16_t>(o), farbe);
            }
        }
        const auto expected = video;
        video = before;
        button_zep(x, y, ex, ey, f1, f2, farbe);
        ASSERT_TRUE(video == expected);
    }
}

}  // namespace
