// Input events and the text format of input files (shared by --input and --record-input):
// one event per line, "TIME mouse X Y", "TIME buttons B" or "TIME key C [C ...]", with '#'
// comments and blank lines ignored, TIME in milliseconds of the platform clock. The rules work
// on one line at a time over plain characters, so a page can read a recording without the
// stream library (the stream reader is input_stream.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct InputEvent {
    enum class Kind { Mouse, Buttons, Key };
    uint64_t time = 0;
    Kind kind = Kind::Mouse;
    int32_t x = 0;  // Mouse: driver position; Buttons: the bits in x
    int32_t y = 0;
    std::vector<uint8_t> codes;  // Key: the codes one key press delivers
};

// The longest line a text reader takes (input files, drawing scripts).
constexpr size_t kMaxLineBytes = 65536;

// The rules of an input file, applied line by line: it counts the lines and holds the time of
// the event before, which the next may not precede.
class InputLines {
public:
    enum class Read { Event, Nothing, Bad };
    // `name` (for the messages) must outlive the reader.
    explicit InputLines(std::string_view name) : name_(name) {}
    // Takes the next line (without its line feed; `too_long` when it was longer than
    // kMaxLineBytes and cut): an event, nothing (blank or a comment), or a bad line with
    // "NAME:LINE: cause" in `error`, quoting at most a short excerpt.
    Read read(std::string_view line, bool too_long, InputEvent& event, std::string& error);

private:
    std::string_view name_;
    int line_ = 0;
    uint64_t previous_ = 0;
};

// Reads a whole input file held in memory; on the first bad line returns false with
// "NAME:LINE: cause", as the stream reader words it.
bool parse_input_text(std::string_view text, const std::string& name,
                      std::vector<InputEvent>& events, std::string& error);
// One event as a line of the input format, without the line feed.
std::string format_input(const InputEvent& event);
// `text` for a message: every byte that is not printable ASCII written as \xNN.
std::string printable(std::string_view text);
// `text` for a message, printable and cut to its first 32 bytes and "..." when longer.
std::string excerpt(std::string_view text);

}  // namespace pc
