// Where a window's screenshots go: a folder named after the program in the user's pictures
// folder (Windows' known folder, or the XDG user directory elsewhere), unless the player names
// another. Only looked up here; the folder is created when a screenshot is saved.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// The folder for a program's screenshots, made absolute: `option` (--screenshot-dir) when
// given, else ZFDK_SCREENSHOT_DIR when set, else the folder `program` in the user's pictures
// folder, else (no pictures folder or home can be found) the current folder.
std::string screenshot_folder(const std::string& option, const std::string& program);

// The user's pictures folder, or empty when there is none to be found.
std::string pictures_folder();

#ifndef _WIN32
// XDG_PICTURES_DIR as the text of a user-dirs.dirs file sets it (the last setting wins), read
// as xdg-user-dirs reads it: "$HOME/..." under `home`, or an absolute path; empty when the
// file does not set it that way.
std::string xdg_pictures_dir(std::string_view user_dirs, const std::string& home);
// The pictures folder of the user with home folder `home` and configuration folder `config`:
// XDG_PICTURES_DIR from config/user-dirs.dirs, else home/Pictures.
std::string pictures_folder_in(const std::string& home, const std::string& config);
#endif

}  // namespace pc
