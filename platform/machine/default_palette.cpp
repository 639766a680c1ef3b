// The standard default palette of the VGA 256-colour mode, built at compile time from its
// well-known structure: each 24-hue block walks red, green and blue between a low and a high
// level through five steps.
#include "platform/machine/default_palette.h"

namespace pc {
namespace {

constexpr std::array<std::array<uint8_t, 3>, 16> kStandard16 = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<uint8_t, 16> kGreyRamp = {0,  5,  8,  11, 14, 17, 20, 24,
                                               28, 32, 36, 40, 45, 50, 56, 63};

// Five levels from low to high for each of the nine hue blocks.
constexpr std::array<std::array<uint8_t, 5>, 9> kBlockLevels = {{
    {0, 16, 31, 47, 63},
    {31, 39, 47, 55, 63},
    {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},
    {14, 17, 21, 24, 28},
    {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},
    {8, 10, 12, 14, 16},
    {11, 12, 13, 15, 16},
}};

// Level index of red, green and blue for each of the 24 hues (blue, magenta, red, yellow,
// green, cyan and back towards blue).
constexpr std::array<uint8_t, 24> kRedStep = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4,
                                              4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<uint8_t, 24> kGreenStep = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3,
                                                4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1};
constexpr std::array<uint8_t, 24> kBlueStep = {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};

constexpr std::array<uint8_t, 768> build() {
    std::array<uint8_t, 768> p{};
    for (int k = 0; k < 16; ++k) {
        for (int c = 0; c < 3; ++c) {
            p[3 * k + c] = kStandard16[k][c];
        }
        for (int c = 0; c < 3; ++c) {
            p[3 * (16 + k) + c] = kGreyRamp[k];
        }
    }
    for (int block = 0; block < 9; ++block) {
        for (int hue = 0; hue < 24; ++hue) {
            const int reg = 32 + 24 * block + hue;
            p[3 * reg] = kBlockLevels[block][kRedStep[hue]];
            p[3 * reg + 1] = kBlockLevels[block][kGreenStep[hue]];
            p[3 * reg + 2] = kBlockLevels[block][kBlueStep[hue]];
        }
    }
    return p;  // 248 ... 255 stay black
}

}  // namespace

constexpr std::array<uint8_t, 768> kDefaultPaletteValue = build();
const std::array<uint8_t, 768> kDefaultPalette = kDefaultPaletteValue;

}  // namespace pc
