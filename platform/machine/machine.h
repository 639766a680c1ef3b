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

namespace pc {

class Host;

constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint8_t kTextMode = 0x03;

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
};

// Stops the program from inside a platform call: the entry prints `message` and exits with
// `status` (3: scripted input ran out while the program waited for a key or sat idle).
struct Stop {
    int status;
    std::string message;
};

struct Machine {
    std::array<uint8_t, 65536> video{};
    std::array<uint8_t, 768> dac{};  // 6-bit r, g, b per register
    uint8_t mode = kTextMode;
    MouseDriver mouse;
    std::deque<uint8_t> keys;  // key codes waiting for getch, in order

    uint64_t clock_ms = 0;                // the platform clock
    std::vector<InputEvent> script;       // scripted input, if any
    size_t script_next = 0;               // first event not yet applied
    bool scripted = false;                // input comes from `script` instead of the host
    bool quitting = false;                // the player closed the window or pressed Ctrl+C
    uint64_t idle_limit_ms = 60000;       // headless: stop this long after the last event
    uint64_t call_clock_ms = UINT64_MAX;  // clock of the current run of platform calls; host
                                          // input is taken in when a run begins
    uint32_t calls_at_clock = 0;          // calls in that run without the clock moving
};

// The one machine of the process.
Machine& machine();
// Back to power-on: text mode, clear memory, driver reset, no input, clock 0, default host.
void reset_machine();

// The backend under the machine. Null means no host at all (pure headless, no sleeping).
void set_host(Host* host);
Host* host();

// Input scripted from a file: events are applied when the clock reaches their time.
void set_script(std::vector<InputEvent> events);
// Every event the machine takes in is handed to this (for --record-input).
void set_recorder(std::function<void(const InputEvent&)> recorder);
// Called with the machine whenever a picture is held: at every delay and key wait, just
// before it waits, while the graphics mode is on.
void add_show_listener(std::function<void(const Machine&)> listener);

// A live host delivers one event: stamped with the clock, applied and recorded.
void take_in(InputEvent event);
// The player asked to leave: waits end at once and the program runs to its end.
void request_quit();

// Applies one event to the driver or the key queue (positions are clamped to the ranges).
void apply_event(Machine& m, const InputEvent& event);
// Every platform call that answers the program runs this first: host input is taken in and
// scripted events up to the clock are applied.
void sync();
// A picture is about to be held: listeners and the host are told.
void show_picture();
// `ms` milliseconds pass: the clock moves (and, in a window, real time). Scripted input that
// has run out stops an idle program here.
void pass_time(uint32_t ms);
// Platform calls in a row without the clock moving after which a millisecond passes, as a
// polling loop takes time on a real PC; no program that waits properly comes near it.
constexpr uint32_t kBusyPollCalls = 1000;

}  // namespace pc
