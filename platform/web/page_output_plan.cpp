// A page's program names no files (a page takes no command line), so there is nothing to check.
#include "platform/entry/output_plan.h"

namespace pc {

int check_files(const std::string&, const std::vector<PlannedFile>& files, std::string&) {
    return files.empty() ? 0 : 2;
}

}  // namespace pc
