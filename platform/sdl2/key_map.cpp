// SDL key codes to the machine's key identity: letters by range, the other keys by a table.
#include "platform/sdl2/key_map.h"

#include <algorithm>
#include <iterator>

namespace pc {
namespace {

// Pairs one SDL key code with the machine's key; key_of takes the first row whose sym matches, so
// a second row for the same code would have no effect.
struct SdlKey {
    SDL_Keycode sym;
    Key key;
};

// Keypad digits keep their own identities here whatever the state of Num Lock, which mods_of
// reports separately. A key that is neither a letter nor listed, such as SDLK_0 of the main row,
// comes out as Key::None.
constexpr SdlKey kKeys[] = {
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::NumpadEnter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_INSERT, Key::Insert},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_UP, Key::ArrowUp},
    {SDLK_DOWN, Key::ArrowDown},
    {SDLK_LEFT, Key::ArrowLeft},
    {SDLK_RIGHT, Key::ArrowRight},
    {SDLK_KP_0, Key::Numpad0},
    {SDLK_KP_1, Key::Numpad1},
    {SDLK_KP_2, Key::Numpad2},
    {SDLK_KP_3, Key::Numpad3},
    {SDLK_KP_4, Key::Numpad4},
    {SDLK_KP_5, Key::Numpad5},
    {SDLK_KP_6, Key::Numpad6},
    {SDLK_KP_7, Key::Numpad7},
    {SDLK_KP_8, Key::Numpad8},
    {SDLK_KP_9, Key::Numpad9},
    {SDLK_KP_PERIOD, Key::NumpadDecimal},
    {SDLK_PRINTSCREEN, Key::PrintScreen},
    {SDLK_PAUSE, Key::Pause},
};

}  // namespace

Key key_of(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Relies on Key::A to Key::Z being consecutive and in alphabetical order, as SDL's letter
        // codes are: SDLK_d is 3 past SDLK_a and gives Key::A + 3.
        return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    }
    const auto* k = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [sym](const SdlKey& s) { return s.sym == sym; });
    return k == std::end(kKeys) ? Key::None : k->key;
}

KeyMods mods_of(uint16_t mod) {
    // Each KMOD mask joins the left and right key's bits, so either one counts. The four values
    // are positional: Shift, Ctrl, Alt, Num Lock.
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
            (mod & KMOD_NUM) != 0};
}

}  // namespace pc
