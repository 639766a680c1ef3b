// Line files on disk.
#include "platform/entry/line_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/machine/machine.h"

namespace pc {

bool LineFile::open(const std::string& name) {
    path = name;
    file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot write: " + std::strerror(errno);
    }
    return file != nullptr;
}

void LineFile::write(const std::string& line) {
    if (file == nullptr || !error.empty()) {
        return;
    }
    if (std::fprintf(file, "%s\n", line.c_str()) < 0 || std::fflush(file) != 0) {
        error = path + ": cannot write: " + std::strerror(errno);
    }
}

bool LineFile::close() {
    if (file != nullptr && std::fclose(file) != 0 && error.empty()) {
        error = path + ": cannot write: " + std::strerror(errno);
    }
    file = nullptr;
    return error.empty();
}

bool log_frame_times(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    add_show_listener([file](const Machine& m) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(file, "%llu %lld\n", static_cast<unsigned long long>(m.clock_ms),
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(file);
    });
    return true;
}

}  // namespace pc
