// The window backend as the machine's host. Every SDL event is fetched at once: quitting,
// exposure, resizing and the window's own keys are handled on arrival, while the player's
// input waits in a queue of its own until the machine takes it in. So waits can block on SDL
// without spinning on input nobody has taken yet.
#include "platform/view/window_host.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <thread>

#include "platform/machine/dos_keys.h"
#include "platform/machine/machine.h"
#include "platform/machine/pointer.h"
#include "platform/sdl2/display_probe.h"
#include "platform/sdl2/key_map.h"
#include "platform/sdl2/sdl_screen.h"
#include "platform/sdl2/x11_guard.h"
#include "platform/view/changed_rows.h"
#include "platform/view/frame_pacing.h"
#include "platform/view/shown_picture.h"

namespace pc {
namespace {

using Clock = PaceClock;
using Millis = std::chrono::duration<double, std::milli>;

uint16_t button_bit(uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

std::vector<uint8_t> key_codes(const SDL_Event& e) {
    return dos_key_codes(key_of(e.key.keysym.sym), mods_of(e.key.keysym.mod));
}

InputEvent key_event(std::vector<uint8_t> codes) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.codes = std::move(codes);
    return e;
}

class WindowHost final : public Host {
public:
    explicit WindowHost(const WindowOptions& options) : options_(options) {}
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost() override {
        if (!lost_) {  // a lost display has nothing left to close
            close_screen(screen_);
            SDL_Quit();
        }
    }

    bool open(std::string& error) {
        return open_screen(screen_, options_, error);
    }

    void guard() {
        guard_x11_display(screen_.window);
    }

    void take_in_pending() override {
        pump(0);
        bool moved = false;
        int motion_x = 0;
        int motion_y = 0;
        for (const SDL_Event& e : input_) {
            if (e.type == SDL_MOUSEMOTION) {
                // Only the last of a run of moves matters: the driver keeps one position.
                moved = true;
                motion_x = e.motion.x;
                motion_y = e.motion.y;
                continue;
            }
            if (moved) {
                take_in_pointer_at(motion_x, motion_y);
                moved = false;
            }
            deliver(e);
        }
        if (moved) {
            take_in_pointer_at(motion_x, motion_y);
        }
        input_.clear();
    }

    void present(const Machine& m) override {
        if (lost_) {
            return;
        }
        pacing_.presenting();
        // Only what changed since the last picture shown is converted and drawn; a new palette,
        // a pending redraw or the first picture redraw everything.
        const ShownUpdate update = update_shown(shown_, m, redraw_pending_, screen_.argb.data());
        if (update != ShownUpdate::Nothing) {
            draw(update == ShownUpdate::Everything ? nullptr : &shown_.changes);
        }
    }

    // The wait is a plain sleep: SDL's waits for events wake the process several times in
    // one, and a player's pointer would wake it on every move.
    void sleep(uint32_t ms) override {
        pacing_.sleep(ms, PaceSteps{
                              [] { return quit_requested(); },
                              [this] { return redraw_pending_; },
                              [this] { draw(); },
                              [](Clock::time_point until) { std::this_thread::sleep_until(until); },
                              [this] { pump(0); },
                          });
    }

    uint32_t wait_for_input() override {
        if (!options_.live_input) {
            return 0;
        }
        pacing_.forget_present();
        const Clock::time_point start = Clock::now();
        pump(0);
        while (input_.empty() && !quit_requested()) {
            if (redraw_pending_) {
                draw();
            }
            pump(kWaitSliceMs);
        }
        const double passed = Millis(Clock::now() - start).count() + wait_carry_ms_;
        const double whole = std::floor(passed);
        wait_carry_ms_ = passed - whole;
        return static_cast<uint32_t>(whole);
    }

    bool live() const override {
        return options_.live_input;
    }

    // The host pointer follows the driver's when it is over the window, once for a run of
    // driver calls (a start sets the position and both ranges at once).
    void pointer_placed(const Machine&) override {
        warp_wanted_ = options_.live_input;
    }

    const char* lost() const override {
        return lost_ ? "the display went away" : nullptr;
    }

