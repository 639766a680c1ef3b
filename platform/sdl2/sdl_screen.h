// The window's drawing side: an SDL window and renderer showing the 320 x 200 picture,
// scaled with sharp pixel edges (nearest neighbour to a whole multiple, then filtered to the
// final size), or in the CRT look, and letterboxed in black. No vsync: presenting must not lengthen a wait.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/picture.h"
#include "platform/view/changed_rows.h"
#include "platform/view/software_scaler.h"
#include "platform/view/view_geometry.h"
#include "platform/view/window_host.h"
#ifdef ZFDK_X11
#include "platform/x11/x11_image.h"
#endif

namespace pc {

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;  // 320 x 200, scaled with nearest neighbour
    SDL_Texture* sharp = nullptr;    // 320k x 200k render target, filtered to the final size
    int sharp_k = 0;
    SDL_Texture* crt = nullptr;  // the CRT look: the picture's place drawn by the processor
    std::vector<uint32_t> crt_pixels;  // what that texture holds
    bool aspect = true;
    Look look = Look::Sharp;
    bool software = false;  // no graphics card: scaled on the processor into the surface
    SoftwareScaler scaler;
#ifdef ZFDK_X11
    std::unique_ptr<X11Image> x11;  // on X11: the image the processor scales into
#endif
    bool unmanaged_full = false;           // covering the display with no window manager
    SDL_Rect windowed{};                   // the window's place before that
    std::vector<uint32_t> staging;         // the window's pixels when its format is not 0xRRGGBB
    SDL_Surface* drawn_surface = nullptr;  // the surface the last software draw went to
    ViewRect drawn_rect{};                 // and the picture's place on it
    std::vector<ViewRect> updated;         // the rectangles that draw changed
    std::vector<SDL_Rect> update_rects;
    const uint32_t* argb = nullptr;        // the 320 x 200 picture to show
};

// Creates the window (hidden) and its renderer, or, where OpenGL is only emulated in software,
// a plain window surface that the processor scales into (far cheaper than the emulation); false
// with SDL's reason in `error`.
bool open_screen(Screen& s, const WindowOptions& options, std::string& error);
// Destroys textures, renderer and window.
void close_screen(Screen& s);
// Shows (and raises) or hides the window.
void show_screen(Screen& s, bool shown);
// Draws `argb` into the letterboxed picture area and presents it: everything, or with
// `changes` only what depends on them (the rest of the window still showing the last draw).
void draw_screen(Screen& s, const PictureChanges* changes = nullptr);
// Where the window's inside may go on its display: the usable area less the window manager's
// frame; false for a fullscreen window.
bool window_room(Screen& s, ViewRect& inside);
// Sizes the window's inside to `size`, centred in `inside` with its frame.
void resize_window(Screen& s, const ViewRect& size, const ViewRect& inside);
// Switches between a window and fullscreen on the desktop's own resolution: through the window
// manager when one runs (`managed`), else by covering the display with the window.
void toggle_fullscreen(Screen& s, bool managed);
// The picture area in output pixels.
ViewRect screen_picture_rect(const Screen& s);
// Output pixels per window point (above 1 on high-density displays).
double screen_pixels_per_point(const Screen& s);

}  // namespace pc
