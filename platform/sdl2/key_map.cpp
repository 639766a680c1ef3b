// Key translation for the window backend. Extended keys give 0 and the scan code of the PC
// keyboard; the keypad without Num Lock acts as the cursor block, as it did under DOS.
#include "platform/sdl2/key_map.h"

#include <algorithm>
#include <iterator>

#include "platform/sdl2/code_page_437.h"

namespace pc {
namespace {

struct ScanKey {
    SDL_Keycode sym;
    uint8_t scan;
};

constexpr ScanKey kExtendedKeys[] = {
    {SDLK_F1, 59},     {SDLK_F2, 60},     {SDLK_F3, 61},   {SDLK_F4, 62},   {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},     {SDLK_F8, 66},   {SDLK_F9, 67},   {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},   {SDLK_HOME, 71}, {SDLK_UP, 72},   {SDLK_PAGEUP, 73},
    {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},  {SDLK_END, 79},  {SDLK_DOWN, 80}, {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// The keypad with Num Lock off; with it on, text input delivers the digits.
constexpr ScanKey kKeypadKeys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
    {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

constexpr uint8_t kShiftTabScan = 15;

const ScanKey* find_key(const ScanKey* begin, const ScanKey* end, SDL_Keycode sym) {
    const ScanKey* k = std::find_if(begin, end, [sym](const ScanKey& s) { return s.sym == sym; });
    return k == end ? nullptr : k;
}

bool is_enter(SDL_Keycode sym) {
    return sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
}

// Decodes one UTF-8 sequence at `p`, moving past it; malformed bytes give U+FFFD.
char32_t next_code_point(const unsigned char*& p) {
    const unsigned char lead = *p++;
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (; more > 0; --more) {
        if ((*p & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

}  // namespace

KeyRole key_role(SDL_Keycode sym, uint16_t mod) {
    if (sym == SDLK_PRINTSCREEN) {
        return KeyRole::Screenshot;
    }
    if (is_enter(sym) && (mod & KMOD_ALT) != 0) {
        return KeyRole::ToggleFullscreen;
    }
    return KeyRole::Program;
}

std::vector<uint8_t> dos_key_codes(SDL_Keycode sym, uint16_t mod) {
    if (is_enter(sym)) {
        return {13};
    }
    switch (sym) {
        case SDLK_BACKSPACE:
            return {8};
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) != 0 ? std::vector<uint8_t>{0, kShiftTabScan}
                                           : std::vector<uint8_t>{9};
        case SDLK_ESCAPE:
            return {27};
        default:
            break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z && (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0) {
        return {static_cast<uint8_t>(sym - SDLK_a + 1)};
    }
    if (const ScanKey* k = find_key(std::begin(kExtendedKeys), std::end(kExtendedKeys), sym)) {
        return {0, k->scan};
    }
    if ((mod & KMOD_NUM) == 0) {
        if (const ScanKey* k = find_key(std::begin(kKeypadKeys), std::end(kKeypadKeys), sym)) {
            return {0, k->scan};
        }
    }
    return {};
}

std::vector<uint8_t> dos_text_codes(const char* utf8) {
    std::vector<uint8_t> codes;
    for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
        const char32_t c = next_code_point(p);
        if (c >= 32 && c <= 126) {
            codes.push_back(static_cast<uint8_t>(c));
            continue;
        }
        const auto high = std::find(kCodePage437High.begin(), kCodePage437High.end(), c);
        if (high != kCodePage437High.end()) {
            codes.push_back(static_cast<uint8_t>(128 + (high - kCodePage437High.begin())));
        }
    }
    return codes;
}

}  // namespace pc
