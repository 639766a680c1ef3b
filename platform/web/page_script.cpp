// A page's program reads no input file: it takes no command line to name one (the page's own
// script hands it everything), and the stream library reading one would need would double the
// page's size.
#include "platform/entry/script_file.h"

namespace pc {

std::unique_ptr<ScriptSource> open_script(const std::string& program, const std::string& path,
                                          std::string& error) {
    error = program + ": " + path + ": a page reads no input files";
    return nullptr;
}

}  // namespace pc
