// Sprites as fixed pixel lists around an anchor. Every sprite of body stays within columns
// -2 ... +2 and rows 0 ... +4 of its anchor, random offsets included; the erase box of the
// frame loop relies on that. A few piece pixels flicker by offsets drawn with random(2).
#include "game/sprites.h"

#include <cstddef>
#include <cstdint>

#include "game/entities.h"
#include "game/runtime_random.h"
#include "graphic/graphic.h"

namespace zfdk {
namespace {

struct Pixel {
    int dx;
    int dy;
    uint16_t fa;
};

constexpr uint16_t kBrown = 6;
constexpr uint16_t kBlue = 9;
constexpr uint16_t kYellow = 14;
constexpr uint16_t kRed = 40;
constexpr uint16_t kSkin = 65;

// Frame 1 and frame 2 differ only in the hands, which swap rows.
constexpr Pixel kFrame1[] = {
    {-2, 0, kSkin}, {-1, 0, kBrown}, {0, 0, kYellow}, {1, 0, kBrown}, {-1, 1, kBlue},
    {0, 1, kBlue},  {1, 1, kBlue},   {2, 1, kSkin},   {0, 2, kBlue},  {-1, 3, kBlue},
    {1, 3, kBlue},  {-2, 4, kSkin},  {2, 4, kSkin},
};
constexpr Pixel kFrame2[] = {
    {-1, 0, kBrown}, {0, 0, kYellow}, {1, 0, kBrown}, {2, 0, kSkin}, {-2, 1, kSkin},
    {-1, 1, kBlue},  {0, 1, kBlue},   {1, 1, kBlue},  {0, 2, kBlue}, {-1, 3, kBlue},
    {1, 3, kBlue},   {-2, 4, kSkin},  {2, 4, kSkin},
};

void put(int x, int y, const Pixel& p) {
    punkt(static_cast<int16_t>(x + p.dx), static_cast<int16_t>(y + p.dy), p.fa);
}

template <std::size_t N>
void draw(int x, int y, const Pixel (&pixels)[N]) {
    for (const Pixel& p : pixels) {
        put(x, y, p);
    }
}

// -1, 0 or +1 with chances 1/4, 1/2, 1/4: the first draw added, the second subtracted.
int offset() {
    const int plus = random(2);
    return plus - random(2);
}

void piece(int x, int y, int fa) {
    switch (fa) {
        case kDrop:
            put(x, y, {0, 0, kRed});
            break;
        case kArmRight:
            draw(x, y, {Pixel{0, 0, kSkin}, Pixel{1, 1, kBlue}, Pixel{2, 2, kRed}});
            break;
        case kArmLeft:
            draw(x, y, {Pixel{0, 0, kSkin}, Pixel{-1, 1, kBlue}, Pixel{-2, 2, kRed}});
            break;
        case kLegs: {
            const int j = offset();
            draw(x, y,
                 {Pixel{j, 1, kRed}, Pixel{0, 2, kBlue}, Pixel{-1, 3, kBlue}, Pixel{1, 3, kBlue},
                  Pixel{-2, 4, kSkin}, Pixel{2, 4, kSkin}});
            break;
        }
        case kHead: {
            const int j = offset();
            draw(x, y,
                 {Pixel{0, 0, kYellow}, Pixel{-1, 0, kBrown}, Pixel{1, 0, kBrown},
                  Pixel{j, 1, kRed}});
            break;
        }
        case kSplash: {
            const int j2 = offset();  // the row offset is drawn before the column offset
            const int j1 = offset();
            draw(x, y, {Pixel{0, 1, kRed}, Pixel{j1, 1 + j2, kRed}});
            break;
        }
        default:
            break;
    }
}

}  // namespace

void body(int x, int y, int stat, int fa) {
    if (stat == kFigure) {
        draw(x, y, kFrame1);
    } else if (stat == kSecondFrame) {
        draw(x, y, kFrame2);
    } else if (stat == kPiece) {
        piece(x, y, fa);
    }
}

void aim(int x, int y, int fa) {
    constexpr int kArm[][2] = {{0, 0},  {-4, 0}, {0, -4}, {4, 0}, {0, 4},
                               {-5, 0}, {0, -5}, {5, 0},  {0, 5}};
    for (const auto& d : kArm) {
        punkt(static_cast<int16_t>(x + d[0]), static_cast<int16_t>(y + d[1]),
              static_cast<uint16_t>(fa));
    }
}

}  // namespace zfdk
