// Reader and writer of the input-file format. Every number must fit a signed 32-bit integer;
// times must not go backwards; key codes are 0 ... 255 and button bits 0 ... 7.
#include "platform/machine/input_event.h"

#include <charconv>

namespace pc {
namespace {

bool to_int(std::string_view word, int64_t lo, int64_t hi, int64_t& value) {
    int32_t v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    value = v;
    return value >= lo && value <= hi;
}

// Why a line is bad: the words before the line's own word (quoted as a short excerpt) and
// after it, or a time said as a number. The message is written once, straight into the error,
// without a string built for every part: the page's program stays smaller so.
struct Cause {
    const char* before = nullptr;  // null: the line is good
    std::string_view word;
    const char* after = "";
    bool has_time = false;
    uint32_t time = 0;
};

Cause bad(const char* before, std::string_view word = {}, const char* after = "") {
    return Cause{before, word, after};
}

void append_number(std::string& out, uint32_t n) {
    char digits[12];
    out.append(digits,
               static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

void append_printable(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.append(&c, 1);
        } else {
            const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            out.append(escape, sizeof escape);
        }
    }
}

// `text` printable, cut to its first 32 bytes and "..." when longer.
void append_excerpt(std::string& out, std::string_view text) {
    constexpr size_t kShown = 32;
    append_printable(out, text.substr(0, kShown));
    if (text.size() > kShown) {
        out += "...";
    }
}

// Writes "NAME:LINE: CAUSE".
void say(std::string& error, std::string_view name, int line, const Cause& c) {
    error = name;
    error += ":";
    append_number(error, static_cast<uint32_t>(line));
    error += ": ";
    error += c.before;
    if (c.has_time) {
        append_number(error, c.time);
    } else if (!c.word.empty()) {
        error += "'";
        append_excerpt(error, c.word);
        error += "'";
    }
    error += c.after;
}

// The blank-separated words of a line, one at a time, as the stream operator would split them;
// an empty word after the last. Kept out of line: each of its callers would hold a copy.
struct Words {
    std::string_view rest;
    [[gnu::noinline]] std::string_view next() {
        constexpr std::string_view kBlanks = " \t\n\v\f\r";
        const size_t at = rest.find_first_not_of(kBlanks);
        if (at == std::string_view::npos) {
            rest = {};
            return {};
        }
        rest.remove_prefix(at);
        const std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
        rest.remove_prefix(word.size());
        return word;
    }
};

// Parses one line after its first word, the time `first`.
Cause parse_line(std::string_view first, Words& w, InputEvent& ev) {
    int64_t t = 0;
    if (!to_int(first, 0, INT32_MAX, t)) {
        return bad("time ", first, " is not a whole number 0 ... 2147483647");
    }
    ev.time = static_cast<uint64_t>(t);
    const std::string_view kind = w.next();
    if (kind.empty()) {
        return bad("missing event kind after the time");
    }
    int64_t a = 0;
    int64_t b = 0;
    if (kind == "mouse") {
        const std::string_view x = w.next();
        const std::string_view y = w.next();
        if (y.empty() || !w.next().empty()) {
            return bad("'mouse' takes two numbers: X Y");
        }
        if (!to_int(x, INT32_MIN, INT32_MAX, a) || !to_int(y, INT32_MIN, INT32_MAX, b)) {
            return bad("mouse position is not a pair of 32-bit integers");
        }
        ev.kind = InputEvent::Kind::Mouse;
        ev.x = static_cast<int32_t>(a);
        ev.y = static_cast<int32_t>(b);
    } else if (kind == "buttons") {
        const std::string_view bits = w.next();
        if (bits.empty() || !w.next().empty()) {
            return bad("'buttons' takes one number: B");
        }
        if (!to_int(bits, 0, 7, a)) {
            return bad("button bits ", bits, " are not a number 0 ... 7");
        }
        ev.kind = InputEvent::Kind::Buttons;
        ev.x = static_cast<int32_t>(a);
    } else if (kind == "key") {
        std::string_view code = w.next();
        if (code.empty()) {
            return bad("'key' takes at least one code");
        }
        ev.kind = InputEvent::Kind::Key;
        for (; !code.empty(); code = w.next()) {
            if (!to_int(code, 0, 255, a)) {
                return bad("key code ", code, " is not a number 0 ... 255");
            }
            ev.codes.push_back(static_cast<uint8_t>(a));
        }
    } else {
        return bad("unknown event ", kind, " (mouse, buttons or key)");
    }
    return {};
}

}  // namespace

std::string excerpt(std::string_view text) {
    std::string out;
    append_excerpt(out, text);
    return out;
}

InputLines::Read InputLines::read(std::string_view line, bool too_long, InputEvent& event,
                                  std::string& error) {
    ++line_;
    Cause cause;
    if (too_long) {
        cause.before = "line longer than 65536 bytes";
        static_assert(kMaxLineBytes == 65536);
    } else {
        Words words{line.substr(0, line.find('#'))};
        const std::string_view first = words.next();
        if (first.empty()) {
            return Read::Nothing;
        }
        event = InputEvent{};
        cause = parse_line(first, words, event);
        if (cause.before == nullptr && event.time < previous_) {
            cause = Cause{"time ",
                          {},
                          " is earlier than the line before",
                          true,
                          static_cast<uint32_t>(event.time)};
        }
    }
    if (cause.before != nullptr) {
        say(error, name_, line_, cause);
        return Read::Bad;
    }
    previous_ = event.time;
    return Read::Event;
}

bool parse_input_text(std::string_view text, const std::string& name,
                      std::vector<InputEvent>& events, std::string& error) {
    InputLines lines(name);
    error.clear();
    for (size_t at = 0; at < text.size();) {
        const size_t feed = text.find('\n', at);
        const size_t end = feed == std::string_view::npos ? text.size() : feed;
        const std::string_view line = text.substr(at, end - at);
        events.emplace_back();  // read in place: no event of its own to clean up here
        const auto read = lines.read(line.substr(0, kMaxLineBytes), line.size() > kMaxLineBytes,
                                     events.back(), error);
        if (read != InputLines::Read::Event) {
            events.pop_back();
        }
        if (read == InputLines::Read::Bad) {
            return false;
        }
        at = end + 1;
    }
    return true;
}

std::string printable(std::string_view text) {
    std::string out;
    append_printable(out, text);
    return out;
}

std::string format_input(const InputEvent& event) {
    std::string line = std::to_string(event.time);
    switch (event.kind) {
        case InputEvent::Kind::Mouse:
            line += " mouse " + std::to_string(event.x) + " " + std::to_string(event.y);
            break;
        case InputEvent::Kind::Buttons:
            line += " buttons " + std::to_string(event.x);
            break;
        case InputEvent::Kind::Key:
            line += " key";
            for (uint8_t c : event.codes) {
                line += " " + std::to_string(c);
            }
            break;
    }
    return line;
}

}  // namespace pc
