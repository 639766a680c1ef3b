// The first XInput pad, for the Win32 window. XInput is loaded when the window opens
// (xinput1_4.dll, else xinput9_1_0.dll), so the programs need no DLL beyond those every
// Windows has; without it there is simply no pad.
#pragma once

#include <optional>

#include "platform/view/gamepad.h"

namespace pc {

class XInputPad {
public:
    XInputPad();
    XInputPad(const XInputPad&) = delete;
    XInputPad& operator=(const XInputPad&) = delete;
    ~XInputPad();

    // The pad's state now, or none when no pad is plugged in (an empty slot is asked again
    // only once a second: asking costs time).
    std::optional<PadState> read();

private:
    void* library_ = nullptr;
    void* get_state_ = nullptr;
    int slot_ = -1;             // the slot of the pad in use
    unsigned long looked_ = 0;  // GetTickCount() when the slots were last looked through
};

}  // namespace pc
