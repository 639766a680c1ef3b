// XInput through its DLL, found at run time.
#include "platform/win32/xinput_pad.h"

#include <windows.h>
#include <xinput.h>

#include <algorithm>
#include <iterator>

namespace pc {
namespace {

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// A SHORT reaches -32768, which divided by 32767 gives about -1.00003; the clamp brings that one
// value back to -1.
double stick(SHORT value) {
    return std::clamp(value / 32767.0, -1.0, 1.0);
}

// The pad's buttons in the order set_pad_buttons() takes them.
constexpr WORD kPadButtons[] = {XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN,
                                XINPUT_GAMEPAD_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_RIGHT,
                                XINPUT_GAMEPAD_A, XINPUT_GAMEPAD_B, XINPUT_GAMEPAD_X,
                                XINPUT_GAMEPAD_Y, XINPUT_GAMEPAD_START};

PadState state_of(const XINPUT_GAMEPAD& g) {
    PadState s;
    s.left_x = stick(g.sThumbLX);
    s.left_y = -stick(g.sThumbLY);  // XInput's y points up
    s.right_trigger = g.bRightTrigger / 255.0;
    unsigned bits = 0;
    for (size_t k = 0; k < std::size(kPadButtons); ++k) {
        // Bit k stands for kPadButtons[k], whatever XInput's own mask is: A at index 4 gives 16.
        bits |= ((g.wButtons & kPadButtons[k]) != 0 ? 1u : 0u) << k;
    }
    set_pad_buttons(s, bits);
    return s;
}

}  // namespace

XInputPad::XInputPad() {
    // The first library that loads ends the search. If it lacks the function, get_state_ stays
    // null and read() reports no pad.
    for (const char* name : {"xinput1_4.dll", "xinput9_1_0.dll"}) {
        if (HMODULE dll = ::LoadLibraryA(name); dll != nullptr) {
            library_ = dll;
            get_state_ = reinterpret_cast<void*>(::GetProcAddress(dll, "XInputGetState"));
            break;
        }
    }
}

XInputPad::~XInputPad() {
    if (library_ != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(library_));
    }
}

std::optional<PadState> XInputPad::read() {
    if (get_state_ == nullptr) {
        return std::nullopt;
    }
    const auto get = reinterpret_cast<GetState>(get_state_);
    XINPUT_STATE s{};
    // A known slot is asked on every call, without the one-second limit. When it fails it is
    // forgotten and the search below takes over.
    if (slot_ >= 0) {
        if (get(static_cast<DWORD>(slot_), &s) == ERROR_SUCCESS) {
            return state_of(s.Gamepad);
        }
        slot_ = -1;
    }
    const unsigned long now = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps past its 32 bits.
    if (looked_ != 0 && now - looked_ < 1000) {
        return std::nullopt;
    }
    // Zero in looked_ means no search yet, so a tick count of 0 is stored as 1.
    looked_ = now == 0 ? 1 : now;
    for (DWORD slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
        if (get(slot, &s) == ERROR_SUCCESS) {
            slot_ = static_cast<int>(slot);
            return state_of(s.Gamepad);
        }
    }
    return std::nullopt;
}

}  // namespace pc
