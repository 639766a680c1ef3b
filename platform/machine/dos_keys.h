// Host keys as the DOS console delivered them: one code for a character, 0 and the PC scan
// code for an extended key. Every host names its keys by one identity, spelled as a browser's
// KeyboardEvent.code ("KeyA", "Enter", "ArrowUp", "Numpad5" ...), so the table is shared. Which
// key a host calls KeyA is its own: the browser names the physical key (its place on a US
// keyboard), the SDL and Win32 windows the key the keyboard layout gives that letter, so only
// in the browser does Ctrl+letter go by the key's place rather than its label. Printable
// characters come from the host's text input (shifted and layout-dependent ones are right that
// way) and key presses give the control and extended codes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc {

// The keys that give the program codes of their own, and None for every other key.
enum class Key : uint8_t {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Enter, Backspace, Tab, Escape,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert, Delete, Home, End, PageUp, PageDown, ArrowUp, ArrowDown, ArrowLeft, ArrowRight,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadDecimal, NumpadEnter,
    PrintScreen, Pause,  // no codes: the host's own keys
    // clang-format on
};

// The modifiers held with a key, and Num Lock's state.
struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
    bool alt_graph = false;  // AltGr, which types a layout's third characters
};

// The key a KeyboardEvent.code name stands for ("KeyQ" -> Key::Q); None for any other name.
Key key_named(std::string_view code);
// The KeyboardEvent.code name of a key ("" for None).
std::string_view key_name(Key key);
// Codes of a key press that text input does not deliver (Enter, Escape, Ctrl+letter, arrows,
// function keys ...); empty for printable characters and keys DOS did not report. The keypad
// without Num Lock acts as the cursor block, as it did under DOS; with it, text gives digits.
std::vector<uint8_t> dos_key_codes(Key key, KeyMods mods);
// One entry per character of UTF-8 text: ASCII 32 ... 126 as it is, other characters by code
// page 437; characters that code page lacks are left out.
std::vector<uint8_t> dos_text_codes(const char* utf8);

}  // namespace pc
