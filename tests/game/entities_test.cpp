// Entity table and motion: the free-slot rule, the flight start, and the update pass (move,
// animation, ageing, screen bounds, drawing, shedding).
#include <bit>
#include <cmath>
#include <cstdint>

#include "game_test.h"

namespace zfdk_test {
namespace {

using zfdk::m;

class Entities : public GameTest {};

// A record that stays where it is in the next pass: t = -dt makes the pass's t 0.
zfdk::figur at_rest(zfdk::figur f) {
    f.t = -zfdk::dt;
    return f;
}

TEST_F(Entities, FreeSlotTakesTheLowestFreeIndex) {
    m[0].an = 1;
    m[2].an = 1;
    EXPECT_EQ(zfdk::free_slot(), 1);
    fill_table_except({});
    EXPECT_EQ(zfdk::free_slot(), -1);
}

TEST_F(Entities, AngleFactorIsAFullTurnOf365Units) {
    EXPECT_DOUBLE_EQ(zfdk::K, 0.017214206575342464);
}

// The pinned cosines are the reference maths library's (glibc), bit for bit, for every unit.
TEST_F(Entities, CosineOfEveryAngleUnitIsTheReference) {
#ifndef __GLIBC__
    GTEST_SKIP() << "the reference maths library is glibc";
#endif
    for (int alpha = 0; alpha < zfdk::kTurnUnits; ++alpha) {
        EXPECT_EQ(std::bit_cast<uint64_t>(zfdk::cos_of_angle(alpha)),
                  std::bit_cast<uint64_t>(std::cos(alpha * zfdk::K)))
            << "angle unit " << alpha;
    }
}

TEST_F(Entities, AngleZeroGivesPureHorizontalSpeed) {
    zfdk::figur f{};
    zfdk::flight_start(f, 37, 0);
    EXPECT_EQ(f.t, 0.0);
    EXPECT_EQ(f.v, 37.0);
    EXPECT_EQ(f.vx, 37.0);
    EXPECT_EQ(f.vy, 0.0);
}

// Intended: vy is taken from v and vx by the square root, so an angle pointing downwards
// (here 270 units) still flies upwards.
TEST_F(Entities, VyComesFromTheSquareRootAndIsNeverNegative) {
    zfdk::figur f{};
    zfdk::flight_start(f, 40, 270);
    EXPECT_LT(std::sin(270 * zfdk::K), 0.0);
    EXPECT_DOUBLE_EQ(f.vx, std::cos(270 * zfdk::K) * 40);
    EXPECT_DOUBLE_EQ(f.vy, std::sqrt(1600 - f.vx * f.vx));
    EXPECT_GT(f.vy, 39.0);
}

TEST_F(Entities, WorkedExampleFigurePath) {
    m[0] = figure(150.0, 197.0);
    zfdk::flight_start(m[0], 40, 90);
    EXPECT_NEAR(m[0].vx, 0.86064, 1e-5);
    EXPECT_NEAR(m[0].vy, 39.99074, 1e-5);

    zfdk::update_pass();
    EXPECT_NEAR(m[0].x, 150.04303, 1e-5);
    EXPECT_NEAR(m[0].y, 195.02499, 1e-5);
    EXPECT_EQ(at(150, 195), 14);  // the head pixel of frame 1

    fill(0);
    zfdk::update_pass();
    EXPECT_NEAR(m[0].x, 150.08606, 1e-5);
    EXPECT_NEAR(m[0].y, 193.07450, 1e-5);
    EXPECT_EQ(at(150, 193), 14);
}

TEST_F(Entities, SpeedZeroFallsFromRest) {
    m[0] = piece(zfdk::kDrop, 100.0, 50.0);
    zfdk::flight_start(m[0], 0, 33);
    const double falls[] = {0.024525, 0.04905, 0.073575, 0.0981};
    for (double fall : falls) {
        const double before = m[0].y;
        zfdk::update_pass();
        EXPECT_NEAR(m[0].y - before, fall, 1e-12);
        EXPECT_EQ(m[0].x, 100.0);
    }
}

TEST_F(Entities, ScreenBoundsAreStrict) {
    struct Case {
        double x;
        double y;
        bool stays;
    };
    const Case cases[] = {
        {319.0, 100.0, true},    {319.0001, 100.0, false}, {0.0, 100.0, true},
        {-0.0001, 100.0, false}, {100.0, 199.0, true},     {100.0, 199.0001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        fill(0);
        m[0] = at_rest(piece(zfdk::kDrop, c.x, c.y));
        zfdk::update_pass();
        EXPECT_EQ(m[0].an, c.stays ? 1 : 0);
        Pixels drawn;
        if (c.stays) {
            drawn[{static_cast<int>(c.x), static_cast<int>(c.y)}] = 40;
        }
        EXPECT_TRUE(screen_is(drawn, 0));
    }
}

TEST_F(Entities, AboveTheTopStaysAndIsClipped) {
    m[0] = at_rest(piece(zfdk::kDrop, 100.0, -0.5));
    m[1] = at_rest(piece(zfdk::kArmRight, 200.0, -1.5));
    zfdk::update_pass();
    EXPECT_EQ(m[0].an, 1);
    EXPECT_EQ(m[1].an, 1);
    // -0.5 truncates to row 0; -1.5 to row -1, whose first pixel is clipped.
    EXPECT_TRUE(screen_is({{{100, 0}, 40}, {{201, 0}, 9}, {{202, 1}, 40}}, 0));
}

TEST_F(Entities, LifetimeTenIsDrawnInPassesOneToNine) {
    m[0] = piece(zfdk::kDrop, 100.0, 50.0, 0, 10);
    for (int pass = 1; pass <= 10; ++pass) {
        SCOPED_TRACE(pass);
        fill(0);
        zfdk::update_pass();
        const bool alive = pass < 10;
        EXPECT_EQ(m[0].an, alive ? 1 : 0);
        EXPECT_EQ(m[0].z, pass);
        const int red = static_cast<int>(
            std::count(pc::machine().video.begin(), pc::machine().video.begin() + 64000, 40));
        EXPECT_EQ(red, alive ? 1 : 0);
    }
}

TEST_F(Entities, FigureFramesFlipEverySecondPass) {
    m[0] = at_rest(figure(100.0, 100.0));
    const int expected[] = {1, 2, 2, 1, 1, 2, 2, 1};
    for (int frame : expected) {
        fill(0);
        m[0].t = -zfdk::dt;
        zfdk::update_pass();
        // Frame 1 has its left hand in the head row, frame 2 its right hand.
        const int drawn = at(98, 100) == 65 ? 1 : (at(102, 100) == 65 ? 2 : 0);
        EXPECT_EQ(drawn, frame);
    }
}

TEST_F(Entities, HeadShedsIntoALowerSlotWithoutMovingIt) {
    m[5] = piece(zfdk::kHead, 120.5, 80.25, 3, 300);
    m[5].vx = 10.0;
    // Draws: chance 346 -> 0 sheds; angle 130; lifetime 10982 -> random(15) = 5.
    zfdk::update_pass();
    const zfdk::figur& d = m[0];
    EXPECT_EQ(d.an, 1);
    EXPECT_EQ(d.stat, zfdk::kPiece);
    EXPECT_EQ(d.fa, zfdk::kDrop);
    EXPECT_EQ(d.z, 0);
    EXPECT_EQ(d.zzz, 15);
    EXPECT_EQ(d.v, 0.0);
    EXPECT_EQ(d.vx, 0.0);
    EXPECT_EQ(d.vy, 0.0);
    EXPECT_EQ(d.t, 0.0);  // slot 0 comes before the head: not moved in this pass
    EXPECT_EQ(d.x, 120.5);
    EXPECT_EQ(d.y, 81.25);  // one row below the head before it moved
    EXPECT_NEAR(m[5].x, 121.0, 1e-12);
    EXPECT_EQ(m[5].z, 4);
}

TEST_F(Entities, DropShedIntoAHigherSlotMovesInTheSamePass) {
    m[0] = piece(zfdk::kHead, 120.0, 80.0, 0, 300);
    zfdk::update_pass();
    ASSERT_EQ(m[1].an, 1);
    EXPECT_EQ(m[1].t, zfdk::dt);
    EXPECT_EQ(m[1].z, 1);
    EXPECT_GT(m[1].y, 81.0);
}

TEST_F(Entities, FullTableStillDrawsTheSheddingChanceOnly) {
    fill_table_except({});
    m[99] = piece(zfdk::kHead, 150.0, 50.0, 0, 300);
    zfdk::update_pass();
    // The chance (346) and the head sprite's offset (130, 10982) were drawn, nothing else.
    EXPECT_EQ(zfdk::rand(), 1090);
    EXPECT_EQ(m[99].fa, zfdk::kHead);
}

}  // namespace
}  // namespace zfdk_test
