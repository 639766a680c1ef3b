// Text on the graphics screen in the built-in font: strings with line feeds, decimal numbers,
// and a typed line with echo and backspace. Relies on printchar for glyphs, button_zep to erase
// a cell, and the console's key wait for input.
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/pc.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace {

constexpr char kLineFeed = 10;
constexpr int kLinePitch = 6;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kLastCode = 126;

int16_t offset(int16_t base, int by) {
    return static_cast<int16_t>(base + by);
}

}  // namespace

void printu(int16_t x, int16_t y, uint16_t fa, uint16_t hfa, const char* string) {
    int across = 0;
    int down = 0;
    for (const char* p = string; *p != 0; ++p) {
        if (*p == kLineFeed) {
            across = 0;
            down += kLinePitch;
            continue;
        }
        // A byte without a glyph gives width 0 and so still advances by the one gap column.
        const int w =
            printchar(static_cast<int8_t>(*p), offset(x, across), offset(y, down), fa, hfa);
        across += w + 1;
    }
}

void printi(int16_t x, int16_t y, uint16_t fa, uint16_t hfa, int zahl) {
    // Room for every int, sign included: a 7-byte buffer would cut wider numbers (deliberate fix).
    char buffer[std::numeric_limits<int>::digits10 + 3] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, zahl);
    printu(x, y, fa, hfa, buffer);
}

void scanu(char* string, int16_t x, int16_t y, int16_t max, uint16_t fa, uint16_t hfa) {
    // A negative max would never equal the count and let input run past the caller's buffer.
    const int limit = max < 0 ? 0 : max;
    int z = 0;
    int xx = 0;
    for (;;) {
        const auto g = static_cast<uint8_t>(pc::getch());
        if ((z == 0 && g == kBackspace) || g > kLastCode) {
            continue;
        }
        if (g == kEnter || g == kEscape) {
            break;
        }
        if (g == kBackspace) {
            --z;
            const int w = zeichen[static_cast<uint8_t>(string[z])][0];
            xx -= w + 1;
            button_zep(offset(x, xx), y, offset(x, xx + w + 1), offset(y, 4), hfa, hfa, hfa);
            continue;
        }
        if (z == limit) {
            continue;
        }
        xx += printchar(g, offset(x, xx), y, fa, hfa) + 1;
        string[z] = static_cast<char>(g);
        ++z;
    }
    string[z] = 0;
}
