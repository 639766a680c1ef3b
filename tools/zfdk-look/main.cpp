// zfdk-look: a picture (an indexed PNG, as Print Screen saves it) as a window shows it in a
// look, drawn by the window core's processor path into an image of the size given, written as
// an RGB PNG. What a page or a window shows at that size can be compared with it pixel for
// pixel.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/capture/png_file.h"
#include "platform/machine/picture.h"
#include "platform/view/cpu_frame.h"

namespace {

constexpr const char* kUsage = "usage: zfdk-look sharp|crt WIDTH HEIGHT IN.png OUT.png\n";

int fail(const std::string& why) {
    std::fprintf(stderr, "zfdk-look: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string look = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if ((look != "sharp" && look != "crt") || width <= 0 || height <= 0 || width > 16384 ||
        height > 16384) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<uint8_t> indices;
    std::array<uint8_t, 768> rgb8{};
    int w = 0;
    int h = 0;
    std::string error;
    if (!pc::read_indexed_png(argv[4], indices, w, h, rgb8, error)) {
        return fail(error);
    }
    if (w != pc::kScreenWidth || h != pc::kScreenHeight) {
        return fail(std::string(argv[4]) + " is not a 320 x 200 picture");
    }
    std::vector<uint32_t> argb(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* c = &rgb8[3 * indices[i]];
        argb[i] = 0xFF000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    pc::CpuFrame frame;
    frame.set_look(look == "crt" ? pc::Look::Crt : pc::Look::Sharp);
    frame.draw(argb.data(), nullptr, pc::FrameImage{pixels.data(), width, height, width * 4},
               pc::ViewRect{0, 0, width, height});
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[5], 0, rgb.data(), 0, nullptr)) {
        return fail(std::string(argv[5]) + ": " + image.message);
    }
    return 0;
}
