// An input file as the machine's script: checked whole before the program runs, then read as
// the clock reaches its events, so a session of any length runs in the memory of a few lines.
#pragma once

#include <memory>
#include <string>

#include "platform/machine/script_source.h"

namespace pc {

// The script in `path`; null with "PATH:LINE: cause" or "PATH: cannot read: reason" in
// `error`. A file that cannot be read twice (a pipe) is held in memory instead.
std::unique_ptr<ScriptSource> open_script(const std::string& path, std::string& error);

}  // namespace pc
