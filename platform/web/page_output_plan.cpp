// A page's program names no files to write (a page takes no command line); the one it reads,
// a recording to watch, is the page's own, in memory.
#include <algorithm>

#include "platform/entry/output_plan.h"

namespace pc {

int check_files(const std::string&, const std::vector<PlannedFile>& files, std::string&) {
    const auto read = [](const PlannedFile& f) { return f.use == FileUse::Read; };
    return std::all_of(files.begin(), files.end(), read) ? 0 : 2;
}

}  // namespace pc
