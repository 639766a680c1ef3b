// The backend under the machine: what a window, a headless run or a browser must supply.
// It takes host input into the machine (pc::take_in), presents the picture, and lets real
// time pass. The platform clock itself belongs to the machine, never to the host.
#pragma once

#include <cstdint>

namespace pc {

struct Machine;

class Host {
public:
    virtual ~Host() = default;
    // Hands pending host input to pc::take_in (live input only).
    virtual void take_in_pending() {}
    // Shows the current picture: video memory through the colour registers, with the
    // driver's cursor when it is shown.
    virtual void present(const Machine&) {}
    // Lets `ms` milliseconds of real time pass (a window sleeps; headless returns at once).
    virtual void sleep(uint32_t ms) {
        (void)ms;
    }
    // Live key wait: blocks until host input arrives, taking it in; returns the real
    // milliseconds that passed. Hosts without live input return 0 at once.
    virtual uint32_t wait_for_input() {
        return 0;
    }
    // True when input comes from the host's own devices (a window with the player at it).
    virtual bool live() const {
        return false;
    }
    // The display mode changed (graphics on: open the window; text: close it).
    virtual void mode_changed(const Machine&) {}
};

}  // namespace pc
