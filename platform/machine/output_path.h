// Where an output really goes and whether it can go there, asked before anything is written:
// links at the end of a path are followed to the file they name, so writing replaces that
// file and keeps the link. Nothing here creates, opens for writing or changes a file.
#pragma once

#include <string>

namespace pc {

// The file `path` leads to: symbolic links at its end followed (a relative link from its own
// folder); `path` itself when it is no link, on a loop, or on Windows.
std::string link_target(const std::string& path);
// True when `path` exists and is neither a regular file nor a folder (a device, a pipe).
bool is_special_file(const std::string& path);
// Why `path` cannot be written, empty when it can: a device or pipe must be writable; a file
// is created or replaced in its folder (`in_place`: an existing file is overwritten instead).
std::string why_not_writable(const std::string& path, bool in_place);
// Why `dir` cannot receive new files, empty when it can (a missing folder is created later,
// so the nearest folder that exists must take new entries).
std::string why_not_folder(const std::string& dir);

}  // namespace pc
