// SDL's window under the window core: SDL's events go to the core as they arrive; waits are
// plain sleeps or SDL's event wait; drawing is the screen's (sdl_screen.h). On X11 a display
// that goes away ends the program in order instead of killing it.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/sdl2/key_map.h"
#include "platform/sdl2/sdl_screen.h"
#include "platform/view/window_core.h"
#ifdef ZFDK_X11
#include "platform/x11/desktop_video.h"
#include "platform/x11/x11_guard.h"
#include "platform/x11/x11_show.h"
#endif

namespace pc {
namespace {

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

#ifdef ZFDK_X11
// How long a window manager may take to show the window before the wait is named: its first
// start on a cold machine takes a few seconds.
constexpr std::chrono::milliseconds kMapPatience{5000};
#endif

bool display_lost() {
#ifdef ZFDK_X11
    return x11_display_lost();
#else
    return false;
#endif
}

// False on an X display with no window manager: fullscreen is then the window's own doing.
bool window_manager_runs_for(SDL_Window* window) {
#ifdef ZFDK_X11
    return window_manager_runs(window);
#else
    (void)window;
    return true;
#endif
}

double axis_of(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0, -1.0, 1.0);
}

// The pad's buttons in the order set_pad_buttons() takes them.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START};

PadState pad_state(SDL_GameController* pad) {
    PadState s;
    s.left_x = axis_of(pad, SDL_CONTROLLER_AXIS_LEFTX);
    s.left_y = axis_of(pad, SDL_CONTROLLER_AXIS_LEFTY);
    s.right_trigger = axis_of(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    unsigned bits = 0;
    for (size_t k = 0; k < std::size(kPadButtons); ++k) {
        bits |= (SDL_GameControllerGetButton(pad, kPadButtons[k]) != 0 ? 1u : 0u) << k;
    }
    set_pad_buttons(s, bits);
    return s;
}

class SdlWindow final : public WindowSystem {
public:
    SdlWindow(const WindowOptions& options, WindowCore& core) : options_(options), core_(core) {}
    ~SdlWindow() override {
        if (!lost_) {  // a lost display has nothing left to close
            if (pad_ != nullptr) {
                SDL_GameControllerClose(pad_);
            }
            screen_.close();
            SDL_Quit();
        }
    }

    // False with one line in `error` when no window can be had.
    bool open(std::string& error) {
        if (std::string reason; !screen_.open(options_, reason)) {
            error = "cannot open a window (SDL: " + reason + "); run with --headless";
            return false;
        }
#ifdef ZFDK_X11
        guard_x11_display(screen_.window());
#endif
        return true;
    }

    void pump(int timeout_ms) override {
        if (lost_) {
            return;
        }
        SDL_Event e;
        if (timeout_ms > 0 && SDL_WaitEventTimeout(&e, timeout_ms) != 0 && !display_lost()) {
            handle(e);
        }
        while (!display_lost() && SDL_PollEvent(&e) != 0) {
            handle(e);
        }
        if (display_lost()) {
            lost_ = true;
            return;
        }
        core_.on_pad(pad_ != nullptr ? std::optional(pad_state(pad_)) : std::nullopt);
        if (core_.shown() && !frame_known_) {
            // The window manager's frame is known only some time after the window is shown
            // (never without one): the window is placed again once it is.
            int top = 0, left = 0, bottom = 0, right = 0;
            SDL_GetWindowBordersSize(screen_.window(), &top, &left, &bottom, &right);
            if (top + left + bottom + right > 0) {
                frame_known_ = true;
                core_.on_placement_changed();
            } else if (std::chrono::steady_clock::now() - shown_at_ > std::chrono::seconds(1)) {
                frame_known_ = true;
            }
        }
    }

    // A plain sleep: SDL's waits for events wake the process several times in one, and a
    // player's pointer would wake it on every move.
    void wait_until(PaceClock::time_point until) override {
        std::this_thread::sleep_until(until);
    }

    void show(bool shown) override {
#ifdef ZFDK_X11
        if (shown && map_window(screen_.window(), kMapPatience, quit_requested, [this] {
                std::fprintf(stderr, "%s: waiting for the window manager to show the window\n",
                             options_.program.c_str());
            }) != MapWait::Mapped) {
            return;  // stopped or lost: the program ends without its window
        }
#endif
        screen_.show(shown);
        if (shown && !was_shown_) {
            was_shown_ = true;
            shown_at_ = std::chrono::steady_clock::now();
        }
    }

    void draw(const uint32_t* argb, const PictureChanges* changes) override {
        if (!lost_) {
            screen_.draw(argb, changes);
        }
    }

    void toggle_fullscreen() override {
        screen_.toggle_fullscreen(window_manager_runs_for(screen_.window()));
    }

    ViewRect picture_rect() const override {
        return screen_.picture_rect();
    }

    double pixels_per_point() const override {
        return screen_.pixels_per_point();
    }

    void show_pointer(bool shown) override {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

    bool warp_pointer(int x, int y) override {
        if (SDL_GetMouseFocus() != screen_.window()) {
            return false;
        }
        SDL_WarpMouseInWindow(screen_.window(), x, y);
        return true;
    }

    bool place(const std::function<ViewRect(const ViewRect& room)>& place_in) override {
        return screen_.place(place_in);
    }

    const char* lost() const override {
        return lost_ ? "the display went away" : nullptr;
    }

private:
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
                    core_.on_redraw();
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
                core_.on_redraw();
                break;
            case SDL_KEYDOWN:
                core_.on_key(key_of(e.key.keysym.sym), mods_of(e.key.keysym.mod),
                             e.key.repeat != 0);
                break;
            case SDL_TEXTINPUT:
                core_.on_text(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                core_.on_pointer(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A finger's tap may be shorter than a frame: it is held until read.
                if (const uint16_t bit = button_bit(e.button.button); bit != 0) {
                    core_.on_button(bit, e.type == SDL_MOUSEBUTTONDOWN,
                                    e.button.which == SDL_TOUCH_MOUSEID);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (pad_ == nullptr) {
                    pad_ = SDL_GameControllerOpen(e.cdevice.which);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ != nullptr &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) ==
                        e.cdevice.which) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                    open_any_pad();
                }
                break;
            default:
                break;
        }
    }

    // The first pad of those still there, if any.
    void open_any_pad() {
        for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i) {
            if (SDL_IsGameController(i)) {
                pad_ = SDL_GameControllerOpen(i);
            }
        }
    }

    WindowOptions options_;
    WindowCore& core_;
    Screen screen_;
    SDL_GameController* pad_ = nullptr;  // the pad that moves the pointer, one at a time
    bool lost_ = false;         // the display went away
    bool was_shown_ = false;    // shown at least once
    bool frame_known_ = false;  // the window manager's frame is known (or never will be)
    std::chrono::steady_clock::time_point shown_at_{};
};

}  // namespace

std::unique_ptr<WindowSystem> open_window_system(const WindowOptions& options, WindowCore& core,
                                                 std::string& error) {
    // SDL turns Ctrl+C and SIGTERM into a quit event, which leaves the game like closing the
    // window does: at once, with the credits printed. No vsync: presenting must not lengthen
    // a delay.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
#ifdef ZFDK_X11
    const bool started = start_desktop_video(error);  // on X11 or Wayland
#else
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
#endif
    if (!started) {
        if (error.empty()) {
            error = std::string("no display available (SDL: ") + SDL_GetError() +
                    "); run with --headless";
        }
        return nullptr;
    }
    // Pads are a bonus: without them (no joystick support here) the mouse and keys remain.
    // Those already plugged in arrive as added devices, like those plugged in later.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    auto window = std::make_unique<SdlWindow>(options, core);
    return window->open(error) ? std::move(window) : nullptr;
}

}  // namespace pc
