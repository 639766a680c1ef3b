// The one window host: everything a window does for the machine, written once over a small
// window system (SDL's, the Win32 API's, the browser's). The core keeps the player's input in a
// queue until the machine takes it in, keeps only the last of a run of pointer moves, holds the
// button bits, paces delays and key waits, keeps the window's reserved keys, places the window
// at the chosen scale, moves the system's pointer where the program placed the driver's, and
// hides it over the picture. A system only pumps its events into the core, waits, draws the
// changed blocks and shows (docs/HOSTS.md).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/dos_keys.h"
#include "platform/machine/host.h"
#include "platform/machine/input_event.h"
#include "platform/screen_size.h"
#include "platform/view/changed_rows.h"
#include "platform/view/frame_pacing.h"
#include "platform/view/gamepad.h"
#include "platform/view/shown_picture.h"
#include "platform/view/view_geometry.h"
#include "platform/view/window_options.h"

namespace pc {

// What one window system does for the core. Coordinates of the pointer are the system's points
// (window-relative); the picture's place is in output pixels.
class WindowSystem {
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem&) = delete;  // it owns a window
    WindowSystem& operator=(const WindowSystem&) = delete;
    virtual ~WindowSystem() = default;
    // Waits up to `timeout_ms` for an event (0: no wait), then hands everything pending to the
    // core through its on_ calls.
    virtual void pump(int timeout_ms) = 0;
    // Blocks until `until`, or less when an event arrives.
    virtual void wait_until(PaceClock::time_point until) = 0;
    // Shows (and raises) or hides the window.
    virtual void show(bool shown) = 0;
    // Draws `argb` (the 320 x 200 picture in 32-bit colour) into the picture's place and shows
    // it: everything, or with `changes` only what depends on them.
    virtual void draw(const uint32_t* argb, const PictureChanges* changes) = 0;
    // Between a window and fullscreen (Alt+Enter, --fullscreen); nothing where the system has
    // no fullscreen of its own to offer.
    virtual void toggle_fullscreen() {}
    // The picture's place in output pixels, and output pixels per point.
    virtual ViewRect picture_rect() const = 0;
    virtual double pixels_per_point() const {
        return 1.0;
    }
    // Shows or hides the system's pointer while it is over the window.
    virtual void show_pointer(bool shown) = 0;
    // Moves the system's pointer to point (x, y) of the window if it is over the window;
    // false when it was not moved.
    virtual bool warp_pointer(int x, int y) {
        (void)x;
        (void)y;
        return false;
    }
    // Sizes and places the window: `place_in(room)` gives its inside's place for `room`, where
    // the inside may go on its display (the usable area less the window manager's frame).
    // False, with nothing done, where the system places the picture itself (a page,
    // fullscreen).
    virtual bool place(const std::function<ViewRect(const ViewRect& room)>& place_in) {
        (void)place_in;
        return false;
    }
    // Print Screen: keeps the shown picture, by default as the next free zfdk-NNNN.png in the
    // window's screenshot folder (WindowOptions::screenshot_dir).
    virtual void screenshot(const ShownPicture& shown) {
        screenshot_shown(shown, screenshot_dir_);
    }
    // Why the system could not go on (its display went away), or null.
    virtual const char* lost() const {
        return nullptr;
    }
    // The program ended with `status`.
    virtual void ended(int status) {
        (void)status;
    }

private:
    friend class WindowCore;
    std::string screenshot_dir_ = ".";  // the core's, given when it takes the system on
};

// What the reserved keys do; every other key is the program's.
enum class KeyRole { Program, Screenshot, ToggleFullscreen, Close };
KeyRole key_role(Key key, KeyMods mods);

// The text a key press typed, of the text a system reports with the press (a browser's key
// name or character, a frontend's character): one character typed without Ctrl or Alt, or
// with AltGr; empty for anything else (a longer text is a key's name, "Enter" or "Dead", and
// Ctrl or Alt with a character is a shortcut).
std::string_view key_text(std::string_view text, KeyMods mods);

class WindowCore final : public Host {
public:
    // `now` tells the real time (a test's own clock, or the steady clock).
    explicit WindowCore(const WindowOptions& options, PaceNow now = PaceClock::now);
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;
    ~WindowCore() override;

    // The system under the core; set once, right after both exist.
    void attach(std::unique_ptr<WindowSystem> system);

