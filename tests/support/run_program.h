// Runs one of the built programs with arguments and captures its exit status, stdout and
// stderr, for end-to-end tests.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace zfdk_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a whole command line in which "$BUILD" stands for the build folder. Standard input is
// empty.
inline Outcome run_line(const TempDir& dir, std::string line) {
    const std::string build = ZFDK_BUILD_DIR;
    for (size_t at = line.find("$BUILD"); at != std::string::npos; at = line.find("$BUILD")) {
        line.replace(at, 6, build);
    }
    const std::string out = dir.file("stdout.txt");
    const std::string err = dir.file("stderr.txt");
    const int raw = std::system((line + " </dev/null >" + out + " 2>" + err).c_str());
    Outcome o;
#ifdef _WIN32
    o.status = raw;  // Windows' system() gives the exit status itself
#else
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    o.out = slurp(out);
    o.err = slurp(err);
    return o;
}

// `program` is a path below the build folder, e.g. "game/zfdk"; `args` are passed through
// the shell as they stand.
inline Outcome run(const TempDir& dir, const std::string& program, const std::string& args) {
    return run_line(dir, "$BUILD/" + program + " " + args);
}

}  // namespace zfdk_test
