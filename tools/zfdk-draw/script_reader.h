// Reading a drawing script: one library call per line, the routine's name and its arguments
// separated by blanks (decimal integers -32768 ... 32767, printi's number any int, or strings in
// double quotes with the escapes \n \" \\ \xNN). `#` outside a string starts a comment. Relies on
// the routine table.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "routines.h"

// One checked call, ready to run, and the line it stands on.
struct Call {
    const Routine* routine;
    std::vector<Arg> args;
    int line = 0;
};

// The next line of a script without its line feed (at most kMaxLineBytes of it kept, `too_long`
// set when there was more); false at the end.
using LineSource = std::function<bool(std::string& line, bool& too_long)>;
// The lines of a script held in memory, split as a file's are; `text` must outlive the source.
LineSource string_lines(const std::string& text);

// Checks every line, handing each good call to `each` (none: only checking) and the first
// kMaxReported bad lines to `bad` with their numbers and messages; gives the number of bad
// lines.
int check_script(const LineSource& lines, const std::function<void(const Call&)>& each,
                 const std::function<void(int line, const std::string& message)>& bad);
// The same over a stream; false when any line is bad, each bad one reported to `errors` as
// "NAME:LINE: message" (the first kMaxReported of them, then how many more).
bool read_script(std::istream& in, const std::string& name,
                 const std::function<void(const Call&)>& each, std::ostream& errors);
// The line that follows the reported ones when there were more than kMaxReported.
std::string more_bad_lines(int bad);
constexpr int kMaxReported = 20;
// The font's last code; strings may hold higher ones, which draw nothing.
constexpr unsigned kLastGlyph = 126;

// What the strings of a script hold that draws nothing, gathered call by call.
struct TextNotes {
    std::set<std::string> missing;  // runs of bytes the font has no glyph for, a few kept
    bool ends_early = false;        // a \x00 with text after it: the text ends there
};
constexpr size_t kMaxNotedRuns = 16;
void note_text(const Call& call, TextNotes& notes);
// What the notes warn of, one message per line of warning (none when the text draws whole).
std::vector<std::string> text_warnings(const TextNotes& notes);
