// How a window lets a delay pass, the same for every window host: the delay counts from the
// moment the picture was presented, so presenting never lengthens it; a pending redraw is done
// only when it cannot make the delay late; and the host's events are handled between waits of
// at most one slice, so a long delay still answers a close or an exposure soon while a frame's
// delay is one wait and one wake-up. Only the wait itself is the host's.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace pc {

using PaceClock = std::chrono::steady_clock;
// Tells the time of the pacing: the steady clock, or a test's own.
using PaceNow = std::function<PaceClock::time_point()>;

// Longest wait before the host's events are looked at again.
constexpr int kWaitSliceMs = 50;

// What a host does for a paced delay.
struct PaceSteps {
    std::function<bool()> stop;                       // the delay ends now (the player quit)
    std::function<bool()> redraw_pending;             // the window must be drawn afresh
    std::function<void()> redraw;                     // draws it, through FramePacing::draw
    std::function<void(PaceClock::time_point)> wait;  // blocks until then, or less
    std::function<void()> handle_events;              // takes in what arrived meanwhile
};

class FramePacing {
public:
    FramePacing() = default;
    explicit FramePacing(PaceNow now) : now_(std::move(now)) {}

    // A picture is being presented now: the delay that follows counts from here.
    void presenting() {
        presented_at_ = now_();
        follows_present_ = true;
    }
    // What follows is no present's delay (a key wait, a mode change): a delay counts from its
    // own start.
    void forget_present() {
        follows_present_ = false;
    }
    // Draws with `draw` and remembers what it cost.
    template <typename Draw>
    void draw(Draw&& draw) {
        const PaceClock::time_point start = now_();
        draw();
        last_draw_ = now_() - start;
    }
    // Lets `ms` milliseconds pass.
    void sleep(uint32_t ms, const PaceSteps& steps) {
        sleep(std::chrono::milliseconds(ms), steps);
    }
    // Lets `length` of real time pass.
    void sleep(PaceClock::duration length, const PaceSteps& steps);

private:
    PaceNow now_ = PaceClock::now;
    PaceClock::time_point presented_at_{};
    bool follows_present_ = false;
    PaceClock::duration last_draw_{};
};

}  // namespace pc
