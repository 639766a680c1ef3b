// Screenshot naming and saving; the PNG writer renames a finished temporary file into place,
// so a name is taken only once the picture is whole.
#include "platform/view/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "platform/capture/png_file.h"

namespace pc {

std::string next_screenshot_name(const std::function<bool(const std::string&)>& taken) {
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "zfdk-%04d.png", n);
        if (!taken(name)) {
            return name;
        }
    }
    return "";
}

std::string save_screenshot(const Picture& picture, const std::array<uint8_t, 768>& dac,
                            std::string& error) {
    const std::string name = next_screenshot_name([](const std::string& candidate) {
        std::error_code ec;
        return std::filesystem::exists(candidate, ec);  // unreadable: the write reports it
    });
    if (name.empty()) {
        error = "no free screenshot name: zfdk-0001.png ... zfdk-9999.png all exist";
        return "";
    }
    if (!write_indexed_png(name, picture.data(), kScreenWidth, kScreenHeight, dac, error)) {
        return "";
    }
    return name;
}

}  // namespace pc
