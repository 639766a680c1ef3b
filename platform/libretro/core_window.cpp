// The window system of the libretro core. The frontend owns the loop: each of its frames hands
// the program one frame's input and one frame time, so waiting is taking the next frame (the
// program hands the frontend its turn until then), and drawing is leaving the picture for the
// frontend to fetch. The frontend's mouse is relative: the core keeps a pointer of its own over
// the picture, which the program's warps move. Its touch is absolute; its keyboard gives key
// codes and characters as a window's key presses and text input do; its RetroPad plays as the
// window's gamepad does.
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/libretro/core_session.h"
#include "platform/libretro/libretro_abi.h"
#include "platform/view/window_core.h"

namespace pc {
namespace {

Key key_of(unsigned code) {
    using namespace retrok;
    if (code >= kA && code <= kZ) {
        return static_cast<Key>(static_cast<unsigned>(Key::A) + (code - kA));
    }
    if (code >= kF1 && code <= kF12) {
        return static_cast<Key>(static_cast<unsigned>(Key::F1) + (code - kF1));
    }
    if (code >= kKeypad0 && code <= kKeypad0 + 9) {
        return static_cast<Key>(static_cast<unsigned>(Key::Numpad0) + (code - kKeypad0));
    }
    switch (code) {
        case kBackspace: return Key::Backspace;
        case kTab: return Key::Tab;
        case kReturn: return Key::Enter;
        case kEscape: return Key::Escape;
        case kDelete: return Key::Delete;
        case kKeypadPeriod: return Key::NumpadDecimal;
        case kKeypadEnter: return Key::NumpadEnter;
        case kUp: return Key::ArrowUp;
        case kDown: return Key::ArrowDown;
        case kRight: return Key::ArrowRight;
        case kLeft: return Key::ArrowLeft;
        case kInsert: return Key::Insert;
        case kHome: return Key::Home;
        case kEnd: return Key::End;
        case kPageUp: return Key::PageUp;
        case kPageDown: return Key::PageDown;
        case kPrint: return Key::PrintScreen;
        case kPause:
        case kBreak: return Key::Pause;
        default: return Key::None;
    }
}

// A character as UTF-8.
std::string utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The RetroPad as the window's gamepad: the d-pad and the left stick move the pointer, B (the
// south button) or R2 is the left button, A, Y, X and Start press a key.
PadState pad_state(const FrameInput& f) {
    const auto held = [&f](unsigned id) { return ((f.pad_buttons >> id) & 1U) != 0; };
    unsigned bits = 0;
    const unsigned order[] = {kJoypadUp, kJoypadDown, kJoypadLeft, kJoypadRight, kJoypadB,
                              kJoypadA,  kJoypadY,    kJoypadX,    kJoypadStart};
    for (unsigned i = 0; i < std::size(order); ++i) {
        bits |= held(order[i]) ? 1U << i : 0U;
    }
    PadState s;
    set_pad_buttons(s, bits);
    s.left_x = std::max(-1.0, f.stick_x / 32767.0);
    s.left_y = std::max(-1.0, f.stick_y / 32767.0);
    s.right_trigger = held(kJoypadR2) ? 1.0 : 0.0;
    return s;
}

class CoreWindow final : public WindowSystem {
public:
    CoreWindow(WindowCore& core, CoreSession& session) : core_(core), session_(session) {}

    // Waiting for an event is waiting for the next frame.
    void pump(int timeout_ms) override {
        if (timeout_ms > 0 && pending_.empty()) {
            pending_.push_back(session_.next_frame());
        }
        while (!pending_.empty()) {
            deliver(pending_.front());
            pending_.pop_front();
        }
        core_.on_pad(pad_);
    }

    // One frame passes (the caller waits on, a frame at a time, until its time).
    void wait_until(PaceClock::time_point until) override {
        if (session_.now() < until) {
            pending_.push_back(session_.next_frame());
        }
    }

    void show(bool shown) override {
        session_.picture().shown = shown;
        session_.picture().fresh = true;
    }

    // The frontend fetches the whole picture after the frame.
    void draw(const uint32_t* argb, const PictureChanges*) override {
        session_.picture().argb = argb;
        session_.picture().fresh = true;
    }

    void toggle_fullscreen() override {}  // the frontend's own

    ViewRect picture_rect() const override {
        return ViewRect{0, 0, kScreenWidth, kScreenHeight};
    }

    void show_pointer(bool) override {}  // the frontend shows no system pointer over the game

    // The core's pointer goes where the program places the driver's.
    bool warp_pointer(int x, int y) override {
        x_ = x + 0.5;
        y_ = y + 0.5;
        return true;
    }

    void screenshot(const ShownPicture&) override {}  // the frontend's own

private:
    void deliver(const FrameInput& f) {
        for (const KeyPress& k : f.keys) {
            key(k);
        }
        const uint16_t mouse_left = f.mouse_buttons & 1;
        if (f.mouse_dx != 0 || f.mouse_dy != 0) {
            move_to(x_ + f.mouse_dx, y_ + f.mouse_dy);
        }
        // A touch places the pointer where it is and holds the left button; a desktop's
        // mouse reports its left button as a touch too, which the mouse has given already.
        if (f.touching && mouse_left == 0) {
            move_to((f.touch_x + 32767.0) / 65534.0 * kScreenWidth,
                    (f.touch_y + 32767.0) / 65534.0 * kScreenHeight);
        }
        const bool touch_down = f.touching && mouse_left == 0;
        if (touch_down != touching_) {
            touching_ = touch_down;
            core_.on_button(1, touch_down, true);
        }
        for (const uint16_t bit : {uint16_t{1}, uint16_t{2}, uint16_t{4}}) {
            if ((f.mouse_buttons & bit) != (mouse_buttons_ & bit)) {
                core_.on_button(bit, (f.mouse_buttons & bit) != 0);
            }
        }
        mouse_buttons_ = f.mouse_buttons;
        pad_ = pad_state(f);
    }

    void move_to(double x, double y) {
        x_ = std::clamp(x, 0.0, std::nextafter(double{kScreenWidth}, 0.0));
        y_ = std::clamp(y, 0.0, std::nextafter(double{kScreenHeight}, 0.0));
        core_.on_pointer(x_, y_);
    }

    // A key press with the character it typed; the core tells its codes from text. A
    // frontend names no AltGr: it reports it as Ctrl and Alt together, as Windows does.
    void key(const KeyPress& k) {
        if (!k.down) {
            return;
        }
        KeyMods mods;
        mods.shift = (k.mods & kKeyModShift) != 0;
        mods.ctrl = (k.mods & kKeyModCtrl) != 0;
        mods.alt = (k.mods & kKeyModAlt) != 0;
        mods.num_lock = (k.mods & kKeyModNumLock) != 0;
        mods.alt_graph = mods.ctrl && mods.alt;
        core_.on_key(key_of(k.keycode), mods, false, k.character != 0 ? utf8(k.character) : "");
    }

    WindowCore& core_;
    CoreSession& session_;
    std::deque<FrameInput> pending_;  // frames taken while waiting, not yet handed to the core
    double x_ = kScreenWidth / 2.0;   // the core's pointer, in picture pixels
    double y_ = kScreenHeight / 2.0;
    uint8_t mouse_buttons_ = 0;
    bool touching_ = false;
    PadState pad_;
};

}  // namespace

std::unique_ptr<WindowSystem> open_window_system(const WindowOptions&, WindowCore& core,
                                                 std::string&) {
    return std::make_unique<CoreWindow>(core, *opening_session());
}

}  // namespace pc
