// Reader and writer of the input-file format. Every number must fit a signed 32-bit integer;
// times must not go backwards; key codes are 0 ... 255 and button bits 0 ... 7.
#include "platform/machine/input_event.h"

#include <charconv>
#include <cstdio>

namespace pc {
namespace {

bool to_int(const std::string& word, int64_t lo, int64_t hi, int64_t& value) {
    int32_t v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    value = v;
    return value >= lo && value <= hi;
}

// Parses one non-empty line; returns an empty string or the cause of the failure.
std::string parse_line(const std::vector<std::string>& w, InputEvent& ev) {
    int64_t t = 0;
    if (!to_int(w[0], 0, INT32_MAX, t)) {
        return "time '" + excerpt(w[0]) + "' is not a whole number 0 ... 2147483647";
    }
    ev.time = static_cast<uint64_t>(t);
    if (w.size() < 2) {
        return "missing event kind after the time";
    }
    const std::string& kind = w[1];
    int64_t a = 0;
    int64_t b = 0;
    if (kind == "mouse") {
        if (w.size() != 4) {
            return "'mouse' takes two numbers: X Y";
        }
        if (!to_int(w[2], INT32_MIN, INT32_MAX, a) || !to_int(w[3], INT32_MIN, INT32_MAX, b)) {
            return "mouse position is not a pair of 32-bit integers";
        }
        ev.kind = InputEvent::Kind::Mouse;
        ev.x = static_cast<int32_t>(a);
        ev.y = static_cast<int32_t>(b);
    } else if (kind == "buttons") {
        if (w.size() != 3) {
            return "'buttons' takes one number: B";
        }
        if (!to_int(w[2], 0, 7, a)) {
            return "button bits '" + excerpt(w[2]) + "' are not a number 0 ... 7";
        }
        ev.kind = InputEvent::Kind::Buttons;
        ev.x = static_cast<int32_t>(a);
    } else if (kind == "key") {
        if (w.size() < 3) {
            return "'key' takes at least one code";
        }
        ev.kind = InputEvent::Kind::Key;
        for (size_t i = 2; i < w.size(); ++i) {
            if (!to_int(w[i], 0, 255, a)) {
                return "key code '" + excerpt(w[i]) + "' is not a number 0 ... 255";
            }
            ev.codes.push_back(static_cast<uint8_t>(a));
        }
    } else {
        return "unknown event '" + excerpt(kind) + "' (mouse, buttons or key)";
    }
    return "";
}

// Words separated by blanks, as the stream operator would split them.
void split_words(const std::string& text, std::vector<std::string>& words) {
    words.clear();
    constexpr const char* kBlanks = " \t\n\v\f\r";
    for (size_t at = text.find_first_not_of(kBlanks); at != std::string::npos;) {
        const size_t end = text.find_first_of(kBlanks, at);
        words.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(kBlanks, end);
    }
}

}  // namespace

bool read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c = buffer->sbumpc(); c != EOF; c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < kMaxLineBytes) {
            line += static_cast<char>(c);
        } else {
            too_long = true;
        }
    }
    in.setstate(std::ios::eofbit);
    return any;
}

std::string excerpt(const std::string& text) {
    constexpr size_t kShown = 32;
    return text.size() <= kShown ? printable(text) : printable(text.substr(0, kShown)) + "...";
}

InputReader::InputReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

bool InputReader::next(InputEvent& event, std::string& error) {
    std::string text;
    bool too_long = false;
    while (read_line(in_, text, too_long)) {
        ++line_;
        if (too_long) {
            error = name_ + ":" + std::to_string(line_) + ": line longer than " +
                    std::to_string(kMaxLineBytes) + " bytes";
            return false;
        }
        const auto hash = text.find('#');
        if (hash != std::string::npos) {
            text.resize(hash);
        }
        split_words(text, words_);
        if (words_.empty()) {
            continue;
        }
        InputEvent ev;
        std::string cause = parse_line(words_, ev);
        if (cause.empty() && ev.time < previous_) {
            cause = "time " + std::to_string(ev.time) + " is earlier than the line before";
        }
        if (!cause.empty()) {
            error = name_ + ":" + std::to_string(line_) + ": " + cause;
            return false;
        }
        previous_ = ev.time;
        event = std::move(ev);
        return true;
    }
    error.clear();
    return false;
}

bool parse_input(std::istream& in, const std::string& name, std::vector<InputEvent>& events,
                 std::string& error) {
    InputReader reader(in, name);
    for (InputEvent event; reader.next(event, error);) {
        events.push_back(std::move(event));
    }
    return error.empty();
}

std::string printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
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
