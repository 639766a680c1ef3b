// Text files a run writes line by line: the recording, the frame hashes and the frame log.
// Each line goes to the system as soon as it is written, so a hard stop loses nothing, and the
// file holds only whole lines: one that could not be written whole is cut off again.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// A text file written line by line. The first write that fails ends the writing and is
// reported when the program ends.
struct LineFile {
    std::string path;
    int fd = -1;
    uint64_t whole = 0;  // bytes of whole lines written
    std::string error;

    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile() {
        close();
    }
    // Creates or empties `name` (through a link, the file it names); false with the reason.
    bool open(const std::string& name);
    // Appends `line` and a line end, or nothing at all.
    void write(const std::string& line);
    // Closes the file; false with the reason of the first failure.
    bool close();
};

// For measuring a window's pacing from outside: one line per picture shown, with the platform
// clock and the real time (microseconds of CLOCK_REALTIME), flushed as it is written.
bool log_frame_times(const std::string& path, std::string& error);

}  // namespace pc
