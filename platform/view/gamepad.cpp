// The pad's mapping. A stick rests slightly off its centre and every pad's is a little
// different, so a dead zone around it is still; beyond it the tilt counts squared, which leaves
// fine aiming at small tilts and the full speed at full tilt.
#include "platform/view/gamepad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pc {
namespace {

constexpr double kDeadZone = 0.2;      // of the stick's reach
constexpr double kTriggerTakes = 0.5;  // of the trigger's pull
constexpr double kTriggerLets = 0.3;

}  // namespace

void set_pad_buttons(PadState& s, unsigned bits) {
    bool* const buttons[] = {&s.up,    &s.down, &s.left,  &s.right, &s.south,
                             &s.east, &s.west, &s.north, &s.start};
    for (size_t k = 0; k < std::size(buttons); ++k) {
        *buttons[k] = (bits >> k & 1) != 0;
    }
}

PadIntent pad_intent(const PadState& pad, bool holding) {
    PadIntent i;
    const double dpad_x = (pad.right ? 1.0 : 0.0) - (pad.left ? 1.0 : 0.0);
    const double dpad_y = (pad.down ? 1.0 : 0.0) - (pad.up ? 1.0 : 0.0);
    if (dpad_x != 0.0 || dpad_y != 0.0) {
        const double length = std::hypot(dpad_x, dpad_y);
        i.dx = dpad_x / length;
        i.dy = dpad_y / length;
    } else if (const double tilt = std::hypot(pad.left_x, pad.left_y); tilt > kDeadZone) {
        const double past = std::min((tilt - kDeadZone) / (1.0 - kDeadZone), 1.0);
        i.dx = pad.left_x / tilt * past * past;
        i.dy = pad.left_y / tilt * past * past;
    }
    const double pull = holding ? kTriggerLets : kTriggerTakes;
    i.left_button = pad.south || pad.right_trigger >= pull;
    i.keys = (pad.east ? 1u : 0u) | (pad.west ? 2u : 0u) | (pad.north ? 4u : 0u) |
             (pad.start ? 8u : 0u);
    return i;
}

PadMotion::Step PadMotion::step(const PadIntent& intent, double seconds) {
    if (!intent.moving()) {
        moving_for_ = 0.0;
        return {};
    }
    // The speed factor rises linearly over the ramp; its mean over the step is exact.
    const auto factor = [](double t) {
        return kPadStartFactor + (1.0 - kPadStartFactor) * std::min(t / kPadRampSeconds, 1.0);
    };
    const double from = moving_for_;
    moving_for_ += seconds;
    double mean = 1.0;
    if (from < kPadRampSeconds) {
        const double ramp_end = std::min(moving_for_, kPadRampSeconds);
        const double in_ramp = ramp_end - from;
        const double ramp_part = in_ramp * (factor(from) + factor(ramp_end)) / 2.0;
        mean = seconds > 0.0 ? (ramp_part + (seconds - in_ramp)) / seconds : factor(from);
    }
    const double distance = kPadFullSpeed * mean * seconds;
    return {intent.dx * distance, intent.dy * distance};
}

}  // namespace pc
