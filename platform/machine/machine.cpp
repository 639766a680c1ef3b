// The machine's state and its timeline: the platform clock, scripted and live input, the
// recorder, the show listeners and the one path by which pictures reach the host. Host input is
// taken in only at the first platform call after the clock has moved, so that a recording
// stamped with the clock replays exactly: a replayed event is applied at the first call that
// sees its time, which is the call that took it in.
#include "platform/machine/machine.h"

#include <algorithm>
#include <csignal>
#include <string>

#include "platform/machine/host.h"

namespace pc {
namespace {

// The run of platform calls at one clock reading: host input is taken in when a run begins,
// and a run that grows long lets a millisecond pass.
struct CallRun {
    uint64_t clock_ms = UINT64_MAX;
    uint32_t calls = 0;
};

Machine g_machine;
Host g_headless;
Host* g_host = &g_headless;
CallRun g_run;
// The script: its next event, read but not yet due, and how many came before it.
std::unique_ptr<ScriptSource> g_script;
InputEvent g_ahead;
bool g_has_ahead = false;
uint64_t g_applied = 0;
uint64_t g_last_time = 0;  // of the last event read
ScriptEnd g_script_end = ScriptEnd::Stop;
// Set from signal handlers (or a console's handler thread), taken up at the next platform call.
volatile std::sig_atomic_t g_signal_stop = 0;
volatile std::sig_atomic_t g_signal_quit = 0;
std::function<void(const InputEvent&)> g_recorder;
std::vector<std::function<void(const Machine&)>> g_show_listeners;
std::function<void(const char*)> g_console_sink;

std::vector<void (*)()>& power_on_restores() {
    static std::vector<void (*)()> restores;
    return restores;
}

void record(const InputEvent& event) {
    if (g_recorder) {
        g_recorder(event);
    }
}

// The one way a picture reaches the host. A shown picture goes to the listeners first. A
// refresh is left out once the player leaves: nothing waits for real time then, and it would
// only slow the way out.
void present(bool shown) {
    Machine& m = g_machine;
    if (m.mode != kGraphicsMode || (!shown && m.quitting)) {
        return;
    }
    if (shown) {
        for (const auto& listener : g_show_listeners) {
            listener(m);
        }
    }
    g_host->present(m);
}

void read_ahead() {
    g_has_ahead = g_script != nullptr && g_script->next(g_ahead);
    if (g_has_ahead) {
        g_last_time = g_ahead.time;
    }
}

// A signal ends the program here, between two platform calls, so that the entry can still
// finish every file it writes.
void take_up_signals(Machine& m) {
    if (g_signal_quit != 0) {
        m.quitting = true;
    }
    if (const int signal = g_signal_stop; signal != 0) {
        throw Stop{128 + signal, "stopped by signal " + std::to_string(signal)};
    }
}

// A script that ends live hands over to the host: its input is taken in from here on.
void go_live() {
    g_script.reset();
    g_has_ahead = false;
    g_machine.scripted = false;
}

}  // namespace

Machine& machine() {
    return g_machine;
}

void reset_machine() {
    g_machine = Machine{};
    g_script.reset();
    g_has_ahead = false;
    g_applied = 0;
    g_last_time = 0;
    g_signal_stop = 0;
    g_signal_quit = 0;
    g_host = &g_headless;
    g_run = CallRun{};
    g_recorder = nullptr;
    g_show_listeners.clear();
    g_console_sink = nullptr;
    g_script_end = ScriptEnd::Stop;
    for (void (*restore)() : power_on_restores()) {
        restore();
    }
}

void add_power_on(void (*restore)()) {
    power_on_restores().push_back(restore);
}

void set_host(Host& host) {
    g_host = &host;
}

Host& host() {
    return *g_host;
}

Host& headless_host() {
    return g_headless;
}

void set_script(std::vector<InputEvent> events) {
    set_script_source(listed_script(std::move(events)));
}

void set_script_source(std::unique_ptr<ScriptSource> source, ScriptEnd end) {
    g_script = std::move(source);
    g_applied = 0;
    g_last_time = 0;
    g_script_end = end;
    read_ahead();
    g_machine.scripted = true;
}

bool next_scripted_key(uint64_t& time) {
    if (g_script != nullptr && g_script->next_key(g_applied, time)) {
        return true;
    }
    if (g_machine.scripted && g_script_end == ScriptEnd::Live) {
        go_live();
    }
    return false;
}

void set_console_sink(std::function<void(const char*)> sink) {
    g_console_sink = std::move(sink);
}

bool console_to_sink(const char* text) {
    if (!g_console_sink) {
        return false;
    }
    g_console_sink(text);
    return true;
}

void set_recorder(std::function<void(const InputEvent&)> recorder) {
    g_recorder = std::move(recorder);
}

void add_show_listener(std::function<void(const Machine&)> listener) {
    g_show_listeners.push_back(std::move(listener));
}

void apply_event(Machine& m, const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Mouse:
            m.mouse.x =
                static_cast<int16_t>(std::clamp<int32_t>(event.x, m.mouse.min_x, m.mouse.max_x));
            m.mouse.y =
                static_cast<int16_t>(std::clamp<int32_t>(event.y, m.mouse.min_y, m.mouse.max_y));
            break;
        case InputEvent::Kind::Buttons:
            m.mouse.buttons = static_cast<uint16_t>(event.x & 7);
            break;
        case InputEvent::Kind::Key:
            m.keys.insert(m.keys.end(), event.codes.begin(), event.codes.end());
            break;
    }
}

