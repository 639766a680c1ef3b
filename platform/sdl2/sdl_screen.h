// The window's drawing side: an SDL window and renderer showing the 320 x 200 picture,
// scaled with sharp pixel edges (nearest neighbour to a whole multiple, then filtered to the
// final size), or in the CRT look, and letterboxed in black. No vsync: presenting must not
// lengthen a wait.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/changed_rows.h"
#include "platform/view/cpu_frame.h"
#include "platform/view/view_geometry.h"
#include "platform/view/window_options.h"
#ifdef ZFDK_X11
#include "platform/x11/x11_image.h"
#endif

namespace pc {

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;  // it owns a window
    Screen& operator=(const Screen&) = delete;

    // Creates the window (hidden, at the smallest size; the window core sizes it before it is
    // shown) and its renderer, or, where OpenGL is only emulated in software, a plain window
    // surface that the processor draws into (far cheaper than the emulation); false with SDL's
    // reason in `error`.
    bool open(const WindowOptions& options, std::string& error);
    // Destroys textures, renderer and window (not when the display is gone: nothing is left).
    void close();
    SDL_Window* window() const {
        return window_;
    }
    // Shows (and raises) or hides the window.
    void show(bool shown);
    // Draws `argb` (320 x 200) into the letterboxed picture area and presents it: everything,
    // or with `changes` only what depends on them (the rest still showing the last draw).
    void draw(const uint32_t* argb, const PictureChanges* changes);
    // Sizes and places the window's inside where `place_in` says for the usable area of its
    // display less the window manager's frame; false for a fullscreen window.
    bool place(const std::function<ViewRect(const ViewRect& room)>& place_in);
    // Switches between a window and fullscreen on the desktop's own resolution: through the
    // window manager when one runs (`managed`), else by covering the display with the window.
    void toggle_fullscreen(bool managed);
    // The picture area in output pixels.
    ViewRect picture_rect() const;
    // Output pixels per window point (above 1 on high-density displays).
    double pixels_per_point() const;

private:
    void draw_on_card(const uint32_t* argb, const PictureChanges* changes);
    bool draw_crt_texture(const uint32_t* argb, const PictureChanges* changes);
    void draw_in_software(const uint32_t* argb, const PictureChanges* changes);
    void draw_in_surface(const uint32_t* argb, const PictureChanges* changes);
#ifdef ZFDK_X11
    bool draw_in_x11_image(const uint32_t* argb, const PictureChanges* changes);
#endif
    void update_sharp_texture(const ViewRect& rect);
    void present(SDL_Texture* texture, const SDL_Rect& dest);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // 320 x 200, scaled with nearest neighbour
    SDL_Texture* sharp_ = nullptr;    // 320k x 200k render target, filtered to the final size
    int sharp_k_ = 0;
    SDL_Texture* crt_ = nullptr;        // the CRT look: the picture's place drawn by the processor
    std::vector<uint32_t> crt_pixels_;  // what that texture holds
    bool aspect_ = true;
    Look look_ = Look::Sharp;
    bool software_ = false;  // no graphics card: drawn on the processor into the window
    CpuFrame frame_;         // what the processor draws, wherever it goes
#ifdef ZFDK_X11
    std::unique_ptr<X11Image> x11_;  // on X11: the image the processor draws into
#endif
    bool unmanaged_full_ = false;    // covering the display with no window manager
    SDL_Rect windowed_{};            // the window's place before that
    std::vector<uint32_t> staging_;  // the window's pixels when its format is not 0xRRGGBB
    std::vector<SDL_Rect> update_rects_;
};

}  // namespace pc
