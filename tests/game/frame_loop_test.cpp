// The frame loop: launch countdown, crosshair colours, the erase pass, the shot test of a
// single frame, and whole games run headless under scripted input.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game_test.h"
#include "platform/machine/input_event.h"
#include "support/golden.h"

namespace zfdk_test {
namespace {

using zfdk::m;

class FrameLoop : public GameTest {};

int active_count() {
    return static_cast<int>(
        std::count_if(std::begin(m), std::end(m), [](const zfdk::figur& f) { return f.an == 1; }));
}

TEST_F(FrameLoop, ResetPutsBackTheProgramStart) {
    zfdk::random(100);
    std::fill(std::begin(m), std::end(m), piece(zfdk::kHead, 50.0, 60.0, 7, 300));
    zfdk::punkte = 12;
    zfdk::person = 3;
    zfdk::personget = 1;
    zfdk::zeit = 9;
    zfdk::zz = 2.5f;
    zfdk::reset();
    EXPECT_EQ(zfdk::rand(), 346);  // the first value from state 1: (22695478 >> 16) & 32767
    const zfdk::figur cleared{};
    for (const zfdk::figur& f : m) {
        ASSERT_EQ(std::memcmp(&f, &cleared, sizeof f), 0) << "slot " << (&f - m);
    }
    EXPECT_EQ(zfdk::punkte, 0);
    EXPECT_EQ(zfdk::person, 0);
    EXPECT_EQ(zfdk::personget, 0);
    EXPECT_EQ(zfdk::zeit, 0);
    EXPECT_EQ(zfdk::zz, 0.0f);
}

TEST_F(FrameLoop, CrosshairColoursCycleEveryTwelveFrames) {
    const int cycle[] = {24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 24};
    for (int round = 0; round < 3; ++round) {
        for (int colour : cycle) {
            EXPECT_EQ(zfdk::crosshair_colour(), colour);
        }
    }
}

TEST_F(FrameLoop, LaunchesInTheFirstFrameThenEveryTwentyFive) {
    zfdk::zeit = 1;
    for (int frame = 1; frame <= 76; ++frame) {
        const int before = active_count();
        zfdk::launch_step();
        const bool launch = frame == 1 || frame == 26 || frame == 51 || frame == 76;
        EXPECT_EQ(active_count() - before, launch ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(zfdk::person, (frame + 24) / 25);
    }
}

TEST_F(FrameLoop, NewFigureTakesItsDrawsInOrder) {
    zfdk::zeit = 1;
    zfdk::launch_step();
    // Draws 346, 130, 10982: speed 40 + 0, angle 45 + 0, x 110 + 33.
    const zfdk::figur& f = m[0];
    EXPECT_EQ(f.an, 1);
    EXPECT_EQ(f.stat, zfdk::kFigure);
    EXPECT_EQ(f.v, 40.0);
    EXPECT_EQ(f.vx, std::cos(45 * zfdk::K) * 40);
    EXPECT_EQ(f.ri, 1);
    EXPECT_EQ(f.x, 143.0);
    EXPECT_EQ(f.y, 197.0);
    EXPECT_EQ(f.t, 0.0);
    EXPECT_EQ(f.z, 0);
    EXPECT_EQ(f.zzz, 0);
    EXPECT_EQ(zfdk::zeit, 25);
}

TEST_F(FrameLoop, FullTableLaunchTickCountsButLaunchesNothing) {
    fill_table_except({});
    zfdk::zeit = 1;
    zfdk::launch_step();
    EXPECT_EQ(zfdk::person, 1);
    EXPECT_EQ(zfdk::zeit, 25);
    for (const zfdk::figur& f : m) {
        EXPECT_EQ(f.stat, zfdk::kPiece);
    }
    EXPECT_EQ(zfdk::rand(), 346);  // no draws
}

TEST_F(FrameLoop, EraseBoxCoversTheSprite) {
    fill(5);
    m[3] = piece(zfdk::kDrop, 2.5, 10.2);
    m[7] = piece(zfdk::kDrop, 100.7, -3.2);
    m[9] = piece(zfdk::kDrop, 200.0, 100.0);
    m[9].an = 0;
    zfdk::erase_pass();
    Pixels blank;
    for (int y = 10; y <= 14; ++y) {
        for (int x = 0; x <= 5; ++x) {
            blank[{x, y}] = 0;
        }
    }
    for (int y = 0; y <= 4; ++y) {
        for (int x = 97; x <= 103; ++x) {
            blank[{x, y}] = 0;
        }
    }
    EXPECT_TRUE(screen_is(blank, 5));
}

// The driver as the game sets it up, with the pointer at the crosshair (x, y).
void game_mouse(int x, int y, uint16_t buttons) {
    mouse_start(640, 199);
    mouse_ge(8, 8);
    mouse_bereich(0, 0, 1280, 200);
    pc::machine().mouse.x = static_cast<int16_t>(4 * x);
    pc::machine().mouse.y = static_cast<int16_t>(y);
    pc::machine().mouse.buttons = buttons;
}

TEST_F(FrameLoop, OnlyTheLeftButtonAloneShoots) {
    struct Case {
        uint16_t buttons;
        int points;
    };
    // The first figure starts at (143, 197): hit point (143, 198), before it is drawn.
    for (const Case& c : {Case{1, 12}, Case{3, 0}, Case{2, 0}, Case{5, 0}}) {
        SCOPED_TRACE(c.buttons);
        SetUp();
        zfdk::zeit = 1;
        game_mouse(143, 198, c.buttons);
        zfdk::frame();
        EXPECT_EQ(zfdk::punkte, c.points);
        EXPECT_EQ(mouse.x, 143);
    }
}

TEST_F(FrameLoop, FrameLeavesOnlyTheScoreOnScreen) {
    fill(0);
    zfdk::zeit = 1;
    zfdk::punkte = 24;
    game_mouse(143, 150, 0);
    zfdk::frame();
    // Figure and crosshair are erased at the end of the frame; the score stays.
    Pixels score;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (at(x, y) != 0) {
                score[{x, y}] = at(x, y);
            }
        }
    }
    ASSERT_FALSE(score.empty());
    for (const auto& [pos, colour] : score) {
        EXPECT_TRUE(pos.first >= 150 && pos.first < 190 && pos.second >= 10 && pos.second < 15)
            << pos.first << "," << pos.second;
    }
    EXPECT_EQ(active_count(), 1);
}

// --- Whole games under scripted input ---------------------------------------------------

pc::InputEvent key(uint64_t time, std::vector<uint8_t> codes) {
    pc::InputEvent e;
    e.time = time;
    e.kind = pc::InputEvent::Kind::Key;
    e.codes = std::move(codes);
    return e;
}

pc::InputEvent move_to(uint64_t time, int x, int y) {
    pc::InputEvent e;
    e.time = time;
    e.kind = pc::InputEvent::Kind::Mouse;
    e.x = x;
    e.y = y;
    return e;
}

pc::InputEvent press(uint64_t time, int buttons) {
    pc::InputEvent e;
    e.time = time;
    e.kind = pc::InputEvent::Kind::Buttons;
    e.x = buttons;
    return e;
}

const char kCredits[] =
    "\n\n Programmiert von"
    "\n\n das zfdk-Team und seine Mitwirkenden (zfdk-Projekt).   (2026) \n\n";

class WholeGame : public GameTest {
protected:
    // Runs the game under `script`; returns its console output. Counts the pictures held and
    // keeps the last one (the result screen) with its colour registers.
    std::string play(std::vector<pc::InputEvent> script) {
        pc::reset_machine();
        pc::set_script(std::move(script));
        pc::add_show_listener([this](const pc::Machine& mach) {
            ++shown;
            last = mach.video;
            last_dac = mach.dac;
        });
        testing::internal::CaptureStdout();
        EXPECT_EQ(zfdk::zfdk_main(), 0);
        return testing::internal::GetCapturedStdout();
    }

