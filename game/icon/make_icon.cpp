// Build step: draws one figure with the game's sprite routine on the emulated screen, enlarges
// it to the icon's size and writes it as an indexed PNG with a transparent background and as
// a C++ pixel table, so installed files and the programs show the very same picture. The
// browser build asks for the same figure as PNGs of other sizes (favicon, home screen).
//   make_icon OUT.png OUT.cpp
//   make_icon --size N OUT.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/icon/icon.h"
#include "game/sprites.h"
#include "graphic/graphic.h"
#include "platform/capture/png_file.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"

namespace {

constexpr int kFigure = 5;  // a figure covers 5 x 5 pixels

// The icon `size` pixels square as colour indices: 0 (transparent) around the figure enlarged
// by a whole number, a sixth of the size (8 at 48, the windows' size), centred.
std::vector<uint8_t> icon_indices(int size) {
    pc::reset_machine();
    opengraph(19);
    zfdk::body(2, 0, zfdk::kFigure, 0);  // the anchor is the figure's top centre
    const int zoom = std::max(1, size / 6);
    const int margin = (size - kFigure * zoom) / 2;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size, 0);
    for (int y = 0; y < kFigure * zoom; ++y) {
        for (int x = 0; x < kFigure * zoom; ++x) {
            out[(y + margin) * size + x + margin] = static_cast<uint8_t>(
                getpunkt(static_cast<int16_t>(x / zoom), static_cast<int16_t>(y / zoom)));
        }
    }
    return out;
}

bool write_png(const std::string& path, const std::vector<uint8_t>& indices, int size) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!pc::write_indexed_png(path, indices.data(), size, size, pc::machine().dac, error, 0)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool write_table(const std::string& path, const std::vector<uint8_t>& indices) {
    std::array<uint32_t, 256> argb{};
    pc::palette_argb(pc::machine().dac, argb);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        return false;
    }
    std::fprintf(f, "// Made by make_icon from the game's figure sprite.\n");
    std::fprintf(f, "#include \"game/icon/icon.h\"\n\nnamespace zfdk {\n\n");
    std::fprintf(f, "const uint32_t kIconArgb[kIconSize * kIconSize] = {\n");
    for (size_t k = 0; k < indices.size(); ++k) {
        const uint32_t pixel = indices[k] == 0 ? 0u : argb[indices[k]];
        std::fprintf(f, "0x%08Xu,%s", pixel, k % 8 == 7 ? "\n" : " ");
    }
    std::fprintf(f, "};\n\n}  // namespace zfdk\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--size") {
        const int size = std::atoi(argv[2]);
        if (size < kFigure || size > 1024) {
            std::fprintf(stderr, "make_icon: a size from %d to 1024, not %s\n", kFigure, argv[2]);
            return 2;
        }
        return write_png(argv[3], icon_indices(size), size) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png OUT.cpp | make_icon --size N OUT.png\n");
        return 2;
    }
    const std::vector<uint8_t> indices = icon_indices(zfdk::kIconSize);
    if (!write_png(argv[1], indices, zfdk::kIconSize)) {
        return 1;
    }
    if (!write_table(argv[2], indices)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
