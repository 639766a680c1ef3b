// A text file written line by line (the recording, the frame hashes): each line goes to the
// system as soon as it is written, so a hard stop loses nothing, and the file holds only whole
// lines: one that could not be written whole is cut off again. The first failure ends the
// writing and is reported when the program ends.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

class LineFile {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();

    // Creates or empties `path` (through a link, the file it names); false with the reason.
    bool open(const std::string& path);
    bool is_open() const {
        return fd_ >= 0;
    }
    // Appends `line` and a line feed, or nothing at all.
    void write(const std::string& line);
    // Closes the file; false with the reason of the first failure.
    bool close();
    const std::string& error() const {
        return error_;
    }

private:
    void fail(int cause);

    std::string path_;
    int fd_ = -1;
    uint64_t whole_ = 0;  // bytes of whole lines written
    std::string error_;
};

}  // namespace pc
