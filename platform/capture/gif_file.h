// Animated GIF of the pictures a program shows, written with giflib. Each picture is held
// for the clock time until the next one; a picture equal to the one before only lengthens
// its hold, and one that differs only in part is stored as the rectangle that changed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/picture.h"

struct GifFileType;

namespace pc {

class GifRecorder {
public:
    GifRecorder() = default;
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;
    ~GifRecorder();

    // Opens a temporary file beside `path` (a device or pipe: `path` itself); false with a
    // one-line reason when it cannot.
    bool open(const std::string& path, std::string& error);
    // Adds the picture shown at clock time `time_ms`.
    void add(const Picture& picture, const std::array<uint8_t, 768>& dac, uint64_t time_ms);
    // Writes the last picture (held until `end_ms`), closes the file and gives it its name.
    bool finish(uint64_t end_ms, std::string& error);

private:
    bool write_pending(uint64_t until_ms);
    void remove_temp();
    // Keeps the cause of the first failure.
    void note_failure(int gif_error);

    GifFileType* gif_ = nullptr;
    std::string path_;   // the file written: links followed
    std::string named_;  // how messages name it
    std::string temp_path_;
    bool has_pending_ = false;
    Picture pending_{};  // the picture waiting for its hold time
    std::array<uint8_t, 768> pending_dac_{};
    uint64_t pending_since_ms_ = 0;
    bool has_written_ = false;
    Picture written_{};  // what the viewer shows after the last write
    std::array<uint8_t, 768> global_dac_{};
    bool failed_ = false;
    std::string cause_;  // why the first failure happened
};

}  // namespace pc
