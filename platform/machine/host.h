// The backend under the machine: what a window, a headless run or a browser must supply.
// It takes host input into the machine, presents the picture, and lets real time pass. The
// platform clock, the input bookkeeping and the pointer's mapping onto the driver belong to the
// machine, never to the host.
//
// A new host plugs in by deriving from Host and overriding only what it has (every default does
// nothing, which is the headless run), then set_host(it) before the program runs. It hands its
// input over with pc::take_in (buttons, and key codes from pc::dos_key_codes and
// pc::dos_text_codes after mapping its own keys onto pc::Key) and pc::take_in_pointer (the
// pointer as fractions of the picture); it reads pc::quit_requested() to end its own waits early
// and calls pc::request_quit() when the player closes it.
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
    // Live key wait: blocks until host input arrives (the machine then takes it in through
    // take_in_pending); returns the real milliseconds that passed. Hosts without live input
    // return 0 at once.
    virtual uint32_t wait_for_input() {
        return 0;
    }
    // True when input comes from the host's own devices (a window with the player at it).
    virtual bool live() const {
        return false;
    }
    // The display mode changed (graphics on: open the window; text: close it).
    virtual void mode_changed(const Machine&) {}
    // The program placed the driver's pointer (a reset, a move, or a range that moved it): a
    // host whose own pointer is over the picture moves it there, so the two agree. The move
    // is the program's own: the host takes none of its own pointer motion from it.
    virtual void pointer_placed(const Machine&) {}
    // Why the host could not go on to the program's end (its display went away), or empty.
    virtual const char* lost() const {
        return nullptr;
    }
    // The program ended with exit status `status`, its last words written (a page shows them).
    virtual void ended(int status) {
        (void)status;
    }
};

}  // namespace pc
