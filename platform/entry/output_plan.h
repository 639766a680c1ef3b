// Every file a run will read or write, checked together before any of them is created or
// emptied: a run that cannot write one of its outputs leaves all the others as they were.
#pragma once

#include <string>
#include <vector>

namespace pc {

enum class FileUse {
    Read,     // read whole before the program runs (--input)
    Replace,  // written under a temporary name and renamed at the end (--gif)
    Lines,    // emptied when the program starts, then written line by line (--record-input)
    Folder,   // a folder that receives new numbered pictures (--frames)
};

struct PlannedFile {
    std::string option;  // as the user named it: "--gif", or the environment variable
    std::string path;
    FileUse use;
};

// 0 when every file can be used as planned; else the exit status (2 for a usage error: an
// empty name, one file named twice, an input that cannot be read; 1 for an output that
// cannot be written) with a one-line `error`. Reads folders but creates and changes nothing.
int check_files(const std::string& program, const std::vector<PlannedFile>& files,
                std::string& error);

}  // namespace pc
