// One run of the program in the core: its thread, its window host paced by the frontend's
// frames, the frames' input so far (the save state), and what the frontend shows (the last
// picture, the console's text at the end). A state is restored by a new session that replays
// its frames from the start before it hands the frontend its first turn.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/libretro/core_program.h"
#include "platform/libretro/frame_input.h"
#include "platform/libretro/program_turns.h"
#include "platform/machine/input_event.h"
#include "platform/view/frame_pacing.h"

namespace pc {

// The frontend's frames per second: the game's 50 ms frames are three of them.
constexpr int kFramesPerSecond = 60;

// A recording handed over as content, read by the input file's rules.
struct CoreContent {
    std::string name;
    std::vector<InputEvent> events;
    uint64_t fingerprint = 0;  // of its text: a state belongs to the content it was saved with
};

// What the frontend shows after a frame.
struct CorePicture {
    const uint32_t* argb = nullptr;  // the 320 x 200 picture, or null before the first
    bool shown = false;              // the graphics mode is on
    bool fresh = false;              // changed since the frontend was last handed it
};

class CoreSession {
public:
    // The program with `content` (or none), which first replays `replay`.
    CoreSession(const CoreContent* content, std::vector<FrameInput> replay, FrameLog log,
                bool keep_hashes);
    // Asks a program still running to quit, and gives it turns until it has ended.
    ~CoreSession();
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;

    // Runs the program through the replay, to where it wants the first live frame.
    void catch_up();
    // One frame of the frontend with `input`.
    void run_frame(FrameInput input);

    bool ended() const {
        return turns_.finished();
    }
    int status() const {
        return status_;
    }
    CorePicture& picture() {
        return picture_;
    }
    const FrameLog& log() const {
        return log_;
    }
    // The session's input as an input file (every event the machine took in).
    const std::string& recording() const {
        return recording_;
    }
    // The console's text (the credits at the end).
    const std::string& console() const {
        return console_;
    }
    // A line per picture shown, as --frame-hashes writes them (when kept).
    const std::string& frame_hashes() const {
        return hashes_;
    }

    // --- The program's side (its window) --------------------------------------------------
    // The next frame's input: a replayed one, else the frontend's next, which the program
    // waits for by handing the frontend its turn. The clock moves one frame.
    FrameInput next_frame();
    // The clock: one frame time per frame taken.
    PaceClock::time_point now() const;

private:
    void program();

    const CoreContent* content_;
    std::vector<FrameInput> replay_;
    size_t replayed_ = 0;
    std::optional<FrameInput> live_;
    uint64_t frames_taken_ = 0;
    FrameLog log_;
    bool keep_hashes_;
    CorePicture picture_;
    std::string recording_;
    std::string console_;
    std::string hashes_;
    unsigned pictures_ = 0;
    int status_ = 0;
    ProgramTurns turns_;
};

// The session whose program opens its window now (the window system's factory reads it).
CoreSession* opening_session();

}  // namespace pc