    // --- The system's events --------------------------------------------------------------
    // The pointer moved to point (x, y) of the window.
    void on_pointer(double x, double y);
    // A mouse button (bit 1 left, 2 right, 4 middle) went down or up. A press `held_until_read`
    // (a finger's, a pen's or a pad's tap, which may be shorter than a frame) reaches the
    // program even when released at once: the release, and the buttons' changes after it, wait
    // until the program has read the buttons once with the press taken in. While the program
    // waits for a key, a left press on the picture is that key too, a space: the picture asks
    // for a key, and with a mouse or a finger in hand the picture is what a player presses.
    void on_button(uint16_t bit, bool down, bool held_until_read = false);
    // A gamepad's state now, or none when no pad is there: a pad that went away lets go of
    // whatever it held. The system reports it at every pump while a pad is there, and at least
    // once when it went away. The core moves the pointer while the stick or the d-pad is held,
    // over the real time between pumps.
    void on_pad(const std::optional<PadState>& pad);
    // A key went down, with `text` where the system reports what it typed with the press (a
    // browser, a frontend): the key's own codes, else the text key_text() finds in `text`.
    // False when it is the system's own (nothing done here).
    bool on_key(Key key, KeyMods mods, bool repeat, std::string_view text = {});
    // Text typed, as UTF-8, where the system reports it apart from the key presses (its
    // keyboard layout and input method made it). Control characters in it are no text.
    void on_text(const char* utf8);
    // The window must be drawn afresh (exposed, resized, its surface lost).
    void on_redraw();
    // The window manager's frame became known, or the window went to a display of another
    // density: the window is placed again.
    void on_placement_changed();
    // The window is out of sight (a hidden page) or back: out of sight, the machine stands
    // still, as when paused.
    void on_hidden(bool hidden);
    // The player chose another speed (0.25 ... 4 times real time) while the program runs.
    void on_speed(double speed);
    // The buttons held now, as the driver reports them.
    uint16_t buttons() const {
        return buttons_;
    }
    // The window is shown (the graphics mode is on).
    bool shown() const {
        return shown_window_;
    }

    // --- Host -----------------------------------------------------------------------------
    void take_in_pending() override;
    void present(const Machine& m) override;
    void sleep(uint32_t ms) override;
    uint32_t wait_for_input() override;
    bool live() const override;
    void mode_changed(const Machine& m) override;
    void pointer_placed(const Machine& m) override;
    const char* lost() const override;
    void ended(int status) override;

private:
    // A pointer place (fractions of the picture) or a finished event, waiting for the machine.
    struct Queued {
        bool pointer = false;
        bool held_press = false;  // a press kept until the program reads the buttons
        double fx = 0.0;
        double fy = 0.0;
        InputEvent event;
    };

    void pump(int timeout_ms);
    void queue(InputEvent event);
    void press(uint16_t bit, bool down, bool held_until_read);
    void type(const char* utf8);
    void queue_pointer(double fx, double fy);
    bool waits_for_read(const Queued& q) const;
    bool anything_to_take_in() const;
    void pad_origin(bool placed);
    void step_pad();
    bool pad_has_pointer() const;
    bool holding() const {
        return paused_ || hidden_;
    }
    PaceClock::duration hold();
    void update_pointer(uint64_t clock_ms);
    void warp();
    void place();
    void draw(const PictureChanges* changes = nullptr);

    WindowOptions options_;
    std::unique_ptr<WindowSystem> system_;
    bool shown_window_ = false;
    bool opened_ = false;          // the window was shown at least once
    bool said_too_large_ = false;  // the requested scale's misfit was reported
    bool pointer_hidden_ = false;
    bool pointer_inside_ = false;  // the system's pointer is over the picture
    bool paused_ = false;          // the Pause key was pressed; the next key goes on
    bool hidden_ = false;          // the window is out of sight
    bool swallow_text_ = false;    // the key that ended a pause may still type its text
    bool key_wait_ = false;        // the program waits for a key and has none yet
    bool warp_wanted_ = false;   // the driver's pointer was placed since the last pump
    bool warp_pending_ = false;  // the motion of a warp to (warp_x_, warp_y_) is still to come
    int warp_x_ = 0;
    int warp_y_ = 0;
    PaceClock::time_point warped_at_{};
    PaceNow now_;
    FramePacing pacing_;
    // A press held until read was taken in while the buttons had been read this often: the
    // buttons' changes after it wait until the count moves on.
    bool awaiting_read_ = false;
    uint64_t read_mark_ = 0;
    // The pad: what it asks for, the pointer it moves (fractions of the picture, kept finer
    // than a point) and when it last moved it.
    PadIntent pad_;
    PadMotion pad_motion_;
    double pad_fx_ = 0.0;
    double pad_fy_ = 0.0;
    int pad_point_x_ = -1;
    int pad_point_y_ = -1;
    PaceClock::time_point pad_step_at_{};
    PaceClock::time_point pad_moved_at_{};
    bool redraw_pending_ = false;  // exposed, resized or toggled since the last draw
    std::deque<Queued> input_;     // the player's input, waiting to be taken in
    uint16_t buttons_ = 0;         // the buttons held, as the driver reports them
    ShownPicture shown_;           // what the window shows and where the next picture differs
    std::array<uint32_t, kScreenWidth * kScreenHeight> argb_{};  // the picture to show
    double wait_carry_ms_ = 0.0;  // fraction of a millisecond not yet counted by a key wait
};

// The window system of this build, opened for `core` (the window itself is still hidden);
// null with a one-line reason in `error` when no display can be had.
std::unique_ptr<WindowSystem> open_window_system(const WindowOptions& options, WindowCore& core,
                                                 std::string& error);

// The window host of this build: the core over its window system, paced by `now` (the steady
// clock, or the frames of a frontend that owns the loop). Returns null with a one-line reason
// in `error` when no display can be had.
inline std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& error,
                                              PaceNow now = PaceClock::now) {
    auto core = std::make_unique<WindowCore>(options, std::move(now));
    std::unique_ptr<WindowSystem> system = open_window_system(options, *core, error);
    if (system == nullptr) {
        return nullptr;
    }
    core->attach(std::move(system));
    return core;
}

}  // namespace pc
