// The DOS key table: each key's console codes and its KeyboardEvent.code name. Scan codes are
// those of the PC keyboard; the keypad's are the cursor block's, which it stood for without
// Num Lock.
#include "platform/machine/dos_keys.h"

#include <algorithm>
#include <iterator>

#include "platform/machine/code_page_437.h"

namespace pc {
namespace {

// Translates between key identities, KeyboardEvent.code names and the byte codes a DOS program
// reads, by linear searches of constant tables. Key presses and typed text take separate paths:
// dos_key_codes answers for control and extended keys and gives an empty result for plain
// characters, while dos_text_codes decodes UTF-8 and maps it to code page 437. An extended key
// comes out as two bytes, 0 and then its scan code. No state is kept between calls.
struct NamedKey {
    Key key;
    std::string_view name;
};

// clang-format off
constexpr NamedKey kNames[] = {
    {Key::A, "KeyA"}, {Key::B, "KeyB"}, {Key::C, "KeyC"}, {Key::D, "KeyD"}, {Key::E, "KeyE"},
    {Key::F, "KeyF"}, {Key::G, "KeyG"}, {Key::H, "KeyH"}, {Key::I, "KeyI"}, {Key::J, "KeyJ"},
    {Key::K, "KeyK"}, {Key::L, "KeyL"}, {Key::M, "KeyM"}, {Key::N, "KeyN"}, {Key::O, "KeyO"},
    {Key::P, "KeyP"}, {Key::Q, "KeyQ"}, {Key::R, "KeyR"}, {Key::S, "KeyS"}, {Key::T, "KeyT"},
    {Key::U, "KeyU"}, {Key::V, "KeyV"}, {Key::W, "KeyW"}, {Key::X, "KeyX"}, {Key::Y, "KeyY"},
    {Key::Z, "KeyZ"}, {Key::Enter, "Enter"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
    {Key::Escape, "Escape"}, {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"},
    {Key::F5, "F5"}, {Key::F6, "F6"}, {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"},
    {Key::F10, "F10"}, {Key::F11, "F11"}, {Key::F12, "F12"}, {Key::Insert, "Insert"},
    {Key::Delete, "Delete"}, {Key::Home, "Home"}, {Key::End, "End"}, {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"}, {Key::ArrowUp, "ArrowUp"}, {Key::ArrowDown, "ArrowDown"},
    {Key::ArrowLeft, "ArrowLeft"}, {Key::ArrowRight, "ArrowRight"}, {Key::Numpad0, "Numpad0"},
    {Key::Numpad1, "Numpad1"}, {Key::Numpad2, "Numpad2"}, {Key::Numpad3, "Numpad3"},
    {Key::Numpad4, "Numpad4"}, {Key::Numpad5, "Numpad5"}, {Key::Numpad6, "Numpad6"},
    {Key::Numpad7, "Numpad7"}, {Key::Numpad8, "Numpad8"}, {Key::Numpad9, "Numpad9"},
    {Key::NumpadDecimal, "NumpadDecimal"}, {Key::NumpadEnter, "NumpadEnter"},
    {Key::PrintScreen, "PrintScreen"}, {Key::Pause, "Pause"},
};
// clang-format on

struct ScanKey {
    Key key;
    uint8_t scan;
};

// F11 and F12 do not continue the run that ends with F10 at 68, so each key carries its own number
// instead of an offset from F1.
constexpr ScanKey kExtendedKeys[] = {
    {Key::F1, 59},         {Key::F2, 60},      {Key::F3, 61},        {Key::F4, 62},
    {Key::F5, 63},         {Key::F6, 64},      {Key::F7, 65},        {Key::F8, 66},
    {Key::F9, 67},         {Key::F10, 68},     {Key::F11, 133},      {Key::F12, 134},
    {Key::Home, 71},       {Key::ArrowUp, 72}, {Key::PageUp, 73},    {Key::ArrowLeft, 75},
    {Key::ArrowRight, 77}, {Key::End, 79},     {Key::ArrowDown, 80}, {Key::PageDown, 81},
    {Key::Insert, 82},     {Key::Delete, 83},
};

// The keypad with Num Lock off; with it on, text input delivers the digits.
constexpr ScanKey kKeypadKeys[] = {
    {Key::Numpad7, 71}, {Key::Numpad8, 72},       {Key::Numpad9, 73}, {Key::Numpad4, 75},
    {Key::Numpad6, 77}, {Key::Numpad1, 79},       {Key::Numpad2, 80}, {Key::Numpad3, 81},
    {Key::Numpad0, 82}, {Key::NumpadDecimal, 83},
};

constexpr uint8_t kShiftTabScan = 15;

const ScanKey* find_key(const ScanKey* begin, const ScanKey* end, Key key) {
    const ScanKey* k = std::find_if(begin, end, [key](const ScanKey& s) { return s.key == key; });
    return k == end ? nullptr : k;
}

// Decodes one UTF-8 sequence at `p`, moving past it; malformed bytes give U+FFFD.
char32_t next_code_point(const unsigned char*& p) {
    // The caller must check for the terminating zero first, since the lead byte is consumed
    // whatever it is.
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
        // A stray continuation byte or a lead of 0xF8 and above costs one byte, and decoding
        // resumes at the next.
        return 0xFFFD;
    }
    for (; more > 0; --more) {
        // The byte that breaks the sequence is not consumed, so it starts the next character. The
        // terminating zero fails this test too, which keeps a cut-off sequence from reading past
        // the end of the string.
        if ((*p & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 41 gives 233,
        // U+00E9.
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

}  // namespace

Key key_named(std::string_view code) {
    const auto* k = std::find_if(std::begin(kNames), std::end(kNames),
                                 [code](const NamedKey& n) { return n.name == code; });
    return k == std::end(kNames) ? Key::None : k->key;
}

std::string_view key_name(Key key) {
    const auto* k = std::find_if(std::begin(kNames), std::end(kNames),
                                 [key](const NamedKey& n) { return n.key == key; });
    return k == std::end(kNames) ? std::string_view{} : k->name;
}

std::vector<uint8_t> dos_key_codes(Key key, KeyMods mods) {
    switch (key) {
        case Key::Enter:
        case Key::NumpadEnter:
            return {13};
        case Key::Backspace:
            return {8};
        case Key::Tab:
            return mods.shift ? std::vector<uint8_t>{0, kShiftTabScan} : std::vector<uint8_t>{9};
        case Key::Escape:
            return {27};
        default:
            break;
    }
    // Relies on A to Z being consecutive in Key: Ctrl+C gives 3 - 1 + 1 = 3. With Alt held as
    // well, the letter falls through to the empty result.
    if (key >= Key::A && key <= Key::Z && mods.ctrl && !mods.alt) {
        return {static_cast<uint8_t>(static_cast<int>(key) - static_cast<int>(Key::A) + 1)};
    }
    if (const ScanKey* k = find_key(std::begin(kExtendedKeys), std::end(kExtendedKeys), key)) {
        return {0, k->scan};
    }
    // With Num Lock on these keys must yield nothing here, or one press would arrive twice, as a
    // scan code and as text.
    if (!mods.num_lock) {
        if (const ScanKey* k = find_key(std::begin(kKeypadKeys), std::end(kKeypadKeys), key)) {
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
        // U+FFFD from malformed input is not in code page 437, so it drops out here.
        const auto high = std::find(kCodePage437High.begin(), kCodePage437High.end(), c);
        if (high != kCodePage437High.end()) {
            // The table starts at code 128, so a match at index 2 becomes 130.
            codes.push_back(static_cast<uint8_t>(128 + (high - kCodePage437High.begin())));
        }
    }
    return codes;
}

}  // namespace pc
