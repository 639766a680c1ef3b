// A script from standard input, kept in a temporary file so that it can be read twice (checked
// whole, then run) without holding it in memory.
#pragma once

#include <fstream>
#include <string>

// Copies standard input to a new temporary file and opens `in` on it. The file has no name
// left once open (on Windows it is removed when the program ends). False with the reason.
bool open_stdin_copy(std::ifstream& in, std::string& reason);
