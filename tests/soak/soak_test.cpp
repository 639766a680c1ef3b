// Soak test: a headless bot plays one hour of virtual time (72 000 frames) of the real game with
// the left button held, aiming at one target after another, with the table running up to full.
// The bot is a live host: the machine asks it for input once per frame, and it moves the pointer
// onto a hit point it reads from the entity table. Checks that the run ends, that score and
// counters are exact past 32 767, that the result screen prints them, and that memory stays flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/zfdk.h"
#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "schrift/schrift.h"

namespace {

constexpr int kFrames = 72000;  // one hour at 50 ms per frame
constexpr int kMemoryCheckFrame = 10000;
constexpr int kFrameMs = 50;
constexpr uint8_t kSpace = 32;

long resident_pages() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

void press(uint8_t code) {
    pc::InputEvent key;
    key.kind = pc::InputEvent::Kind::Key;
    key.codes = {code};
    pc::take_in(key);
}

int active_count() {
    return static_cast<int>(std::count_if(std::begin(zfdk::m), std::end(zfdk::m),
                                          [](const zfdk::figur& f) { return f.an == 1; }));
}

// Where the crosshair can still hit an entity: its hit point within reach of the pointer's
// range, and the entity not yet taken off the table.
bool reachable(double x, double y) {
    return x >= 0.0 && x <= 319.0 && y <= 199.0 && zfdk::trunc16(y + 1.0) >= -4;
}

// A figure is shot at the top of its climb, or while two more passes would take it out of reach
// (over the top edge, off a side, out at the bottom). Bursting high and late keeps the pieces,
// and above all the shedding heads, on the table longest.
bool shoot_now(const zfdk::figur& f) {
    if (!reachable(f.x, f.y)) {
        return false;
    }
    if (f.vy - f.t * zfdk::gx <= 0.0) {
        return true;
    }
    double t = f.t;
    double x = f.x;
    double y = f.y;
    for (int pass = 0; pass < 2; ++pass) {
        t = t + zfdk::dt;
        x = f.vx * zfdk::dt + x;
        y = y - (f.vy * zfdk::dt - t * zfdk::gx * zfdk::dt);
    }
    return !reachable(x, y);
}

// The next target: a figure that must be shot now, else a legs piece old enough to break into
// eight drops. Heads are spared: alive, they shed a drop about every second frame.
const zfdk::figur* pick_target() {
    const zfdk::figur* legs = nullptr;
    for (const zfdk::figur& f : zfdk::m) {
        if (f.an != 1) {
            continue;
        }
        if (f.stat == zfdk::kFigure && shoot_now(f)) {
            return &f;
        }
        if (legs == nullptr && f.stat == zfdk::kPiece && f.fa == zfdk::kLegs && f.z > 7) {
            legs = &f;
        }
    }
    return legs;
}

// The player: a key for the title, then once per frame (the machine takes host input at the
// first call after the clock moved, which is the frame loop's key test) the pointer onto the
// next target's hit point with the left button held, and keys to leave after the last frame.
class Bot : public pc::Host {
public:
    int frames = 0;
    int full_frames = 0;
    int64_t active_sum = 0;
    int longest_full = 0;
    uint64_t clock_at_end = 0;
    long pages_at_check = 0;
    long pages_at_end = 0;

    void take_in_pending() override {
        if (!playing_ && frames == 0) {
            playing_ = true;
            pc::InputEvent held;
            held.kind = pc::InputEvent::Kind::Buttons;
            held.x = 1;
            pc::take_in(held);
            press(kSpace);
            return;
        }
        if (!playing_) {
            if (pc::machine().keys.empty()) {
                press(kSpace);  // the result screen's second key wait
            }
            return;
        }
        ++frames;
        count_full();
        if (frames == kMemoryCheckFrame) {
            pages_at_check = resident_pages();
        }
        if (frames == kFrames) {
            playing_ = false;
            clock_at_end = pc::machine().clock_ms;
            pages_at_end = resident_pages();
            press(kSpace);
            return;
        }
        // With nothing to shoot the crosshair waits in the bottom-left corner, away from the
        // launch row and the climbing heads.
        pc::InputEvent move;
        move.kind = pc::InputEvent::Kind::Mouse;
        move.y = 200;
        if (const zfdk::figur* f = pick_target()) {
            move.x = 4 * zfdk::trunc16(f->x);  // the game sees a quarter of the driver's x
            move.y = zfdk::trunc16(f->y + 1.0);
        }
        pc::take_in(move);
    }
    uint32_t wait_for_input() override {
        return kFrameMs;
    }
    bool live() const override {
        return true;
    }

private:
    bool playing_ = false;
    int run_ = 0;

    void count_full() {
        const int active = active_count();
        active_sum += active;
        if (active == zfdk::kSlots) {
            ++full_frames;
            longest_full = std::max(longest_full, ++run_);
        } else {
            run_ = 0;
        }
    }
};

// The result screen's strip from (170, y) to the right edge holds exactly `value` as printi
// writes it in colour 120 on 0.
::testing::AssertionResult strip_shows(const std::array<uint8_t, 65536>& screen, int16_t y,
                                       int value) {
    pc::bios_set_mode(pc::kGraphicsMode);
    printi(170, y, 120, 0, value);
    for (int row = y; row < y + 5; ++row) {
        for (int x = 170; x < 320; ++x) {
            const size_t at = static_cast<size_t>(row * 320 + x);
            if (screen[at] != pc::machine().video[at]) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << row << ") differs from printi of " << value;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Soak, OneHourOfPlayWithTheButtonHeld) {
    pc::reset_machine();
    Bot bot;
    pc::set_host(bot);

    ::testing::internal::CaptureStdout();
    const int status = zfdk::zfdk_main();
    const std::string console = ::testing::internal::GetCapturedStdout();
    const auto screen = pc::machine().video;  // text mode keeps the result screen's bytes
    pc::reset_machine();

    EXPECT_EQ(status, 0);
    EXPECT_NE(console.find("Programmiert von"), std::string::npos) << console;
    EXPECT_EQ(bot.frames, kFrames);
    EXPECT_EQ(bot.clock_at_end, static_cast<uint64_t>(kFrames) * kFrameMs);

    // A launch tick every 25 frames from the first; the score is 12 per figure hit.
    EXPECT_EQ(zfdk::person, (kFrames + zfdk::kLaunchPeriod - 1) / zfdk::kLaunchPeriod);
    EXPECT_EQ(zfdk::punkte, 12 * zfdk::personget);
    EXPECT_LE(zfdk::personget, zfdk::person);
    EXPECT_GT(zfdk::punkte, 32767) << "the score must pass the 16-bit limit to show no wrap";
    EXPECT_TRUE(strip_shows(screen, 100, zfdk::punkte));

    // The table runs full at its peaks, so launches, bursts and sheds meet no free slot.
    EXPECT_GT(bot.full_frames, 0);
    // No allocation per frame: resident memory may move by a few pages, not grow with play.
    EXPECT_LE(bot.pages_at_end - bot.pages_at_check, 64);
    std::printf(
        "soak: %d frames, score %d, hit %d of %d, mean table %.1f, full in %d frames "
        "(longest %d), resident pages %ld -> %ld\n",
        bot.frames, zfdk::punkte, zfdk::personget, zfdk::person,
        static_cast<double>(bot.active_sum) / bot.frames, bot.full_frames, bot.longest_full,
        bot.pages_at_check, bot.pages_at_end);
}

}  // namespace
