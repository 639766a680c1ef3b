// Fuzz target for the reader of --input files: any bytes are read without a fault, a refusal
// names the file and line, and every accepted file reads back as the same events from its own
// formatted lines. A refusal quotes only a short excerpt. Reading from memory (the page's way)
// gives the same events or the same refusal. Applying the events keeps the pointer inside the
// driver's ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/input_stream.h"
#include "platform/machine/machine.h"

namespace {

bool same(const pc::InputEvent& a, const pc::InputEvent& b) {
    return a.time == b.time && a.kind == b.kind && a.x == b.x && a.y == b.y && a.codes == b.codes;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    std::vector<pc::InputEvent> events;
    std::string error;
    const bool read = pc::parse_input(in, "in", events, error);
    std::vector<pc::InputEvent> held;
    std::string held_error;
    check(pc::parse_input_text(bytes, "in", held, held_error) == read && held_error == error);
    check(held.size() == events.size());
    for (size_t k = 0; k < held.size(); ++k) {
        check(same(held[k], events[k]));
    }
    if (!read) {
        check(error.rfind("in:", 0) == 0);
        check(error.size() < 256);  // a bad word is quoted as a short excerpt
        return 0;
    }
    std::string text;
    for (const pc::InputEvent& e : events) {
        text += pc::format_input(e) + "\n";
    }
    std::istringstream again(text);
    std::vector<pc::InputEvent> back;
    check(pc::parse_input(again, "again", back, error));
    check(back.size() == events.size());
    for (size_t k = 0; k < events.size(); ++k) {
        check(same(events[k], back[k]));
    }

    static pc::Machine m;
    m.mouse = pc::MouseDriver{};
    m.keys.clear();
    for (const pc::InputEvent& e : events) {
        pc::apply_event(m, e);
        check(m.mouse.x >= m.mouse.min_x && m.mouse.x <= m.mouse.max_x);
        check(m.mouse.y >= m.mouse.min_y && m.mouse.y <= m.mouse.max_y);
        check(m.mouse.buttons <= 7);
    }
    return 0;
}
