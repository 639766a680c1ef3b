// The state of the emulated PC behind pc.h: video window, colour registers, mouse driver,
// key queue and the platform clock, plus the hooks a host backend and the program's entry
// use. One machine per process; tests reset it between cases.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/input_event.h"
#include "platform/machine/script_source.h"
#include "platform/screen_size.h"

namespace pc {

class Host;

// The INT 33h driver's own state.
struct MouseDriver {
    int16_t x = 320;  // pointer position in driver units, always inside the ranges
    int16_t y = 100;
    int16_t min_x = 0;
    int16_t max_x = 639;
    int16_t min_y = 0;
    int16_t max_y = 199;
    uint16_t buttons = 0;     // bits 0 left, 1 right, 2 middle, as the device holds them
    int16_t show_count = -1;  // the cursor is drawn while this is 0 (reset leaves it hidden)
    int16_t hot_x = 0;        // graphics cursor hot spot within the 16 x 16 block
    int16_t hot_y = 0;
    std::array<uint8_t, 64> masks{};  // screen mask words then cursor mask words
    uint16_t mickeys_x = 8;
    uint16_t mickeys_y = 16;
    uint64_t status_reads = 0;    // how often the program read the status (service 3)
    uint64_t status_read_ms = 0;  // the platform clock at the last of those reads
};

// Stops the program from inside a platform call: the entry prints `message` and exits with
// `status` (3: scripted input ran out while the program waited for a key or sat idle).
struct Stop {
    int status;
    std::string message;
};

// The picture and the colour registers start on cache lines, so that the wide loops over them
// cost the same wherever the linker places the machine.
struct Machine {
    alignas(64) std::array<uint8_t, 65536> video{};
    alignas(64) std::array<uint8_t, 768> dac{};  // 6-bit r, g, b per register
    uint8_t mode = kTextMode;
    MouseDriver mouse;
    std::deque<uint8_t> keys;  // key codes waiting for getch, in order

    uint64_t clock_ms = 0;           // the platform clock
    bool scripted = false;           // input comes from a script instead of the host
    bool quitting = false;           // the player closed the window or pressed Ctrl+C
    int output_errno = 0;            // why the console's text could not be written
    uint64_t idle_limit_ms = 60000;  // headless: stop this long after the last event
};

// The one machine of the process.
Machine& machine();
// Back to power-on: text mode, clear memory, driver reset, no input, clock 0, headless host,
// and the program's own memory as it was loaded (every restore added below).
void reset_machine();
// A library's or a program's globals back to their values at load, run by every reset_machine
// from then on: a program run again in the same process (a core loaded twice, a state restored
// by replaying from the start) starts as a freshly loaded one did.
void add_power_on(void (*restore)());

// The backend under the machine; there always is one. The headless host (a Host with its
// do-nothing defaults: no window, no sleeping, no live input) is the one after a reset.
void set_host(Host& host);
Host& host();
Host& headless_host();

// What follows a script's last event: nothing (a key wait with no key left stops the program,
// as does an idle one), or the host's live input, so that a player takes over a recording and
// plays on from where it ends.
enum class ScriptEnd { Stop, Live };
// Scripted input: events are applied when the clock reaches their time. While it plays, the
// host's live input is left out.
void set_script(std::vector<InputEvent> events);
// A script that ends live hands over to the host after its last event, or at a key wait with no
// scripted key left (the rest of it dropped).
void set_script_source(std::unique_ptr<ScriptSource> source, ScriptEnd end = ScriptEnd::Stop);
// The time of the next scripted key press not yet applied; false when none is left.
bool next_scripted_key(uint64_t& time);
// The console's text goes to `sink` instead of the standard output (a host that shows it
// itself); null for the standard output.
void set_console_sink(std::function<void(const char*)> sink);
// Hands `text` to the sink; false when there is none.
bool console_to_sink(const char* text);
// Every event the machine takes in is handed to this (for --record-input).
void set_recorder(std::function<void(const InputEvent&)> recorder);
// Called with the machine whenever a picture is held: at every delay and key wait, just
// before it waits, while the graphics mode is on.
void add_show_listener(std::function<void(const Machine&)> listener);

// A live host delivers one event: stamped with the clock, applied and recorded.
void take_in(InputEvent event);
// A live host delivers the pointer by its place over the picture (fractions 0 ... 1 of its
// width and height, bars around the picture already taken off): mapped onto the driver's
// current ranges and taken in as a move.
void take_in_pointer(double fraction_x, double fraction_y);
// The player asked to leave: waits end at once and the program runs to its end.
void request_quit();
// Safe in a signal handler: the next platform call stops the program with status 128 +
// `signal`, leaving the entry to finish what it writes.
void stop_for_signal(int signal);
// Safe in a signal handler: the program ends as if the player closed the window.
void quit_for_signal();
// True once the player asked to leave; a host's own waits end early then.
bool quit_requested();

// Applies one event to the driver or the key queue (positions are clamped to the ranges).
void apply_event(Machine& m, const InputEvent& event);
// Every platform call that answers the program runs this first: host input is taken in and
// scripted events up to the clock are applied.
void sync();
// A picture is about to be held: listeners and the host are told.
void show_picture();
// A retrace wait: the host may bring its picture up to date, but no picture is shown (the
// listeners, which record shown pictures, hear nothing).
void refresh_picture();
// Live key wait: real time passes on the clock until the host delivers input or the player
// leaves; the input of each moment is taken in as it arrives.
void wait_for_host_input();
// `ms` milliseconds pass: the clock moves (and, in a window, real time). Scripted input that
// has run out stops an idle program here.
void pass_time(uint32_t ms);
// Platform calls in a row without the clock moving after which a millisecond passes, as a
// polling loop takes time on a real PC; no program that waits properly comes near it.
constexpr uint32_t kBusyPollCalls = 1000;

}  // namespace pc
