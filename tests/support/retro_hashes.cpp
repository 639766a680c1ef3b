// zfdk-retro-hashes CORE RECORDING PICTURES OUT: loads CORE in the tests' own frontend with
// RECORDING as content, runs frames until the program has shown PICTURES pictures and writes
// their --frame-hashes lines to OUT, to compare with the native build's. Fails when the
// program shows fewer within an hour of frames. The Windows tests run it under wine on the
// .dll; the release test on the packaged core.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/retro_frontend.h"

namespace {

std::string file_text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t line_count(const std::string& text) {
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zfdk-retro-hashes CORE RECORDING PICTURES OUT\n");
        return 2;
    }
    zfdk_test::RetroFrontend core(argv[1]);
    if (!core.ok()) {
        std::fprintf(stderr, "zfdk-retro-hashes: %s\n", core.error().c_str());
        return 1;
    }
    core.keep_frame_hashes();
    const std::string content = file_text(argv[2]);
    if (!core.load(&content)) {
        std::fprintf(stderr, "zfdk-retro-hashes: the core refused %s\n", argv[2]);
        return 1;
    }
    const size_t wanted = std::strtoul(argv[3], nullptr, 10);
    constexpr int kHourOfFrames = 60 * 60 * 60;
    std::string hashes;
    for (int frame = 0; frame < kHourOfFrames && !core.shutdown_asked(); ++frame) {
        core.run();
        // Reading the hashes copies them all: every third of a second is often enough.
        if (frame % 20 == 0 && line_count(hashes = core.frame_hashes()) >= wanted) {
            break;
        }
    }
    hashes = core.frame_hashes();
    size_t end = 0;
    for (size_t line = 0; line < wanted && end != std::string::npos; ++line) {
        end = hashes.find('\n', end);
        end = end == std::string::npos ? end : end + 1;
    }
    if (end == std::string::npos) {
        std::fprintf(stderr, "zfdk-retro-hashes: %zu of %zu pictures shown\n",
                     line_count(hashes), wanted);
        return 1;
    }
    FILE* out = std::fopen(argv[4], "wb");
    if (out == nullptr || std::fwrite(hashes.data(), 1, end, out) != end) {
        std::fprintf(stderr, "zfdk-retro-hashes: cannot write %s\n", argv[4]);
        return 1;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
