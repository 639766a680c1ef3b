// Reading a drawing script: one library call per line, the routine's name and its arguments
// separated by blanks (decimal integers -32768 ... 32767, printi's number any int, or strings in
// double quotes with the escapes \n \" \\ \xNN). `#` outside a string starts a comment. Relies on
// the routine table.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "routines.h"

// One checked call, ready to run.
struct Call {
    const Routine* routine;
    std::vector<Arg> args;
};

// Reads and checks every line; false when any line is bad, each bad one reported to `errors`
// as "NAME:LINE: message".
bool read_script(std::istream& in, const std::string& name, std::vector<Call>& calls,
                 std::ostream& errors);
// The font's last code; strings may hold higher ones, which draw nothing.
constexpr unsigned kLastGlyph = 126;
// The runs of bytes in the calls' strings that the font has no glyph for, each once, as \xNN,
// separated by blanks; empty when every character has its glyph.
std::string missing_glyphs(const std::vector<Call>& calls);
