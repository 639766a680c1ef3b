// Screenshot naming and saving. A name is taken by creating the file exclusively, so two
// programs saving at once, or a link left under that name, never make one picture replace
// another; the PNG writer then renames the finished picture over that empty file, so the name
// holds a whole picture or nothing.
#include "platform/view/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/capture/png_file.h"
#include "platform/capture/replace_file.h"

namespace pc {

std::string save_screenshot(const Picture& picture, const std::array<uint8_t, 768>& dac,
                            const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder + ": cannot create the folder: " + ec.message();
        return "";
    }
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "zfdk-%04d.png", n);
        const std::string path = (std::filesystem::path(folder) / name).string();
        if (!create_new_file(path)) {
            if (errno == EEXIST) {
                continue;
            }
            error = path + ": cannot write: " + std::strerror(errno);
            return "";
        }
        if (!write_indexed_png(path, picture.data(), kScreenWidth, kScreenHeight, dac, error)) {
            std::filesystem::remove(path, ec);
            return "";
        }
        return path;
    }
    error = folder + ": no free screenshot name: zfdk-0001.png ... zfdk-9999.png all exist";
    return "";
}

}  // namespace pc
