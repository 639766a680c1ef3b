// A window's delays, on a clock of the test's own: counted from the present, one wait for a
// frame's delay, the host's events looked at between the slices of a long one, a redraw only
// where it cannot make the delay late, and an early end when the player quits.
#include "platform/view/frame_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using pc::PaceClock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds kSlice{pc::kWaitSliceMs};

// A host whose time passes only when it waits or draws. Its wait lasts to the time asked, or
// returns after `early_by` for the first `early_returns` waits, as a wait woken by a message
// does, or oversleeps by `late_by`, as a busy system's does.
struct FakeHost {
    PaceClock::time_point now = PaceClock::time_point{} + 1h;
    struct Wait {
        PaceClock::time_point asked_at;
        PaceClock::time_point until;
    };
    std::vector<Wait> waits;
    std::vector<PaceClock::time_point> events_at;  // when the host's events were handled
    std::vector<PaceClock::time_point> redraws_at;
    bool redraw_pending = false;
    milliseconds redraw_cost{0};
    bool quit = false;
    int early_returns = 0;
    milliseconds early_by{0};
    milliseconds late_by{0};
    pc::FramePacing pacing{[this] { return now; }};

    FakeHost() = default;
    FakeHost(const FakeHost&) = delete;  // the pacing's clock points at this host
    FakeHost& operator=(const FakeHost&) = delete;

    pc::PaceSteps steps() {
        return pc::PaceSteps{
            [this] { return quit; },
            [this] { return redraw_pending; },
            [this] {
                pacing.draw([this] {
                    redraws_at.push_back(now);
                    now += redraw_cost;
                });
                redraw_pending = false;
            },
            [this](PaceClock::time_point until) {
                waits.push_back({now, until});
                if (early_returns > 0) {
                    --early_returns;
                    now += early_by;
                } else {
                    now = until + late_by;
                }
            },
            [this] { events_at.push_back(now); },
        };
    }

    // A draw outside any delay (the present's), which sets what the next redraw is expected
    // to cost.
    void draw_costing(milliseconds cost) {
        pacing.draw([this, cost] { now += cost; });
    }
};

TEST(FramePacing, AFramesDelayIsOneWaitToThePresentPlusTheDelay) {
    FakeHost host;
    const PaceClock::time_point presented = host.now;
    host.pacing.presenting();
    host.now += 5ms;  // the program's own work after presenting
    host.pacing.sleep(30, host.steps());
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_EQ(host.waits[0].asked_at, presented + 5ms);
    EXPECT_EQ(host.waits[0].until, presented + 30ms);
    EXPECT_EQ(host.now, presented + 30ms);
    EXPECT_TRUE(host.events_at.empty()) << "the program takes in its input after the delay";

    // A second delay with no present between counts from its own start.
    host.now += 3ms;
    PaceClock::time_point start = host.now;
    host.pacing.sleep(10, host.steps());
    ASSERT_EQ(host.waits.size(), 2u);
    EXPECT_EQ(host.waits[1].until, start + 10ms);

    // Nor does a delay after forget_present count from the present.
    host.pacing.presenting();
    host.now += 3ms;
    host.pacing.forget_present();
    start = host.now;
    host.pacing.sleep(10, host.steps());
    ASSERT_EQ(host.waits.size(), 3u);
    EXPECT_EQ(host.waits[2].until, start + 10ms);
}

TEST(FramePacing, AFrameLateAlreadyIsNotDelayedFurther) {
    FakeHost host;
    const PaceClock::time_point presented = host.now;
    host.pacing.presenting();
    host.now += 40ms;  // the program's work took longer than the delay
    host.pacing.sleep(30, host.steps());
    EXPECT_TRUE(host.waits.empty());
    EXPECT_EQ(host.now, presented + 40ms);

    // The present counts once: the delay after next counts from its own start again.
    host.pacing.sleep(30, host.steps());
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_EQ(host.waits[0].until, presented + 70ms);
}

TEST(FramePacing, ALongDelayLooksAtEventsBetweenSlices) {
    FakeHost host;
    const PaceClock::time_point start = host.now;
    host.pacing.sleep(3 * pc::kWaitSliceMs + 10, host.steps());
    const std::vector<PaceClock::time_point> untils = {start + kSlice, start + 2 * kSlice,
                                                       start + 3 * kSlice,
                                                       start + 3 * kSlice + 10ms};
    ASSERT_EQ(host.waits.size(), untils.size());
    for (size_t i = 0; i < untils.size(); ++i) {
        EXPECT_EQ(host.waits[i].until, untils[i]) << "wait " << i;
    }
    // After each slice but the last, which reaches the end of the delay.
    EXPECT_EQ(host.events_at,
              std::vector<PaceClock::time_point>(untils.begin(), untils.end() - 1));
    EXPECT_EQ(host.now, start + 3 * kSlice + 10ms);
}

