// Input events and the text format of input files (shared by --input and --record-input):
// one event per line, "TIME mouse X Y", "TIME buttons B" or "TIME key C [C ...]", with '#'
// comments and blank lines ignored, TIME in milliseconds of the platform clock.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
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

// Reads an input file as a stream, one event at a time, in the memory of one line.
class InputReader {
public:
    InputReader(std::istream& in, std::string name);
    // The next event; false at the end (`error` empty) or at a bad line (`error` says
    // "NAME:LINE: cause", quoting at most a short excerpt).
    bool next(InputEvent& event, std::string& error);

private:
    std::istream& in_;
    std::string name_;
    int line_ = 0;
    uint64_t previous_ = 0;
    std::vector<std::string> words_;
};

// Reads a whole input file as a stream, one line at a time (at most kMaxLineBytes each). On the
// first bad line returns false with "NAME:LINE: cause", quoting at most a short excerpt.
bool parse_input(std::istream& in, const std::string& name, std::vector<InputEvent>& events,
                 std::string& error);
// One event as a line of the input format, without the line feed.
std::string format_input(const InputEvent& event);
// `text` for a message: every byte that is not printable ASCII written as \xNN.
std::string printable(const std::string& text);
// `text` for a message, printable and cut to its first 32 bytes and "..." when longer.
std::string excerpt(const std::string& text);

// The longest line a text reader takes (input files, drawing scripts).
constexpr size_t kMaxLineBytes = 65536;
// Reads the next line without its line feed; a line longer than kMaxLineBytes is read to its
// end but only its start kept, with `too_long` set. False at the end of the stream.
bool read_line(std::istream& in, std::string& line, bool& too_long);

}  // namespace pc
