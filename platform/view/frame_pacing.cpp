// A paced delay. The events are left alone when a wait reaches the end of the delay: the
// program takes in its input right after a delay anyway, and a wake-up saved is most of what a
// frame costs the window.
#include "platform/view/frame_pacing.h"

#include <algorithm>

namespace pc {

void FramePacing::sleep(PaceClock::duration length, const PaceSteps& steps) {
    const PaceClock::time_point start = follows_present_ ? presented_at_ : now_();
    follows_present_ = false;
    const PaceClock::time_point deadline = start + length;
    // A redraw must leave this much of the delay, beyond its last cost, to be done in it.
    constexpr auto kRedrawMargin = std::chrono::milliseconds(1);
    while (!steps.stop()) {
        const PaceClock::time_point now = now_();
        if (now >= deadline) {
            break;
        }
        if (steps.redraw_pending() && deadline - now > last_draw_ + kRedrawMargin) {
            steps.redraw();
            continue;
        }
        steps.wait(std::min(deadline, now + std::chrono::milliseconds(kWaitSliceMs)));
        if (now_() < deadline) {
            steps.handle_events();
        }
    }
}

}  // namespace pc
