// Reading an input file from disk.
#include "platform/entry/script_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace pc {

bool load_script(const std::string& program, const std::string& path,
                 std::vector<InputEvent>& events, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = program + ": " + path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    return parse_input(in, path, events, error);
}

}  // namespace pc
