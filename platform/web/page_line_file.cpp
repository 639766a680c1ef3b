// A page's program writes no files: it names none (a page takes no command line), and the
// browser's file system emulation would triple the page's size. The page keeps the session's
// input and pictures itself (web_window.cpp).
#include "platform/entry/line_file.h"

namespace pc {

bool LineFile::open(const std::string& name) {
    path = name;
    error = name + ": a page writes no files";
    return false;
}

void LineFile::write(const std::string&) {}

bool LineFile::close() {
    return error.empty();
}

bool log_frame_times(const std::string& path, std::string& error) {
    error = path + ": a page writes no files";
    return false;
}

}  // namespace pc
