// Build step: draws one figure with the game's sprite routine on the emulated screen, enlarges
// it to the icon's size and writes it as an indexed PNG with a transparent background and as
// a C++ pixel table, so installed files and the programs show the very same picture. Further
// sizes (for the Windows icon resource) follow as SIZE OUT.png pairs; the browser build asks
// for single PNGs (favicon, home screen).
//   make_icon OUT.png OUT.cpp [SIZE OUT.png ...]
//   make_icon --size N OUT.png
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

// Whole pixels per figure pixel: five sixths of the icon, except that the smallest size fills
// nearly all of it so that the figure stays legible.
int zoom_for(int size) {
    return size < 24 ? size / kFigure : size / 6;
}

// The icon as colour indices: 0 (transparent) around the enlarged figure, centred.
std::vector<uint8_t> icon_indices(int size) {
    pc::reset_machine();
    opengraph(19);
    zfdk::body(2, 0, zfdk::kFigure, 0);  // the anchor is the figure's top centre
    const int zoom = zoom_for(size);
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

bool write_png(const char* path, int size, std::string& error) {
    const std::vector<uint8_t> indices = icon_indices(size);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return pc::write_indexed_png(path, indices.data(), size, size, pc::machine().dac, error, 0);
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

// A size from the command line, 5 ... 1024; 0 when it is none.
int size_of(const char* text) {
    const int size = std::atoi(text);
    if (size < kFigure || size > 1024) {
        std::fprintf(stderr, "make_icon: size %s is not %d ... 1024\n", text, kFigure);
        return 0;
    }
    return size;
}

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::string(argv[1]) == "--size") {
        const int size = size_of(argv[2]);
        if (size == 0) {
            return 2;
        }
        if (!write_png(argv[3], size, error)) {
            std::fprintf(stderr, "make_icon: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: make_icon OUT.png OUT.cpp [SIZE OUT.png ...] | make_icon --size N "
                     "OUT.png\n");
        return 2;
    }
    if (!write_png(argv[1], zfdk::kIconSize, error)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
    }
    if (!write_table(argv[2], icon_indices(zfdk::kIconSize))) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int k = 3; k + 1 < argc; k += 2) {
        const int size = size_of(argv[k]);
        if (size == 0) {
            return 2;
        }
        if (!write_png(argv[k + 1], size, error)) {
            std::fprintf(stderr, "make_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
