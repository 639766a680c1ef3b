// The game's own rows. frame/ours runs one frame's steps in the game's order without the 50 ms
// wait, over a table kept at 100 active entities with the left button held, so the hit pass
// runs every frame. replay/ours plays a whole recorded session headless and counts the frames
// of virtual play per second of real time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/zfdk.h"
#include "graphic/graphic.h"
#include "mouse/mouse.h"
#include "platform/machine/input_stream.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "rows.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace bench {
namespace {

constexpr int16_t kCrossX = 160;  // where the crosshair stands, in screen pixels
constexpr int16_t kCrossY = 100;

uint32_t g_dice = 12345;

int roll(int n) {
    g_dice = g_dice * 1103515245u + 12345u;
    return static_cast<int>((g_dice >> 8) % static_cast<uint32_t>(n));
}

// A new entity in a free slot: a figure or one of the six piece kinds, slow enough to stay on
// the screen for a while; one in ten starts within reach of the crosshair.
void refill(zfdk::figur& f) {
    const bool near = roll(10) == 0;
    f = zfdk::figur{};
    f.an = 1;
    f.x = near ? kCrossX - 2 + roll(5) : 10 + roll(300);
    f.y = near ? kCrossY - 2 + roll(5) : 20 + roll(170);
    if (roll(3) == 0) {
        f.stat = zfdk::kFigure;
    } else {
        f.stat = zfdk::kPiece;
        f.fa = static_cast<int16_t>(roll(6));
        f.z = static_cast<int16_t>(roll(10));
        f.zzz = f.fa == zfdk::kHead ? 300 : static_cast<int16_t>(40 + roll(40));
    }
    zfdk::flight_start(f, 5 + roll(20), roll(365));
}

void keep_full() {
    for (zfdk::figur& f : zfdk::m) {
        if (f.an != 1) {
            refill(f);
        }
    }
}

void start_frames() {
    pc::reset_machine();
    pc::bios_set_mode(pc::kGraphicsMode);
    zfdk::reset();
    zfdk::zeit = 1;
    mouse_start(640, 199);
    mouse_ge(8, 8);
    mouse_bereich(0, 0, 1280, 200);
    // Driver units: x is halved twice on its way to the screen (by getmouse and by the game).
    pc::machine().mouse.x = 4 * kCrossX;
    pc::machine().mouse.y = kCrossY;
    pc::machine().mouse.buttons = 1;
    keep_full();
}

// frame() of the game with pc::delay(50) left out; the refill keeps 100 entities active.
void frame_row(benchmark::State& state) {
    start_frames();
    int64_t active = 0;
    for (auto _ : state) {
        keep_full();
        button_zep(145, 5, 190, 25, 0, 0, 0);
        printi(150, 10, 25, 0, zfdk::punkte);
        zfdk::launch_step();
        getmouse();
        mouse.x = static_cast<uint16_t>(mouse.x / 2);
        if (mouse.ta == 1) {
            zfdk::hit_pass();
        }
        zfdk::update_pass();
        zfdk::aim(mouse.x, mouse.y, zfdk::crosshair_colour());
        zfdk::aim(mouse.x, mouse.y, 0);
        zfdk::erase_pass();
    }
    for (const zfdk::figur& f : zfdk::m) {
        active += f.an == 1 ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = zfdk::personget;
    state.counters["active_at_end"] = static_cast<double>(active);
}

// A session of our own when the recorded one is missing: title key, mouse sweeps with the
// button held now and then, the key that ends the game and the result screen's key.
std::vector<pc::InputEvent> made_session() {
    std::vector<pc::InputEvent> events;
    events.push_back({0, pc::InputEvent::Kind::Key, 0, 0, {32}});
    for (uint64_t t = 50; t < 30000; t += 50) {
        const int32_t x = static_cast<int32_t>(440 + (t / 50 * 7) % 400);
        const int32_t y = static_cast<int32_t>(100 + (t / 50 * 3) % 90);
        events.push_back({t, pc::InputEvent::Kind::Mouse, x, y, {}});
        if (t % 500 == 0) {
            events.push_back({t, pc::InputEvent::Kind::Buttons, (t / 500) % 2 == 0 ? 1 : 0, 0, {}});
        }
    }
    events.push_back({30000, pc::InputEvent::Kind::Key, 0, 0, {32}});
    events.push_back({30500, pc::InputEvent::Kind::Key, 0, 0, {32}});
    return events;
}

std::vector<pc::InputEvent> session() {
    std::ifstream in(ZFDK_SOURCE_DIR "/demo/demo.input");
    std::vector<pc::InputEvent> events;
    std::string error;
    if (in && pc::parse_input(in, "demo.input", events, error)) {
        return events;
    }
    return made_session();
}

// The credits go to the console at the end of every replay; they are sent to /dev/null while
// the row runs so that they do not break up the table.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        kept_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(kept_, STDOUT_FILENO);
        close(kept_);
    }

private:
    int kept_;
};

void replay_row(benchmark::State& state) {
    const std::vector<pc::InputEvent> events = session();
    int64_t frames = 0;
    uint64_t virtual_ms = 0;
    {
        QuietStdout quiet;
        for (auto _ : state) {
            pc::reset_machine();
            pc::set_script(events);
            pc::add_show_listener([&frames](const pc::Machine&) { ++frames; });
            try {
                zfdk::zfdk_main();
            } catch (const pc::Stop&) {
                state.SkipWithError("the recorded session ran out of input");
                break;
            }
            virtual_ms += pc::machine().clock_ms;
        }
    }
    state.SetItemsProcessed(frames);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(virtual_ms) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["frames_per_session"] =
        static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

}  // namespace

void register_game_rows() {
    benchmark::RegisterBenchmark("frame/ours", frame_row);
    benchmark::RegisterBenchmark("replay/ours", replay_row)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
