// Console and clock services: the key wait, the pending-key test, text output and the
// millisecond delay. A picture is shown just before every wait. The clock moves only by
// delays, key waits and retrace waits.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace pc {
namespace {

constexpr uint8_t kEscape = 27;

// Scripted key wait: the clock jumps to the next key press, applying everything before it.
void wait_for_scripted_key(Machine& m) {
    uint64_t time = 0;
    if (!next_scripted_key(time)) {
        if (m.scripted || !host().live()) {
            throw Stop{3, "input ended while waiting for a key"};
        }
        wait_for_host_input();  // the script ended live: the player goes on from here
        return;
    }
    pass_time(static_cast<uint32_t>(time - m.clock_ms));
    sync();
}

}  // namespace

int getch() {
    Machine& m = machine();
    sync();
    if (m.keys.empty() && !m.quitting) {
        show_picture();
        if (m.scripted) {
            wait_for_scripted_key(m);
        } else if (host().live()) {
            wait_for_host_input();
        } else {
            throw Stop{3, "input ended while waiting for a key"};
        }
    }
    if (m.keys.empty()) {
        return kEscape;  // leaving: every wait is answered so the program runs to its end
    }
    const uint8_t code = m.keys.front();
    m.keys.pop_front();
    return code;
}

int kbhit() {
    Machine& m = machine();
    sync();
    return (m.quitting || !m.keys.empty()) ? 1 : 0;
}

void console_write(const char* text) {
    if (console_to_sink(text)) {
        return;
    }
    const size_t length = std::strlen(text);
    if ((std::fwrite(text, 1, length, stdout) != length || std::fflush(stdout) != 0) &&
        machine().output_errno == 0) {
        machine().output_errno = errno;
    }
}

void delay(uint16_t ms) {
    sync();
    show_picture();
    pass_time(ms);
}

}  // namespace pc
