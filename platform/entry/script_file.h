// The scripted input a program replays (--input FILE): checked whole before anything runs, so
// that a bad line stops the program before its first picture, then read as the clock reaches
// its events, so a session of any length runs in the memory of a few lines.
#pragma once

#include <memory>
#include <string>

#include "platform/machine/script_source.h"

namespace pc {

// The script in `path`; null with one line in `error`: "PATH: cannot read: REASON" (after
// the program's name `program`), or "PATH:LINE: CAUSE" for a bad line. A file that cannot be
// read twice (a pipe) is held in memory instead.
std::unique_ptr<ScriptSource> open_script(const std::string& program, const std::string& path,
                                          std::string& error);

}  // namespace pc
