// The library routines a drawing script may call, by their own names: what arguments each
// takes and how the call is made. Routines that give a value add it to the caller's text as one
// line.
#pragma once

#include <cstdint>
#include <string>

// One argument of a call: a number (in the range its parameter allows), or the bytes of a
// string.
struct Arg {
    int32_t number = 0;
    std::string text;
};

struct Routine {
    const char* name;
    const char* params;     // one letter per argument: 'n' 16 bits, 'i' an int, 's' a string
    const char* arg_names;  // the arguments' names in order, separated by blanks
    void (*call)(const Arg* args, std::string& out);  // appends a value's line to `out`
};

// The routine of that exact name, or null when the library has none.
const Routine* find_routine(const std::string& name);
// The whole table, in the order --help lists it.
const Routine* routines_begin();
const Routine* routines_end();
