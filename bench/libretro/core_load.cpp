// zfdk-core-load CORE [MINUTES...]: how long loading a save state of the libretro core takes
// after MINUTES of play (1, 10 and 60 by default). A player's session in the tests' own
// frontend, the mouse never still and a shot every 45 frames, is saved at each mark, the game is
// unloaded and loaded again (as a fresh core: one library holds one game), the state is loaded
// (which replays every frame from the start) and play goes on from it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "support/retro_frontend.h"

namespace {

using Clock = std::chrono::steady_clock;

zfdk_test::RetroInput player(long frame) {
    zfdk_test::RetroInput in;
    if (frame == 40) {
        in.keys.push_back({32, 32});  // past the title
    }
    if (frame > 45) {
        in.mouse_dx = static_cast<int>((frame / 7) % 5) - 2;
        in.mouse_dy = static_cast<int>((frame / 11) % 5) - 2;
        in.mouse_buttons = frame % 45 < 3 ? 1 : 0;
    }
    return in;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of the whole process: a load runs on the program's thread while the
// frontend's waits, so on a busy machine this is the load's own cost.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

size_t used_bytes(const std::vector<uint8_t>& state) {
    // The header's packed size (bytes 24 ... 31) and the header.
    size_t packed = 0;
    for (int i = 0; i < 8; ++i) {
        packed |= static_cast<size_t>(state[24 + i]) << (8 * i);
    }
    return 32 + packed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zfdk-core-load CORE [MINUTES...]\n");
        return 2;
    }
    std::vector<long> marks;
    for (int i = 2; i < argc; ++i) {
        marks.push_back(std::atol(argv[i]));
    }
    if (marks.empty()) {
        marks = {1, 10, 60};
    }
    zfdk_test::RetroFrontend core(argv[1]);
    if (!core.ok() || !core.load(nullptr)) {
        std::fprintf(stderr, "zfdk-core-load: %s\n", core.error().c_str());
        return 1;
    }
    std::printf("minutes  frames  play_s  state_bytes  save_ms  load_s  load_cpu_s\n");
    long frame = 0;
    const Clock::time_point start = Clock::now();
    for (const long minutes : marks) {
        for (; frame < minutes * 60 * 60; ++frame) {
            core.run(player(frame));
        }
        const double played = seconds_since(start);
        const Clock::time_point save_start = Clock::now();
        const std::vector<uint8_t> state = core.save();
        const double save_ms = seconds_since(save_start) * 1000.0;
        if (state.empty()) {
            std::printf("%7ld  %6ld  the state is full\n", minutes, frame);
            continue;
        }
        core.unload();
        core.load(nullptr);
        const Clock::time_point load_start = Clock::now();
        const double cpu_start = cpu_seconds();
        const bool loaded = core.restore(state);
        const double load_s = seconds_since(load_start);
        const double load_cpu_s = cpu_seconds() - cpu_start;
        std::printf("%7ld  %6ld  %6.1f  %11zu  %7.2f  %6.3f  %10.3f%s\n", minutes, frame, played,
                    used_bytes(state), save_ms, load_s, load_cpu_s, loaded ? "" : "  (refused)");
        std::fflush(stdout);
    }
    return 0;
}
