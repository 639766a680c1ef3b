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

// One checked call, ready to run.
struct Call {
    const Routine* routine;
    std::vector<Arg> args;
};

// Reads and checks every line as a stream, handing each good call to `each` (none: only
// checking); false when any line is bad, each bad one reported to `errors` as
// "NAME:LINE: message" (the first kMaxReported of them, then how many more).
bool read_script(std::istream& in, const std::string& name,
                 const std::function<void(const Call&)>& each, std::ostream& errors);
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
// The runs without glyphs as \xNN, separated by blanks; empty when every character has one.
std::string missing_glyphs(const TextNotes& notes);
