// The pad's mapping onto the pointer, the left button and the key, and the pointer's motion.
#include "platform/view/gamepad.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct IntentCase {
    const char* what;
    pc::PadState pad;
    bool holding;
    double dx, dy;
    bool left_button;
    unsigned keys;
};

pc::PadState stick(double x, double y) {
    pc::PadState p;
    p.left_x = x;
    p.left_y = y;
    return p;
}

pc::PadState with(void (*set)(pc::PadState&)) {
    pc::PadState p;
    set(p);
    return p;
}

TEST(Gamepad, IntentOfEachControl) {
    const double half = 0.5 * 0.5 * (1.0 / std::sqrt(2.0));  // tilt 0.6 of 0.2 ... 1: half, squared
    const double d = 1.0 / std::sqrt(2.0);
    const IntentCase cases[] = {
        {"at rest", {}, false, 0, 0, false, 0},
        {"inside the dead zone", stick(0.19, 0.0), false, 0, 0, false, 0},
        {"a diagonal inside it", stick(0.14, -0.14), false, 0, 0, false, 0},
        {"full right", stick(1.0, 0.0), false, 1, 0, false, 0},
        {"full up", stick(0.0, -1.0), false, 0, -1, false, 0},
        {"past the rim counts as full", stick(1.0, 1.0), false, d, d, false, 0},
        {"half way, squared", stick(0.6 * d, 0.6 * d), false, half, half, false, 0},
        {"d-pad right", with([](pc::PadState& p) { p.right = true; }), false, 1, 0, false, 0},
        {"d-pad up and left: full, not more",
         with([](pc::PadState& p) { p.up = p.left = true; }), false, -d, -d, false, 0},
        {"d-pad over the stick",
         with([](pc::PadState& p) { p.down = true; p.left_x = 1.0; }), false, 0, 1, false, 0},
        {"opposite d-pad buttons cancel",
         with([](pc::PadState& p) { p.left = p.right = true; }), false, 0, 0, false, 0},
        {"south holds the button", with([](pc::PadState& p) { p.south = true; }), false, 0, 0,
         true, 0},
        {"trigger below the take", with([](pc::PadState& p) { p.right_trigger = 0.45; }), false,
         0, 0, false, 0},
        {"trigger at the take", with([](pc::PadState& p) { p.right_trigger = 0.5; }), false, 0,
         0, true, 0},
        {"trigger easing off still holds",
         with([](pc::PadState& p) { p.right_trigger = 0.35; }), true, 0, 0, true, 0},
        {"trigger let go", with([](pc::PadState& p) { p.right_trigger = 0.25; }), true, 0, 0,
         false, 0},
        {"east, west, north, start: a key each",
         with([](pc::PadState& p) { p.east = p.west = p.north = p.start = true; }), false, 0, 0,
         false, 15},
        {"start alone", with([](pc::PadState& p) { p.start = true; }), false, 0, 0, false, 8},
    };
    for (const IntentCase& c : cases) {
        const pc::PadIntent i = pc::pad_intent(c.pad, c.holding);
        EXPECT_NEAR(i.dx, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(i.dy, c.dy, 1e-9) << c.what;
        EXPECT_EQ(i.left_button, c.left_button) << c.what;
        EXPECT_EQ(i.keys, c.keys) << c.what;
    }
}

// Seconds until the pointer has come `widths` picture widths at `intent`, in steps of `step`.
double seconds_to_cross(const pc::PadIntent& intent, double widths, double step) {
    pc::PadMotion motion;
    double went = 0.0;
    double t = 0.0;
    while (went < widths && t < 60.0) {
        const pc::PadMotion::Step s = motion.step(intent, step);
        went += std::hypot(s.x, s.y);
        t += step;
    }
    return t;
}

TEST(Gamepad, FullTiltCrossesThePictureInAboutASecondWhateverTheStep) {
    pc::PadIntent full;
    full.dx = 1.0;
    for (const double step : {0.001, 0.016, 0.05, 0.1}) {
        const double t = seconds_to_cross(full, 1.0, step);
        EXPECT_GE(t, 1.0) << step;
        EXPECT_LE(t, 1.25) << step;
    }
    // Slower at first: the first tenth of a second goes at less than half the full speed.
    pc::PadMotion motion;
    EXPECT_LT(motion.step(full, 0.1).x, 0.05);
    EXPECT_NEAR(motion.step(full, 0.3).x, 0.3 * (0.475 + 1.0) / 2.0, 1e-12);  // to full speed
    EXPECT_NEAR(motion.step(full, 0.1).x, 0.1, 1e-12);  // past the ramp: full speed
    // Letting go starts the ramp afresh.
    EXPECT_EQ(motion.step(pc::PadIntent{}, 0.1).x, 0.0);
    EXPECT_NEAR(motion.step(full, 0.01).x, 0.01 * pc::kPadStartFactor, 0.001);
}

TEST(Gamepad, SmallTiltsAimFinely) {
    pc::PadIntent slight = pc::pad_intent(stick(0.3, 0.0), false);  // a little past the dead zone
    pc::PadMotion motion;
    motion.step(slight, 1.0);  // past the ramp
    const double per_second = motion.step(slight, 1.0).x;
    EXPECT_GT(per_second, 0.0);
    EXPECT_LT(per_second, 0.02);  // under 7 picture pixels a second
}

}  // namespace
