// The core's entry, as the page's: no options, no signal handlers (the frontend's process is
// not ours), no files but the recording kept at the end; a recording handed over as content
// replays as --input does and then hands over to the player.
#include "platform/libretro/core_session.h"

#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/view/window_core.h"

namespace pc {
namespace {

CoreSession* g_opening = nullptr;

// Far from the clock's origin, so that nothing the window core times from its start (a pad's
// last motion) counts as recent.
constexpr PaceClock::time_point kClockStart{std::chrono::hours(1)};

}  // namespace

CoreSession* opening_session() {
    return g_opening;
}

CoreSession::CoreSession(const CoreContent* content, std::vector<FrameInput> replay, FrameLog log,
                         bool keep_hashes)
    : content_(content), replay_(std::move(replay)), log_(std::move(log)),
      keep_hashes_(keep_hashes) {
    turns_.start([this] { program(); });
}

CoreSession::~CoreSession() {
    // Every wait ends at once and the program runs to its end, taking no more frames.
    request_quit();
    while (!turns_.finished()) {
        turns_.run();
    }
}

void CoreSession::catch_up() {
    turns_.run();
    picture_.fresh = true;
}

void CoreSession::run_frame(FrameInput input) {
    log_.append(input);
    live_ = std::move(input);
    turns_.run();
}

FrameInput CoreSession::next_frame() {
    FrameInput f;
    if (replayed_ < replay_.size()) {
        f = std::move(replay_[replayed_++]);
        if (replayed_ == replay_.size()) {
            replay_ = {};
        }
    } else if (!quit_requested()) {
        if (!live_) {
            turns_.yield();
        }
        if (live_) {
            f = std::move(*live_);
            live_.reset();
        }
    }
    ++frames_taken_;
    return f;
}

PaceClock::time_point CoreSession::now() const {
    // Whole nanoseconds from the frame count, so that three frames are 50 ms exactly.
    const uint64_t ns = frames_taken_ * 1'000'000'000ULL / kFramesPerSecond;
    return kClockStart + std::chrono::nanoseconds(ns);
}

void CoreSession::program() {
    const CoreProgram& p = core_program();
    reset_machine();
    set_console_sink([this](const char* text) { console_ += text; });
    WindowOptions w;
    w.program = p.info.name;
    w.title = p.info.title != nullptr ? p.info.title : p.info.name;
    std::string error;
    g_opening = this;
    std::unique_ptr<Host> window = make_window_host(w, error, [this] { return now(); });
    g_opening = nullptr;
    if (content_ != nullptr) {
        set_script_source(listed_script(content_->events), ScriptEnd::Live);
    }
    machine().idle_limit_ms = 0;
    set_host(*window);
    set_recorder([this](const InputEvent& event) { recording_ += format_input(event) + "\n"; });
    if (keep_hashes_) {
        add_show_listener([this](const Machine& m) {
            hashes_ += frame_hash_line(++pictures_, m) + "\n";
        });
    }
    try {
        p.dos_main();
    } catch (const Stop& stop) {
        console_ += "\n" + stop.message + "\n";
        status_ = stop.status;
    }
    set_recorder(nullptr);
    host().ended(status_);
    set_host(headless_host());
    picture_.argb = nullptr;  // the window's picture goes with it
    picture_.fresh = true;
}

}  // namespace pc