void take_in(InputEvent event) {
    if (g_machine.scripted) {
        return;  // the script plays; the player's input waits until it ends live
    }
    event.time = g_machine.clock_ms;
    apply_event(g_machine, event);
    record(event);
}

void request_quit() {
    g_machine.quitting = true;
}

void stop_for_signal(int signal) {
    g_signal_stop = signal;
}

void quit_for_signal() {
    g_signal_quit = 1;
}

bool quit_requested() {
    return g_machine.quitting || g_signal_quit != 0;
}

void pass_time(uint32_t ms) {
    Machine& m = g_machine;
    take_up_signals(m);
    if (!m.quitting) {
        g_host->sleep(ms);
    }
    m.clock_ms += ms;
    const bool idle = m.scripted && !g_has_ahead && !g_host->live();
    if (idle && m.idle_limit_ms != 0 && m.clock_ms > g_last_time + m.idle_limit_ms) {
        throw Stop{3, "input ended: no event for " + std::to_string(m.idle_limit_ms) +
                          " ms while the program ran on"};
    }
}

void sync() {
    Machine& m = g_machine;
    take_up_signals(m);
    if (m.clock_ms == g_run.clock_ms && ++g_run.calls >= kBusyPollCalls) {
        // A loop that only polls (kbhit, the mouse) would otherwise never see time pass,
        // nor any input, which arrives with time.
        pass_time(1);
    }
    if (m.clock_ms != g_run.clock_ms) {
        g_run = CallRun{m.clock_ms, 0};
        g_host->take_in_pending();
    }
    while (g_has_ahead && g_ahead.time <= m.clock_ms) {
        const InputEvent event = std::move(g_ahead);
        ++g_applied;
        read_ahead();
        apply_event(m, event);
        record(event);
    }
    if (m.scripted && !g_has_ahead && g_script_end == ScriptEnd::Live) {
        go_live();
    }
}

void show_picture() {
    present(true);
}

void refresh_picture() {
    present(false);
}

void wait_for_host_input() {
    Machine& m = g_machine;
    while (m.keys.empty() && !m.quitting) {
        // At least a millisecond: input that was already waiting must not share its time with
        // the calls before the wait, or its replay would take it in before the picture the
        // wait showed.
        m.clock_ms += std::max<uint32_t>(1, g_host->wait_for_input());
        g_run = CallRun{m.clock_ms, 0};  // the input of this moment is being taken in now
        g_host->take_in_pending();
        take_up_signals(m);
    }
}

}  // namespace pc