    void mode_changed(const Machine& m) override {
        if (lost_) {
            return;
        }
        const bool graphics = m.mode == kGraphicsMode;
        if (graphics != shown_window_) {
            show_screen(screen_, graphics);
            shown_window_ = graphics;
            if (graphics && !placed_) {
                place();
                shown_at_ = Clock::now();
                if (options_.fullscreen) {
                    toggle_fullscreen(screen_, window_manager_runs(screen_.window));
                }
            }
        }
        if (graphics) {
            present(m);
        }
        pacing_.forget_present();
    }

private:
    // Waits up to `timeout_ms` for an event (0: no wait), then handles everything pending.
    // Moves the host pointer to the driver's place; the motion this causes is the program's
    // own and is not taken in.
    void warp() {
        warp_wanted_ = false;
        if (!shown_window_ || SDL_GetMouseFocus() != screen_.window) {
            return;
        }
        const MouseDriver& d = machine().mouse;
        const ViewRect r = screen_picture_rect(screen_);
        const double ppp = screen_pixels_per_point(screen_);
        const int span_x = d.max_x - d.min_x;
        const int span_y = d.max_y - d.min_y;
        if (span_x <= 0 || span_y <= 0 || ppp <= 0.0) {
            return;
        }
        // The first pixel whose centre maps onto the driver's position.
        const auto first = [ppp](int units, int span, int origin, int extent) {
            const double at = std::ceil(static_cast<double>(units) / span * extent - 0.5);
            return static_cast<int>(std::floor((origin + at) / ppp));
        };
        warp_x_ = first(d.x - d.min_x, span_x, r.x, r.w);
        warp_y_ = first(d.y - d.min_y, span_y, r.y, r.h);
        SDL_WarpMouseInWindow(screen_.window, warp_x_, warp_y_);
        warped_at_ = Clock::now();
        warp_pending_ = true;
    }

    // A display that went away ends the program in order, with no more calls to it.
    void pump(int timeout_ms) {
        if (lost_) {
            return;
        }
        if (warp_wanted_) {
            warp();
        }
        SDL_Event e;
        if (timeout_ms > 0 && SDL_WaitEventTimeout(&e, timeout_ms) != 0 && !x11_display_lost()) {
            handle(e);
        }
        while (!x11_display_lost() && SDL_PollEvent(&e) != 0) {
            handle(e);
        }
        if (x11_display_lost()) {
            lost_ = true;
            request_quit();
            return;
        }
        if (shown_window_ && !placed_) {
            // The window manager's frame is known only some time after the window is shown
            // (never without one): the window is placed again once it is.
            int top = 0, left = 0, bottom = 0, right = 0;
            SDL_GetWindowBordersSize(screen_.window, &top, &left, &bottom, &right);
            if (top + left + bottom + right > 0) {
                place();
                placed_ = true;
            } else if (Clock::now() - shown_at_ > std::chrono::seconds(1)) {
                placed_ = true;
            }
        }
    }

    // Fits the window to the screen; says once when the requested scale does not fit.
    void place() {
        SDL_Rect usable{};
        const int scale = place_window(screen_, options_.scale, options_.aspect, usable);
        if (scale != 0 && options_.scale > scale && !said_too_large_) {
            std::fprintf(stderr, "--scale %d does not fit the screen (%d x %d usable): scale %d\n",
                         options_.scale, usable.w, usable.h, scale);
            said_too_large_ = true;
        }
        redraw_pending_ = true;
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                request_quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    request_quit();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    redraw_pending_ = shown_window_;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
                redraw_pending_ = shown_window_;
                break;
            case SDL_KEYDOWN:
                handle_key(e);
                break;
            case SDL_MOUSEMOTION:
                update_pointer_visibility(e.motion.x, e.motion.y);
                if (warp_pending_) {
                    warp_pending_ = Clock::now() - warped_at_ < std::chrono::milliseconds(500);
                    if (e.motion.x == warp_x_ && e.motion.y == warp_y_) {
                        warp_pending_ = false;
                        break;  // the warp's own motion
                    }
                }
                queue_input(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_TEXTINPUT:
                queue_input(e);
                break;
            default:
                break;
        }
    }

    void handle_key(const SDL_Event& e) {
        switch (key_role(e.key.keysym.sym, e.key.keysym.mod)) {
            case KeyRole::Screenshot:
                if (e.key.repeat == 0) {
                    screenshot();
                }
                break;
            case KeyRole::ToggleFullscreen:
                if (e.key.repeat == 0) {
                    toggle_fullscreen(screen_, window_manager_runs(screen_.window));
                    redraw_pending_ = true;
                }
                break;
            case KeyRole::Program:
                if (!key_codes(e).empty()) {
                    queue_input(e);
                }
                break;
        }
    }

    void queue_input(const SDL_Event& e) {
        if (options_.live_input) {
            input_.push_back(e);
        }
    }

