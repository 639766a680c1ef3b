// SDL's keys in the machine's key identity (platform/machine/dos_keys.h), which gives the DOS
// codes. The window keys by SDL's key codes, which follow the keyboard layout, so Ctrl+letter
// is the letter the player sees on the key (not the key's place on a US keyboard).
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

#include "platform/machine/dos_keys.h"

namespace pc {

// The key identity of an SDL key code; Key::None for keys that give the program no codes.
Key key_of(SDL_Keycode sym);
// Shift, Ctrl, Alt and Num Lock from SDL's modifier bits.
KeyMods mods_of(uint16_t mod);

}  // namespace pc
