// A window's delays: counted from the present, one wait for a frame's delay, the host's events
// looked at between the slices of a long one, a redraw only where it cannot make the delay
// late, and an early end when the player quits.
#include "platform/view/frame_pacing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using pc::PaceClock;
using namespace std::chrono_literals;

// A host that records what the pacing asked of it; its wait sleeps to the time asked, or returns
// at once for the first `early_returns` waits, as a wait woken by a message does.
struct FakeHost {
    std::vector<PaceClock::time_point> waits;      // the times each wait was asked to last until
    std::vector<PaceClock::time_point> waited_at;  // and when it was asked
    int events_handled = 0;
    int redraws = 0;
    bool redraw_pending = false;
    bool quit = false;
    int early_returns = 0;
    pc::FramePacing pacing;

    pc::PaceSteps steps() {
        return pc::PaceSteps{
            [this] { return quit; },
            [this] { return redraw_pending; },
            [this] {
                pacing.draw([this] { ++redraws; });
                redraw_pending = false;
            },
            [this](PaceClock::time_point until) {
                waits.push_back(until);
                waited_at.push_back(PaceClock::now());
                if (early_returns > 0) {
                    --early_returns;
                } else {
                    // Some systems' sleeps end early by a fraction of a millisecond.
                    while (PaceClock::now() < until) {
                        std::this_thread::sleep_until(until);
                    }
                }
            },
            [this] { ++events_handled; },
        };
    }
};

TEST(FramePacing, AFramesDelayIsOneWaitToThePresentPlusTheDelay) {
    FakeHost host;
    const PaceClock::time_point before = PaceClock::now();
    host.pacing.presenting();
    const PaceClock::time_point after = PaceClock::now();
    std::this_thread::sleep_for(5ms);  // the program's own work after presenting
    host.pacing.sleep(30, host.steps());
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_GE(host.waits[0], before + 30ms);
    EXPECT_LE(host.waits[0], after + 30ms);
    EXPECT_EQ(host.events_handled, 0) << "the program takes in its input after the delay";
    EXPECT_GE(PaceClock::now(), host.waits[0]);

    // A second delay with no present between counts from its own start.
    const PaceClock::time_point start = PaceClock::now();
    host.pacing.sleep(10, host.steps());
    ASSERT_EQ(host.waits.size(), 2u);
    EXPECT_GE(host.waits[1], start + 10ms);

    // Nor does a delay after forget_present count from the present.
    host.pacing.presenting();
    host.pacing.forget_present();
    const PaceClock::time_point later = PaceClock::now();
    host.pacing.sleep(10, host.steps());
    ASSERT_EQ(host.waits.size(), 3u);
    EXPECT_GE(host.waits[2], later + 10ms);
}

TEST(FramePacing, ALongDelayLooksAtEventsBetweenSlices) {
    FakeHost host;
    const PaceClock::time_point start = PaceClock::now();
    host.pacing.sleep(3 * pc::kWaitSliceMs + 10, host.steps());
    const PaceClock::time_point deadline =
        start + std::chrono::milliseconds(3 * pc::kWaitSliceMs + 10);
    ASSERT_FALSE(host.waits.empty());
    for (size_t i = 0; i < host.waits.size(); ++i) {
        EXPECT_LE(host.waits[i] - host.waited_at[i], std::chrono::milliseconds(pc::kWaitSliceMs))
            << "wait " << i << " is longer than a slice";
    }
    EXPECT_EQ(host.events_handled, static_cast<int>(host.waits.size()) - 1);
    EXPECT_GE(PaceClock::now(), deadline);
}

TEST(FramePacing, AWaitThatEndsEarlyHandlesEventsAndWaitsOn) {
    FakeHost host;
    host.early_returns = 2;
    const PaceClock::time_point start = PaceClock::now();
    host.pacing.sleep(20, host.steps());
    EXPECT_GE(host.waits.size(), 3u);
    EXPECT_GE(host.events_handled, 2);
    EXPECT_GE(PaceClock::now(), start + 20ms);
}

TEST(FramePacing, RedrawsOnlyWhereTheDelayLeavesTimeForIt) {
    FakeHost cheap;
    cheap.redraw_pending = true;
    cheap.pacing.sleep(30, cheap.steps());
    EXPECT_EQ(cheap.redraws, 1);

    // A draw that took 40 ms would make a 20 ms delay late: it waits for the next present.
    FakeHost costly;
    costly.pacing.draw([] { std::this_thread::sleep_for(40ms); });
    costly.redraw_pending = true;
    costly.pacing.sleep(20, costly.steps());
    EXPECT_EQ(costly.redraws, 0);
    EXPECT_TRUE(costly.redraw_pending);
}

TEST(FramePacing, AQuitEndsTheDelayAtOnce) {
    FakeHost host;
    host.quit = true;
    const PaceClock::time_point start = PaceClock::now();
    host.pacing.sleep(1000, host.steps());
    EXPECT_TRUE(host.waits.empty());
    EXPECT_LT(PaceClock::now() - start, 500ms);

    // A quit that arrives with the events of a slice ends the delay after it.
    FakeHost later;
    pc::PaceSteps steps = later.steps();
    steps.handle_events = [&later] { later.quit = true; };
    later.pacing.sleep(10 * pc::kWaitSliceMs, steps);
    EXPECT_EQ(later.waits.size(), 1u);
}

}  // namespace
