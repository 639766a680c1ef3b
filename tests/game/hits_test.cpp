// Hits, score and debris: the reach around the hit point, which entities can be hit, the
// burst of a figure and the break of a piece, with their random draws in order.
#include <cmath>
#include <vector>

#include "game_test.h"
#include "graphic/graphic.h"

namespace zfdk_test {
namespace {

using zfdk::m;

class Hits : public GameTest {};

int active_count() {
    return static_cast<int>(
        std::count_if(std::begin(m), std::end(m), [](const zfdk::figur& f) { return f.an == 1; }));
}

struct Expected {
    int16_t kind;
    int v;
    int16_t lifetime;
    int alpha;
};

// The values a record gets when its draws are made in the given order from state 1.
std::vector<Expected> burst_draws() {
    zfdk::reset_random();
    std::vector<Expected> out;
    for (int16_t kind : {0, 0, 0, 0, 1, 2, 3, 4, 5}) {
        Expected e{kind, 0, 0, 0};
        if (kind == zfdk::kHead) {
            zfdk::random(50);  // speed, discarded
            zfdk::random(45);  // lifetime, discarded
            e.v = zfdk::random(40) + 20;
            e.lifetime = 300;
        } else {
            e.v = zfdk::random(50) + 10;
            e.lifetime = static_cast<int16_t>(zfdk::random(45) + 10);
        }
        e.alpha = zfdk::random(180);
        out.push_back(e);
    }
    zfdk::reset_random();
    return out;
}

void expect_started(const zfdk::figur& f, const Expected& e, double x, double y) {
    EXPECT_EQ(f.an, 1);
    EXPECT_EQ(f.stat, zfdk::kPiece);
    EXPECT_EQ(f.fa, e.kind);
    EXPECT_EQ(f.z, 0);
    EXPECT_EQ(f.zzz, e.lifetime);
    EXPECT_EQ(f.v, e.v);
    EXPECT_EQ(f.vx, std::cos(e.alpha * zfdk::K) * e.v);
    EXPECT_EQ(f.t, 0.0);
    EXPECT_EQ(f.x, x);
    EXPECT_EQ(f.y, y);
}

TEST_F(Hits, ReachAgreesWithRadiusAroundTheHitPointAndAcrossTheWrap) {
    // The crosshair's coordinates are taken as 16-bit signed values, so 65 535 stands for -1.
    for (int hx : {100, -1, 0, 319}) {
        for (int dy = -7; dy <= 7; ++dy) {
            for (int dx = -7; dx <= 7; ++dx) {
                SCOPED_TRACE(testing::Message() << "hx=" << hx << " dx=" << dx << " dy=" << dy);
                SetUp();
                m[0] = figure(hx, 149.0);
                crosshair(static_cast<uint16_t>(hx + dx), 150 + dy);
                const bool hit =
                    radius(static_cast<int16_t>(hx + dx), static_cast<int16_t>(150 + dy),
                           static_cast<int16_t>(hx), 150) < 5;
                zfdk::hit_pass();
                EXPECT_EQ(m[0].an, hit ? 0 : 1);
            }
        }
    }
}

TEST_F(Hits, ReachIsDistanceBelowFive) {
    struct Case {
        int dx;
        int dy;
        bool hit;
    };
    const Case cases[] = {{4, 0, true},  {4, 2, true},  {3, 3, true},  {0, -4, true},
                          {5, 0, false}, {3, 4, false}, {4, 3, false}, {4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx=" << c.dx << " dy=" << c.dy);
        SetUp();
        m[0] = figure(100.0, 149.0);  // hit point (100, 150)
        crosshair(100 + c.dx, 150 + c.dy);
        zfdk::hit_pass();
        EXPECT_EQ(zfdk::punkte, c.hit ? 12 : 0);
        EXPECT_EQ(m[0].an, c.hit ? 0 : 1);
    }
}

TEST_F(Hits, HitPointTruncatesAfterTheSum) {
    struct Case {
        double x;
        double y;
        int cx;
        int cy;
        bool hit;
    };
    const Case cases[] = {
        {100.9, 150.6, 104, 151, true},   // hit point (100, 151)
        {100.9, 150.6, 105, 151, false},  // 5 columns away: not rounded up to 101
        {100.9, 150.6, 100, 155, true},  {50.0, -0.5, 50, 4, true},  // trunc(0.5) is row 0
        {50.0, -0.5, 50, 5, false},                                  // not trunc(-0.5) + 1 = row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " at " << c.cx << "," << c.cy);
        SetUp();
        m[0] = figure(c.x, c.y);
        crosshair(c.cx, c.cy);
        zfdk::hit_pass();
        EXPECT_EQ(zfdk::personget, c.hit ? 1 : 0);
    }
}

TEST_F(Hits, LegsAndHeadAreHitFromAgeEight) {
    for (int16_t kind : {zfdk::kLegs, zfdk::kHead}) {
        SCOPED_TRACE(kind);
        SetUp();
        m[0] = piece(kind, 60.5, 70.25, 7, 300);
        crosshair(60, 71);
        zfdk::hit_pass();
        EXPECT_EQ(m[0].fa, kind);
        EXPECT_EQ(m[0].an, 1);

        m[0].z = 8;
        std::vector<Expected> drops;
        for (int k = 0; k < 8; ++k) {
            Expected e{zfdk::kDrop, 0, 0, 0};
            e.v = zfdk::random(30) + 15;
            e.lifetime = static_cast<int16_t>(zfdk::random(45) + 10);
            e.alpha = zfdk::random(180);
            drops.push_back(e);
        }
        zfdk::reset_random();
        zfdk::hit_pass();
        // The piece's own slot is freed first, so the drops take slots 0 ... 7.
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            expect_started(m[k], drops[static_cast<size_t>(k)], 60.5, 70.25);
        }
        EXPECT_EQ(active_count(), 8);
        EXPECT_EQ(zfdk::punkte, 0);
        EXPECT_EQ(zfdk::personget, 0);
    }
}

TEST_F(Hits, OtherPiecesAreNeverHit) {
    for (int16_t kind : {zfdk::kDrop, zfdk::kArmRight, zfdk::kArmLeft, zfdk::kSplash}) {
        m[kind] = piece(kind, 60.0, 70.0, 50, 300);
    }
    crosshair(60, 71);
    zfdk::hit_pass();
    EXPECT_EQ(active_count(), 4);
    EXPECT_EQ(zfdk::rand(), 346);  // nothing was drawn
}

TEST_F(Hits, FigureBurstsIntoNinePiecesInTheLowestFreeSlots) {
    const std::vector<Expected> expected = burst_draws();
    m[0] = figure(130.75, 120.5);
    m[0].vx = 3.0;
    crosshair(132, 121);
    zfdk::hit_pass();
    EXPECT_EQ(zfdk::punkte, 12);
    EXPECT_EQ(zfdk::personget, 1);
    EXPECT_EQ(m[0].an, 0);  // freed after the burst: no piece took its slot
    for (int o = 0; o < 9; ++o) {
        SCOPED_TRACE(o);
        const zfdk::figur& p = m[o + 1];
        expect_started(p, expected[static_cast<size_t>(o)], 130.75, 120.5);
        EXPECT_EQ(p.ri, expected[static_cast<size_t>(o)].alpha < 90 ? 1 : 0);
    }
    EXPECT_EQ(active_count(), 9);
}

TEST_F(Hits, BurstWithThreeFreeSlotsMakesThreeDropsAndNoOtherDraws) {
    const std::vector<Expected> expected = burst_draws();
    fill_table_except({10, 20, 30});
    m[50] = figure(40.0, 40.0);
    crosshair(40, 41);
    zfdk::hit_pass();
    EXPECT_EQ(zfdk::punkte, 12);
    EXPECT_EQ(zfdk::personget, 1);
    EXPECT_EQ(m[50].an, 0);
    expect_started(m[10], expected[0], 40.0, 40.0);
    expect_started(m[20], expected[1], 40.0, 40.0);
    expect_started(m[30], expected[2], 40.0, 40.0);
    // Three pieces made nine draws; the six skipped pieces drew nothing.
    EXPECT_EQ(zfdk::rand(), 31126);
}

TEST_F(Hits, TwoFiguresInReachAreBothHit) {
    m[0] = figure(100.0, 100.0);
    m[1] = figure(102.0, 100.0);
    crosshair(101, 101);
    zfdk::hit_pass();
    EXPECT_EQ(zfdk::punkte, 24);
    EXPECT_EQ(zfdk::personget, 2);
    EXPECT_EQ(active_count(), 18);
    for (const zfdk::figur& f : m) {
        EXPECT_TRUE(f.an == 0 || f.stat == zfdk::kPiece);
    }
}

TEST_F(Hits, BurstPiecesAreHitOnlyOnceOldEnough) {
    m[0] = figure(100.0, 100.0);
    crosshair(100, 101);
    zfdk::hit_pass();
    ASSERT_EQ(active_count(), 9);
    for (auto& f : m) {
        f.z = 8;  // old enough now: the legs and the head break in the next pass
    }
    zfdk::hit_pass();
    EXPECT_EQ(active_count(), 7 + 16);
    EXPECT_EQ(zfdk::punkte, 12);
}

}  // namespace
}  // namespace zfdk_test
