// Sprites: the two figure frames, the six piece kinds with their flickering offsets, the
// clipping at the screen edge, and the crosshair.
#include <map>
#include <tuple>

#include "game_test.h"

namespace zfdk_test {
namespace {

// The cases draw with body or aim and compare the screen with a pixel list over a known
// background; the spread test counts single pixels instead. Sprites that flicker take numbers from
// the shared generator, so their tests draw the offsets ahead, set the generator back to the same
// state and only then draw. Calls that must not touch the generator are checked by the next value
// still being 346, the first one from state 1.
class Sprites : public GameTest {};

// Pixels of a sprite anchored at (x, y), from a list of (dx, dy, colour).
Pixels sprite(int x, int y, std::initializer_list<std::tuple<int, int, uint8_t>> list) {
    Pixels out;
    for (const auto& [dx, dy, fa] : list) {
        // Assignment by position, so when two entries share a pixel the later colour wins.
        out[{x + dx, y + dy}] = fa;
    }
    return out;
}

TEST_F(Sprites, FigureFrameOne) {
    zfdk::body(10, 10, 1, 0);
    const Pixels frame1 = sprite(10, 10,
                                 {{-2, 0, 65},
                                  {-1, 0, 6},
                                  {0, 0, 14},
                                  {1, 0, 6},
                                  {-1, 1, 9},
                                  {0, 1, 9},
                                  {1, 1, 9},
                                  {2, 1, 65},
                                  {0, 2, 9},
                                  {-1, 3, 9},
                                  {1, 3, 9},
                                  {-2, 4, 65},
                                  {2, 4, 65}});
    EXPECT_TRUE(screen_is(frame1, 0));
    // Without clearing, the first figure would still be there and hide pixels the second call
    // failed to set.
    fill(0);
    zfdk::body(10, 10, 1, 4);  // the kind is ignored for figures
    EXPECT_TRUE(screen_is(frame1, 0));
    EXPECT_EQ(zfdk::rand(), 346);
}

// The 65 pixels beside the body change places: (-2, 0) and (2, 1) in frame one become (2, 0) and
// (-2, 1) here. All other pixels stay the same.
TEST_F(Sprites, FigureFrameTwoSwapsTheHands) {
    zfdk::body(10, 10, 2, 3);
    EXPECT_TRUE(screen_is(sprite(10, 10,
                                 {{-1, 0, 6},
                                  {0, 0, 14},
                                  {1, 0, 6},
                                  {2, 0, 65},
                                  {-2, 1, 65},
                                  {-1, 1, 9},
                                  {0, 1, 9},
                                  {1, 1, 9},
                                  {0, 2, 9},
                                  {-1, 3, 9},
                                  {1, 3, 9},
                                  {-2, 4, 65},
                                  {2, 4, 65}}),
                          0));
}

// Kinds 1 and 2 are mirror images, three pixels running diagonally down to the right and to the
// left.
TEST_F(Sprites, PiecesWithoutOffsets) {
    struct Case {
        int fa;
        Pixels pixels;
    };
    const Case cases[] = {
        {0, sprite(50, 60, {{0, 0, 40}})},
        {1, sprite(50, 60, {{0, 0, 65}, {1, 1, 9}, {2, 2, 40}})},
        {2, sprite(50, 60, {{0, 0, 65}, {-1, 1, 9}, {-2, 2, 40}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fa);
        fill(0);
        zfdk::body(50, 60, 3, c.fa);
        EXPECT_TRUE(screen_is(c.pixels, 0));
    }
    EXPECT_EQ(zfdk::rand(), 346);
}

TEST_F(Sprites, InvalidStateOrKindDrawsNothingAndDrawsNoNumbers) {
    // The values tried lie just outside the valid states 1 to 3 and kinds 0 to 5. A background of
    // 7 would also show pixels wrongly set to 0.
    fill(7);
    zfdk::body(10, 10, 0, 0);
    zfdk::body(10, 10, 4, 0);
    zfdk::body(10, 10, 3, 6);
    zfdk::body(10, 10, 3, -1);
    EXPECT_TRUE(screen_is({}, 7));
    EXPECT_EQ(zfdk::rand(), 346);
}

// Of the 13 pixels six remain: negative columns are dropped, and so are rows 200 and 201, since
// only dy 0 to 2 fit above the edge.
TEST_F(Sprites, FigureAtTheCornerIsClipped) {
    zfdk::body(0, 197, 1, 0);
    EXPECT_TRUE(screen_is(
        sprite(0, 197, {{0, 0, 14}, {1, 0, 6}, {0, 1, 9}, {1, 1, 9}, {2, 1, 65}, {0, 2, 9}}), 0));
}

// The offsets for the next calls, from the generator's own sequence.
int next_offset() {
    // The first draw has its own statement because C++ leaves the order of two calls in one
    // subtraction open. random(2) gives 1 from a raw value of 16384 up, so raw 17595 then 6415
    // gives 1 - 0 = 1. The result is -1, 0 or 1, with 0 twice as likely.
    const int plus = zfdk::random(2);
    return plus - zfdk::random(2);
}

TEST_F(Sprites, LegsAndHeadFlickerByOneOffset) {
    for (uint32_t state : {1u, 7u, 12345u, 99u, 4242u}) {
        SCOPED_TRACE(state);
        zfdk::reset_random(state);
        const int legs_j = next_offset();
        // The generator is not set back between the two body calls below, so the head's offset
        // comes from the third and fourth draws, after the two used by the legs.
        const int head_j = next_offset();
        zfdk::reset_random(state);
        fill(0);
        zfdk::body(100, 100, 3, 3);
        EXPECT_TRUE(screen_is(
            sprite(100, 100,
                   {{legs_j, 1, 40}, {0, 2, 9}, {-1, 3, 9}, {1, 3, 9}, {-2, 4, 65}, {2, 4, 65}}),
            0));
        fill(0);
        zfdk::body(100, 100, 3, 4);
        EXPECT_TRUE(
            screen_is(sprite(100, 100, {{0, 0, 14}, {-1, 0, 6}, {1, 0, 6}, {head_j, 1, 40}}), 0));
    }
}

TEST_F(Sprites, LegsRedPixelSpreadsOneTwoOne) {
    std::map<int, int> seen;
    constexpr int kCalls = 8000;
    for (int k = 0; k < kCalls; ++k) {
        fill(0);
        zfdk::body(100, 100, 3, 3);
        int reds = 0;
        // The window is one column wider on each side than the expected 99 to 101, so an offset of
        // 2 would be noticed.
        for (int x = 98; x <= 102; ++x) {
            if (at(x, 101) == 40) {
                ++seen[x];
                ++reds;
            }
        }
        ASSERT_EQ(reds, 1);
        ASSERT_EQ(at(100, 102), 9);
        ASSERT_EQ(at(98, 104), 65);
        ASSERT_EQ(at(102, 104), 65);
    }
    // The size is checked before the lookups because operator[] on a map inserts a missing column.
    // The tolerance below is 400 calls around 2000, 4000 and 2000.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[99], kCalls / 4, kCalls / 20);
    EXPECT_NEAR(seen[100], kCalls / 2, kCalls / 20);
    EXPECT_NEAR(seen[101], kCalls / 4, kCalls / 20);
}

TEST_F(Sprites, SplashDrawsTheRowOffsetFirst) {
    // If both offsets were equal for every state tried, swapping row and column would go
    // unnoticed; at least one state must tell them apart.
    bool order_matters = false;
    for (uint32_t state = 1; state < 40; ++state) {
        SCOPED_TRACE(state);
        zfdk::reset_random(state);
        const int j2 = next_offset();
        const int j1 = next_offset();
        order_matters |= j1 != j2;
        zfdk::reset_random(state);
        fill(0);
        zfdk::body(100, 100, 3, 5);
        Pixels expected = sprite(100, 100, {{0, 1, 40}});
        // With both offsets 0 this is the fixed pixel again, and the expected picture holds just
        // one.
        expected[{100 + j1, 101 + j2}] = 40;
        EXPECT_TRUE(screen_is(expected, 0));
    }
    EXPECT_TRUE(order_matters);
}

// The left arm would fall on columns -2 and -3 and is left out, while the other three arms stay
// whole.
TEST_F(Sprites, CrosshairNearTheLeftEdge) {
    zfdk::aim(2, 100, 30);
    EXPECT_TRUE(screen_is(
        sprite(
            2, 100,
            {{0, 0, 30}, {4, 0, 30}, {5, 0, 30}, {0, -4, 30}, {0, -5, 30}, {0, 4, 30}, {0, 5, 30}}),
        0));
}

// Erasing means painting the same nine pixels with 0; the background of 3 does not come back under
// them.
TEST_F(Sprites, CrosshairInColourZeroErasesItself) {
    fill(3);
    zfdk::aim(150, 90, 30);
    zfdk::aim(150, 90, 0);
    EXPECT_TRUE(screen_is(sprite(150, 90,
                                 {{0, 0, 0},
                                  {-4, 0, 0},
                                  {-5, 0, 0},
                                  {4, 0, 0},
                                  {5, 0, 0},
                                  {0, -4, 0},
                                  {0, -5, 0},
                                  {0, 4, 0},
                                  {0, 5, 0}}),
                          3));
}

}  // namespace
}  // namespace zfdk_test
