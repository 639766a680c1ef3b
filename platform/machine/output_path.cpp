// POSIX answers from stat and access by the effective user (root passes every permission
// check, as it would when writing); Windows answers from std::filesystem alone and follows no
// links.
#include "platform/machine/output_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pc {
namespace {

namespace fs = std::filesystem;

std::string folder_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Empty when the effective user may do `mode` on `path`, else the system's reason.
std::string access_reason(const std::string& path, int mode) {
#ifdef _WIN32
    (void)path;
    (void)mode;
    return "";
#else
#ifdef __EMSCRIPTEN__
    // One user there: its file system takes no flags (a build with assertions stops on one).
    const int flags = 0;
#else
    const int flags = AT_EACCESS;
#endif
    if (::faccessat(AT_FDCWD, path.c_str(), mode, flags) == 0) {
        return "";
    }
    return std::strerror(errno);
#endif
}

// Why no new entry can be made in the existing path `dir`.
std::string why_no_entries(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        return std::strerror(ENOTDIR);
    }
#ifdef _WIN32
    return access_reason(dir, 0);
#else
    return access_reason(dir, W_OK | X_OK);
#endif
}

}  // namespace

std::string link_target(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) {
            return current;
        }
        target.resize(static_cast<size_t>(n));
        current = target[0] == '/' ? target : (fs::path(folder_of(current)) / target).string();
    }
    return path;
#endif
}

bool is_special_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string why_not_writable(const std::string& path, bool in_place) {
    const std::string target = link_target(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return std::strerror(EISDIR);
        }
        if (!S_ISREG(st.st_mode) || in_place) {
#ifdef _WIN32
            return "";
#else
            return access_reason(target, W_OK);
#endif
        }
        return why_no_entries(folder_of(target));
    }
    if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // A trailing slash names a folder that is not there.
    if (!target.empty() && target.back() == '/') {
        return std::strerror(ENOENT);
    }
    return why_no_entries(folder_of(target));
}

std::string why_not_folder(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        return why_no_entries(dir);
    }
    if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // The nearest folder that exists gets the first new one.
    fs::path up = fs::path(dir).lexically_normal();
    if (!up.has_filename()) {
        up = up.parent_path();
    }
    for (up = up.parent_path(); !up.empty(); up = up.parent_path()) {
        if (::stat(up.string().c_str(), &st) == 0 || errno != ENOENT) {
            return why_no_entries(up.string());
        }
        if (up == up.root_path()) {
            break;
        }
    }
    return why_no_entries(".");
}

}  // namespace pc
