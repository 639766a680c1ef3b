// "The same file" is the same device and inode for files that exist, the same path with links
// and dot-dots resolved for outputs not made yet, and anything inside the --frames folder for
// that folder. Devices and pipes are exempt: /dev/null may take any number of outputs.
#include "platform/entry/output_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/machine/output_path.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Absolute, links resolved as far as the path exists, no trailing separator.
fs::path where(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) {
        p = fs::absolute(path, ec).lexically_normal();
    }
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) {
        p = p.parent_path();
    }
    return p;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool same_file(const PlannedFile& a, const PlannedFile& b) {
    if (exists(a.path) && exists(b.path)) {
        std::error_code ec;
        return fs::equivalent(a.path, b.path, ec);
    }
    return where(a.path) == where(b.path);
}

bool inside(const PlannedFile& folder, const PlannedFile& file) {
    const fs::path dir = where(folder.path);
    const fs::path path = where(file.path);
    const auto [d, p] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return d == dir.end() && p != path.end();
}

bool clash(const PlannedFile& a, const PlannedFile& b) {
    if (is_special_file(a.path) || is_special_file(b.path)) {
        return false;
    }
    return same_file(a, b) || (a.use == FileUse::Folder && inside(a, b)) ||
           (b.use == FileUse::Folder && inside(b, a));
}

bool is_picture_name(const std::string& name) {
    return name.size() == 10 && name.compare(6, 4, ".png") == 0 &&
           std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

// The first numbered picture already in `dir`, empty when none (or no such folder).
std::string earlier_picture(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (is_picture_name(name)) {
            return name;
        }
    }
    return "";
}

std::string why_not_readable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return std::strerror(EISDIR);
    }
    return "";
}

// Status and one line for a file that cannot be used, 0 when it can.
int check_one(const PlannedFile& f, std::string& error) {
    switch (f.use) {
        case FileUse::Read:
            if (const std::string why = why_not_readable(f.path); !why.empty()) {
                error = f.path + ": cannot read: " + why;
                return 2;
            }
            return 0;
        case FileUse::Replace:
        case FileUse::Lines:
            if (const std::string why = why_not_writable(f.path, f.use == FileUse::Lines);
                !why.empty()) {
                const std::string target = link_target(f.path);
                error = (target == f.path ? f.path : f.path + " -> " + target) +
                        ": cannot write: " + why;
                return 1;
            }
            return 0;
        case FileUse::Folder:
            if (const std::string why = why_not_folder(f.path); !why.empty()) {
                error = f.path + ": cannot create the frames folder: " + why;
                return 1;
            }
            // Old and new pictures would mix; the user's files are not ours to delete.
            if (const std::string old = earlier_picture(f.path); !old.empty()) {
                error =
                    f.path + ": holds pictures already (" + old + "); name a new or empty folder";
                return 1;
            }
            return 0;
    }
    return 0;
}

}  // namespace

int check_files(const std::string& program, const std::vector<PlannedFile>& files,
                std::string& error) {
    for (const PlannedFile& f : files) {
        if (f.path.empty()) {
            error = program + ": " + f.option + " names no file (an empty name)";
            return 2;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t k = i + 1; k < files.size(); ++k) {
            if (clash(files[i], files[k])) {
                error = program + ": " + files[i].option + " and " + files[k].option +
                        " name the same file (" + files[k].path + ")";
                return 2;
            }
        }
    }
    for (const PlannedFile& f : files) {
        if (const int status = check_one(f, error); status != 0) {
            return status;
        }
    }
    return 0;
}

}  // namespace pc
