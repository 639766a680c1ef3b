// Host keys as the DOS console delivered them: one code for a character, 0 and the PC scan
// code for an extended key. Printable characters come from text input (so shifted and
// layout-dependent ones are right); key presses give the control and extended codes. Two keys
// stay with the window and never reach the program.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <vector>

namespace pc {

// What a key press is for: the program, or the window itself.
enum class KeyRole { Program, Screenshot, ToggleFullscreen };

// Print Screen takes a screenshot, Alt+Enter toggles fullscreen; every other key is the program's.
KeyRole key_role(SDL_Keycode sym, uint16_t mod);
// Codes of a key press that text input does not deliver (Enter, Escape, Ctrl+letter, arrows,
// function keys ...); empty for printable characters and keys DOS did not report.
std::vector<uint8_t> dos_key_codes(SDL_Keycode sym, uint16_t mod);
// One entry per character of UTF-8 text: ASCII 32 ... 126 as it is, other characters by code
// page 437; characters that code page lacks are left out.
std::vector<uint8_t> dos_text_codes(const char* utf8);

}  // namespace pc
