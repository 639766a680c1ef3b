// Files written whole or not at all: the data goes to a temporary file beside the target, is
// flushed to the disk, and the temporary file then takes the target's name, replacing any
// file there. POSIX and Windows differ in each of these steps; this is their one place.
#pragma once

#include <string>

namespace pc {

// Creates and opens a new temporary file beside `path` for writing (binary, with the
// permissions any new file gets); gives its descriptor and name, or -1 with errno set.
int create_temp_beside(const std::string& path, std::string& temp);
// Creates `path` as an empty file only when nothing has that name, in one step, so that two
// writers never take the same name; false with errno set (EEXIST when the name is taken).
bool create_new_file(const std::string& path);
// Opens an existing device or pipe for writing in place, binary; -1 with errno set.
int open_in_place(const std::string& path);
// Flushes what was written through `fd` to the disk; false with errno set.
bool flush_to_disk(int fd);
// Gives `temp` the name `path`, replacing an existing file; false with `cause` set.
bool replace_with(const std::string& temp, const std::string& path, std::string& cause);

}  // namespace pc
