// SDL's keys in the machine's key identity (platform/machine/dos_keys.h), which gives the DOS
// codes. The window keys by SDL's key codes, so letters follow the keyboard layout for
// Ctrl+letter as the player sees them. Two keys stay with the window and never reach the program.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

#include "platform/machine/dos_keys.h"

namespace pc {

// What a key press is for: the program, or the window itself.
enum class KeyRole { Program, Screenshot, ToggleFullscreen };

// Print Screen takes a screenshot, Alt+Enter toggles fullscreen; every other key is the program's.
KeyRole key_role(SDL_Keycode sym, uint16_t mod);
// The key identity of an SDL key code; Key::None for keys that give the program no codes.
Key key_of(SDL_Keycode sym);
// Shift, Ctrl, Alt and Num Lock from SDL's modifier bits.
KeyMods mods_of(uint16_t mod);

}  // namespace pc
