// Input files from a stream: lines read byte by byte from the stream's buffer, each handed to
// the one set of rules (InputLines).
#include "platform/machine/input_stream.h"

#include <cstdio>

namespace pc {

// Reads an input file line by line and turns it into events. InputReader::next pulls lines through
// read_line until one yields an event, and parse_input repeats that to fill a vector. The end of
// the stream and a bad line both make next return false, so the error text alone tells them apart.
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
    // A last line without a line feed still counts; only a call that reads no byte returns false.
    return any;
}

InputReader::InputReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

bool InputReader::next(InputEvent& event, std::string& error) {
    bool too_long = false;
    while (read_line(in_, text_, too_long)) {
        switch (lines_.read(text_, too_long, event, error)) {
            case InputLines::Read::Event:
                return true;
            case InputLines::Read::Nothing:
                break;
            case InputLines::Read::Bad:
                return false;
        }
    }
    // Clears any older message, since parse_input takes an empty error as success.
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

}  // namespace pc
