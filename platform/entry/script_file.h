// The scripted input a program replays (--input FILE): read whole and checked before anything
// runs, so that a bad line stops the program before its first picture.
#pragma once

#include <string>
#include <vector>

#include "platform/machine/input_event.h"

namespace pc {

// Reads the input file at `path` into `events`; false with one line in `error`: "PATH: cannot
// read: REASON" (after the program's name `program`), or "PATH:LINE: CAUSE" for a bad line.
bool load_script(const std::string& program, const std::string& path,
                 std::vector<InputEvent>& events, std::string& error);

}  // namespace pc
