// Reading a drawing script: one library call per line, the routine's name and its arguments
// separated by blanks (decimal integers -32768 ... 32767, or strings in double quotes with the
// escapes \n \" \\ \xNN). `#` outside a string starts a comment. Relies on the routine table.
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