TEST(FramePacing, AWaitThatEndsEarlyHandlesEventsAndWaitsOn) {
    FakeHost host;
    host.early_returns = 2;
    host.early_by = 3ms;
    const PaceClock::time_point start = host.now;
    host.pacing.sleep(20, host.steps());
    ASSERT_EQ(host.waits.size(), 3u);
    for (const FakeHost::Wait& wait : host.waits) {
        EXPECT_EQ(wait.until, start + 20ms) << "a wake-up moves no deadline";
    }
    EXPECT_EQ(host.waits[2].asked_at, start + 6ms);
    EXPECT_EQ(host.events_at, (std::vector<PaceClock::time_point>{start + 3ms, start + 6ms}));
    EXPECT_EQ(host.now, start + 20ms);

    // A wait that oversleeps ends the delay: no events, no second wait.
    FakeHost late;
    late.late_by = 7ms;
    const PaceClock::time_point from = late.now;
    late.pacing.sleep(20, late.steps());
    EXPECT_EQ(late.waits.size(), 1u);
    EXPECT_TRUE(late.events_at.empty());
    EXPECT_EQ(late.now, from + 27ms);
}

// A pending redraw is done in a delay only when what remains of it exceeds the last draw's
// cost by more than a millisecond; otherwise it waits for the next present.
TEST(FramePacing, RedrawsOnlyWhereTheDelayLeavesTimeForIt) {
    struct Case {
        milliseconds last_draw;
        uint32_t delay_ms;
        bool redrawn;
    } cases[] = {{0ms, 30, true}, {8ms, 10, true}, {9ms, 10, false}, {40ms, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last draw " << c.last_draw.count() << " ms, delay "
                                        << c.delay_ms << " ms");
        FakeHost host;
        host.draw_costing(c.last_draw);
        host.redraw_pending = true;
        host.redraw_cost = c.last_draw;
        const PaceClock::time_point start = host.now;
        host.pacing.sleep(c.delay_ms, host.steps());
        EXPECT_EQ(host.redraws_at.size(), c.redrawn ? 1u : 0u);
        EXPECT_EQ(host.redraw_pending, !c.redrawn);
        if (c.redrawn) {
            EXPECT_EQ(host.redraws_at[0], start) << "redrawn before the first wait";
        }
        // The redraw's time is part of the delay, which still ends on time.
        EXPECT_EQ(host.now, start + milliseconds(c.delay_ms));
    }
}

TEST(FramePacing, ARedrawAskedForBetweenSlicesIsDoneInTheNextOne) {
    FakeHost host;
    host.redraw_cost = 4ms;
    pc::PaceSteps steps = host.steps();
    steps.handle_events = [&host] {
        host.events_at.push_back(host.now);
        host.redraw_pending = host.events_at.size() == 1;  // an exposure after the first slice
    };
    const PaceClock::time_point start = host.now;
    host.pacing.sleep(2 * pc::kWaitSliceMs + 20, steps);
    EXPECT_EQ(host.redraws_at, std::vector<PaceClock::time_point>{start + kSlice});
    ASSERT_EQ(host.waits.size(), 3u);
    EXPECT_EQ(host.waits[1].asked_at, start + kSlice + 4ms);
    EXPECT_EQ(host.waits[1].until, start + 2 * kSlice + 4ms);
    EXPECT_EQ(host.now, start + 2 * kSlice + 20ms);

    // The redraw's cost is what the next one is judged by: 40 ms leave no room in 30.
    FakeHost costly;
    costly.redraw_cost = 40ms;
    costly.redraw_pending = true;
    costly.pacing.sleep(100, costly.steps());
    EXPECT_EQ(costly.redraws_at.size(), 1u);
    costly.redraw_pending = true;
    costly.pacing.sleep(30, costly.steps());
    EXPECT_EQ(costly.redraws_at.size(), 1u);
    EXPECT_TRUE(costly.redraw_pending);
}

TEST(FramePacing, AQuitEndsTheDelayAtOnce) {
    FakeHost host;
    host.quit = true;
    host.redraw_pending = true;
    const PaceClock::time_point start = host.now;
    host.pacing.sleep(1000, host.steps());
    EXPECT_TRUE(host.waits.empty());
    EXPECT_TRUE(host.redraws_at.empty());
    EXPECT_EQ(host.now, start);

    // A quit that arrives with the events of a slice ends the delay after it.
    FakeHost later;
    pc::PaceSteps steps = later.steps();
    steps.handle_events = [&later] { later.quit = true; };
    const PaceClock::time_point from = later.now;
    later.pacing.sleep(10 * pc::kWaitSliceMs, steps);
    EXPECT_EQ(later.waits.size(), 1u);
    EXPECT_EQ(later.now, from + kSlice);
}

}  // namespace