    void deliver(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const uint16_t bit = button_bit(e.button.button);
                buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
                InputEvent b;
                b.kind = InputEvent::Kind::Buttons;
                b.x = buttons_;
                take_in(b);
                break;
            }
            case SDL_KEYDOWN:
                take_in(key_event(key_codes(e)));
                break;
            case SDL_TEXTINPUT:
                for (uint8_t code : dos_text_codes(e.text.text)) {
                    take_in(key_event({code}));
                }
                break;
            default:
                break;
        }
    }

    // The pointer by its place over the letterboxed picture.
    void take_in_pointer_at(int x, int y) const {
        const ViewRect r = screen_picture_rect(screen_);
        const double ppp = screen_pixels_per_point(screen_);
        take_in_pointer(pointer_fraction(x, ppp, r.x, r.w), pointer_fraction(y, ppp, r.y, r.h));
    }

    // The host pointer is hidden over the picture, where the program draws its own, and shown
    // over the black bars.
    void update_pointer_visibility(int x, int y) {
        const ViewRect r = screen_picture_rect(screen_);
        const double ppp = screen_pixels_per_point(screen_);
        const double px = (x + 0.5) * ppp;
        const double py = (y + 0.5) * ppp;
        const bool inside = px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
        if (inside != pointer_hidden_) {
            SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
            pointer_hidden_ = inside;
        }
    }

    // Draws everything, or only what depends on `changes`.
    void draw(const PictureChanges* changes = nullptr) {
        pacing_.draw([&] { draw_screen(screen_, changes); });
        redraw_pending_ = false;
    }

    void screenshot() {
        if (shown_window_) {
            screenshot_shown(shown_);
        }
    }

    WindowOptions options_;
    Screen screen_;
    bool lost_ = false;          // the display went away
    bool warp_wanted_ = false;   // the driver's pointer was placed since the last pump
    bool warp_pending_ = false;  // the motion of a warp to (warp_x_, warp_y_) is still to come
    int warp_x_ = 0;
    int warp_y_ = 0;
    Clock::time_point warped_at_{};
    bool placed_ = false;          // fitted to the screen with the window manager's frame
    bool said_too_large_ = false;  // the requested scale's misfit was reported
    Clock::time_point shown_at_{};
    bool shown_window_ = false;
    bool pointer_hidden_ = false;
    FramePacing pacing_;
    bool redraw_pending_ = false;  // exposed or resized since the last draw
    std::deque<SDL_Event> input_;  // the player's input, waiting to be taken in
    uint16_t buttons_ = 0;         // the buttons held, as the driver reports them
    ShownPicture shown_;           // what the window shows and where the next picture differs
    double wait_carry_ms_ = 0.0;   // fraction of a millisecond not yet counted by a key wait
};

}  // namespace

std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& error) {
    // SDL turns Ctrl+C and SIGTERM into a quit event, which leaves the game like closing the
    // window does: at once, with the credits printed.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Without a window system there is nothing to probe (and the probing libraries would
    // print warnings of their own before our one line).
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0') &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error =
            "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "run with --headless";
        return nullptr;
    }
    // With only an X display named, no other window system is probed when X fails (their
    // libraries print complaints of their own), and the one line names X's reason.
    const bool only_x11 = x11 != nullptr && *x11 != '\0' &&
                          (wayland == nullptr || *wayland == '\0') &&
                          SDL_getenv("SDL_VIDEODRIVER") == nullptr;
    if (only_x11) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (x11 != nullptr && *x11 != '\0') {
        guard_x11_errors();
        // A write to a display that has gone away must fail, not kill the program.
        std::signal(SIGPIPE, SIG_IGN);
    }
    StderrHold hold;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string said = hold.release();
        error = only_x11 ? "cannot open the display " + std::string(x11) + ": " +
                               x11_failure_reason(x11, said) + "; run with --headless"
                         : std::string("no display available (SDL: ") + SDL_GetError() +
                               "); run with --headless";
        return nullptr;
    }
    std::fputs(hold.release().c_str(), stderr);  // what a working start printed stays
    // With no window system SDL falls back to drivers that show nothing; only a person who
    // asked for one by SDL_VIDEODRIVER gets it.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_Quit();
        error = "no display available (SDL: only the " + driver +
                " video driver, which shows nothing); run with --headless";
        return nullptr;
    }
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_StartTextInput();
    auto host = std::make_unique<WindowHost>(options);
    std::string reason;
    if (!host->open(reason)) {
        error = "cannot open a window (SDL: " + reason + "); run with --headless";
        return nullptr;
    }
    host->guard();
    return host;
}

}  // namespace pc
