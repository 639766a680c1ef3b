// A gamepad as the player's mouse, the same for every window system: the left stick and the
// d-pad move the pointer (smoothly, a little faster the longer they are held; at full tilt the
// pointer crosses the picture in about a second), the right trigger or the south button holds
// the left mouse button, Start and the other face buttons press a key.
#pragma once

namespace pc {

// A pad's state as the system reads it.
struct PadState {
    double left_x = 0.0;         // the left stick: -1 left ... 1 right
    double left_y = 0.0;         // -1 up ... 1 down
    double right_trigger = 0.0;  // 0 released ... 1 pulled
    bool up = false;             // the d-pad
    bool down = false;
    bool left = false;
    bool right = false;
    bool south = false;  // the face buttons (A, B, X, Y on an Xbox pad)
    bool east = false;
    bool west = false;
    bool north = false;
    bool start = false;
};

// The buttons of `s` from a mask with one bit per button in this order: the d-pad up, down,
// left and right, then south, east, west, north and start (bit 0 up ... bit 8 start), as each
// system lists its own buttons.
void set_pad_buttons(PadState& s, unsigned bits);

// What a pad's state asks for.
struct PadIntent {
    double dx = 0.0;  // the pointer's direction and tilt: a vector no longer than 1
    double dy = 0.0;
    bool left_button = false;
    // The key buttons held (one bit each: east, west, north, start); a key is pressed for
    // each one that goes down.
    unsigned keys = 0;

    bool moving() const {
        return dx != 0.0 || dy != 0.0;
    }
};

// The intent of `pad`; `holding` is whether it held the left button so far (the trigger lets
// go only well below where it took hold, so a trigger resting near the middle does not flutter).
PadIntent pad_intent(const PadState& pad, bool holding);

// The pointer's motion while a pad moves it: a little slower at first, full speed after
// kPadRampSeconds.
constexpr double kPadFullSpeed = 1.0;     // picture widths per second at full tilt
constexpr double kPadStartFactor = 0.3;   // of the full speed as the motion starts
constexpr double kPadRampSeconds = 0.4;   // until the full speed

class PadMotion {
public:
    struct Step {
        double x = 0.0;  // picture widths (both axes: the same distance on the screen)
        double y = 0.0;
    };
    // The motion of `intent` over `seconds`; a still intent starts the ramp afresh.
    Step step(const PadIntent& intent, double seconds);

private:
    double moving_for_ = 0.0;  // seconds of motion so far
};

}  // namespace pc
