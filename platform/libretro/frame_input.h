// What the frontend hands the core in one frame: the mouse's motion and buttons, a touch, the
// RetroPad and the keys. In the core the frontend's frames are the clock, so the frames' input
// from the start describes a session completely: a save state is that list, packed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct KeyPress {
    bool down = false;
    uint16_t keycode = 0;    // the frontend's key code
    uint32_t character = 0;  // the character it typed (Unicode), or 0
    uint16_t mods = 0;       // the frontend's modifier bits
};

struct FrameInput {
    int16_t mouse_dx = 0;  // the mouse's motion since the last frame
    int16_t mouse_dy = 0;
    uint8_t mouse_buttons = 0;  // 1 left, 2 right, 4 middle
    bool touching = false;      // a touch (or a pen) is on the picture
    int16_t touch_x = 0;        // -0x7fff ... 0x7fff across the picture
    int16_t touch_y = 0;
    uint16_t pad_buttons = 0;  // one bit per RetroPad button, by its id
    int16_t stick_x = 0;       // the left stick, -0x8000 ... 0x7fff
    int16_t stick_y = 0;
    std::vector<KeyPress> keys;  // in the order they came
};

// The frames of a session packed as they come: each frame by what changed since the one before
// (an idle frame, the most common, in a run of them), about 5 bytes a frame while the mouse
// moves and almost nothing while it rests.
class FrameLog {
public:
    FrameLog() = default;
    // Goes on from `frames` frames packed as `packed` (a restored state), the last being `last`.
    FrameLog(std::string packed, uint64_t frames, FrameInput last);

    void append(const FrameInput& frame);
    uint64_t frames() const {
        return frames_;
    }
    // Everything so far, packed (a run of idle frames still open is closed in the copy).
    std::string packed() const;
    // The packed size so far.
    size_t size() const;

private:
    std::string packed_;
    uint64_t frames_ = 0;
    uint64_t idle_run_ = 0;  // idle frames not yet written
    FrameInput last_;
};

// The frames of `packed` (as FrameLog writes them); false when they do not read as such.
bool unpack_frames(const std::string& packed, std::vector<FrameInput>& frames);

}  // namespace pc
