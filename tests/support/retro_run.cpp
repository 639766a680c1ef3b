// zfdk-retro-run CORE CONTENT FRAMES PICTURE [HASHES]: runs the core FRAMES frames with CONTENT
// (a recording; "-" for none) in the tests' own frontend, writes the picture shown then to
// PICTURE (a binary PPM) and prints how many pictures the program had shown by then, the number
// of the native --frames file that picture is; HASHES gets their --frame-hashes lines.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/retro_frontend.h"

namespace {

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: zfdk-retro-run CORE CONTENT FRAMES PICTURE [HASHES]\n");
        return 2;
    }
    zfdk_test::RetroFrontend core(argv[1]);
    if (!core.ok()) {
        std::fprintf(stderr, "zfdk-retro-run: %s\n", core.error().c_str());
        return 1;
    }
    core.keep_frame_hashes();
    const std::string content = slurp(argv[2]);
    if (!core.load(std::string(argv[2]) == "-" ? nullptr : &content)) {
        std::fprintf(stderr, "zfdk-retro-run: the core refused %s\n", argv[2]);
        return 1;
    }
    const int frames = std::atoi(argv[3]);
    for (int i = 0; i < frames; ++i) {
        core.run();
    }
    FILE* out = std::fopen(argv[4], "wb");
    if (out == nullptr) {
        return 1;
    }
    std::fprintf(out, "P6\n%u %u\n255\n", core.width(), core.height());
    for (uint32_t p : core.picture()) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
    const std::string hashes = core.frame_hashes();
    if (argc == 6) {
        FILE* lines = std::fopen(argv[5], "wb");
        if (lines == nullptr || std::fwrite(hashes.data(), 1, hashes.size(), lines) != hashes.size() ||
            std::fclose(lines) != 0) {
            return 1;
        }
    }
    size_t pictures = 0;
    for (char c : hashes) {
        pictures += c == '\n' ? 1 : 0;
    }
    std::printf("%zu\n", pictures);
    return 0;
}
