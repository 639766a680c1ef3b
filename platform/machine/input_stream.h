// Input files read from a stream, one line at a time, so that a session of any length is read
// in the memory of a line; the rules of a line are InputLines' (input_event.h).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/machine/input_event.h"

namespace pc {

// Reads an input file as a stream, one event at a time.
class InputReader {
public:
    InputReader(std::istream& in, std::string name);
    // The next event; false at the end (`error` empty) or at a bad line (`error` says
    // "NAME:LINE: cause", quoting at most a short excerpt).
    bool next(InputEvent& event, std::string& error);

private:
    std::istream& in_;
    std::string name_;
    InputLines lines_{name_};
    std::string text_;
};

// Reads a whole input file as a stream, one line at a time (at most kMaxLineBytes each). On the
// first bad line returns false with "NAME:LINE: cause", quoting at most a short excerpt.
bool parse_input(std::istream& in, const std::string& name, std::vector<InputEvent>& events,
                 std::string& error);
// Reads the next line without its line feed; a line longer than kMaxLineBytes is read to its
// end but only its start kept, with `too_long` set. False at the end of the stream.
bool read_line(std::istream& in, std::string& line, bool& too_long);

}  // namespace pc