    ::testing::AssertionResult last_matches(const std::string& golden) const {
        return matches_golden(picture_of(last, last_dac), golden);
    }

    int shown = 0;
    std::array<uint8_t, 65536> last{};
    std::array<uint8_t, 768> last_dac{};
};

TEST_F(WholeGame, KeyAfterTenFramesEndsTheGame) {
    const std::string out = play({key(1000, {' '}), key(1500, {'x'}), key(4000, {' '})});
    EXPECT_EQ(out, kCredits);
    EXPECT_EQ(zfdk::punkte, 0);
    EXPECT_EQ(zfdk::personget, 0);
    EXPECT_EQ(zfdk::person, 1);
    EXPECT_EQ(shown, 1 + 10 + 1);  // title wait, ten frames, result screen
    EXPECT_EQ(pc::machine().clock_ms, 4000u);
    EXPECT_EQ(pc::machine().mode, pc::kTextMode);
    EXPECT_TRUE(last_matches("result.png"));  // 0 points, 0 of 1 hit
}

TEST_F(WholeGame, ExtendedKeyAtTheTitleRunsOneFrame) {
    const std::string out = play({key(1000, {0, 77}), key(3000, {' '})});
    EXPECT_EQ(out, kCredits);
    EXPECT_EQ(shown, 1 + 1 + 1);
    EXPECT_EQ(zfdk::person, 1);
    EXPECT_EQ(pc::machine().clock_ms, 3000u);
}

TEST_F(WholeGame, ExtendedKeyEndingTheGameLeavesTheResultAtOnce) {
    // No further key: a third wait would find the script exhausted and stop the program.
    const std::string out = play({key(1000, {'a'}), key(1100, {0, 72})});
    EXPECT_EQ(out, kCredits);
    EXPECT_EQ(shown, 1 + 2);
    EXPECT_TRUE(pc::machine().keys.empty());
}

TEST_F(WholeGame, ShotOnTheFirstFigureScores) {
    // The first figure starts at (143, 197) with speed 40 at 45 units; frame 2 tests the
    // position that frame 1 moved it to.
    zfdk::figur f{};
    zfdk::flight_start(f, 40, 45);
    const double x = 143.0 + f.vx * zfdk::dt;
    const double y = 197.0 - (f.vy * zfdk::dt - zfdk::dt * zfdk::gx * zfdk::dt);
    const int hx = static_cast<int>(x);
    const int hy = static_cast<int>(y + 1.0);
    const std::string out = play({key(1000, {' '}), move_to(1050, 4 * hx, hy), press(1050, 1),
                                  press(1100, 0), key(1150, {' '}), key(2000, {' '})});
    EXPECT_EQ(out, kCredits);
    EXPECT_EQ(zfdk::punkte, 12);
    EXPECT_EQ(zfdk::personget, 1);
    EXPECT_EQ(zfdk::person, 1);
    EXPECT_TRUE(last_matches("result_scored.png"));  // 12 points, 1 of 1 hit
}

}  // namespace
}  // namespace zfdk_test
