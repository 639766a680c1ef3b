// The screenshot folder's lookup. On Windows the pictures folder is the shell's known folder
// (it follows the user's choice and a moved or redirected folder); elsewhere it is read from
// user-dirs.dirs as xdg-user-dirs' own lookup reads it, since desktops localise its name.
#include "platform/view/screenshot_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
// clang-format off: the GUIDs are defined here, so initguid.h must come before the shell's.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on
#endif

namespace pc {
namespace {

namespace fs = std::filesystem;

std::string from_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string screenshot_folder(const std::string& option, const std::string& program) {
    fs::path folder = option;
    if (folder.empty()) {
        folder = from_environment("ZFDK_SCREENSHOT_DIR");
    }
    if (folder.empty()) {
        const std::string pictures = pictures_folder();
        folder = pictures.empty() ? fs::path(".") : fs::path(pictures) / program;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) {
        return folder.string();  // the current folder is gone: saving will say so
    }
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path()) {
        absolute = absolute.parent_path();  // "/a/b/" from "/a/b/." reads better as "/a/b"
    }
    return absolute.string();
}

#ifdef _WIN32

std::string pictures_folder() {
    PWSTR wide = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &wide))) {
        // The files are opened through the narrow calls, in the ANSI code page: a folder whose
        // name that page cannot spell is no folder we could write to.
        BOOL lossy = FALSE;
        const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0,
                                               nullptr, &lossy);
        if (size > 1 && !lossy) {
            folder.resize(static_cast<size_t>(size));
            ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, folder.data(), size,
                                  nullptr, nullptr);
            folder.resize(static_cast<size_t>(size - 1));
        }
    }
    ::CoTaskMemFree(wide);
    return folder;
}

#else

std::string xdg_pictures_dir(std::string_view user_dirs, const std::string& home) {
    std::string found;
    std::istringstream lines{std::string(user_dirs)};
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = 0;
        auto skip_blanks = [&] {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
                ++at;
            }
        };
        auto take = [&](std::string_view text) {
            if (line.compare(at, text.size(), text) != 0) {
                return false;
            }
            at += text.size();
            return true;
        };
        skip_blanks();
        if (!take("XDG_PICTURES_DIR")) {
            continue;
        }
        skip_blanks();
        if (!take("=")) {
            continue;
        }
        skip_blanks();
        if (!take("\"")) {
            continue;
        }
        std::string value;
        if (take("$HOME/")) {
            value = home + "/";
        } else if (at >= line.size() || line[at] != '/') {
            continue;  // relative paths are not allowed there
        }
        for (; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) {
                ++at;
            }
            value += line[at];
        }
        found = value;
    }
    return found;
}

std::string pictures_folder_in(const std::string& home, const std::string& config) {
    const fs::path dirs = fs::path(config.empty() ? home + "/.config" : config) / "user-dirs.dirs";
    std::ifstream in(dirs, std::ios::binary);
    std::string pictures;
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        pictures = xdg_pictures_dir(text.str(), home);
    }
    return pictures.empty() ? home + "/Pictures" : pictures;
}

std::string pictures_folder() {
    const std::string home = from_environment("HOME");
    if (home.empty()) {
        return "";
    }
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base directory rules say.
    std::string config = from_environment("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() != '/') {
        config.clear();
    }
    return pictures_folder_in(home, config);
}

#endif

}  // namespace pc
