// Window, renderer and the two-stage scaling. A renderer without render targets shows the
// picture with nearest neighbour straight into the letterbox instead. Where the renderer would
// be SDL's software one or an OpenGL emulated on the processor, the processor draws the frame
// (platform/view/cpu_frame.h) into an X11 shared-memory image of our own, or elsewhere into the
// window's own surface.
#include "platform/sdl2/sdl_screen.h"

#include <algorithm>
#include <string>

#ifdef ZFDK_X11
#include "platform/x11/x11_guard.h"
#endif

namespace pc {
namespace {

SDL_Window* create_window(const WindowOptions& options, const ViewRect& size, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (window == nullptr) {
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kScreenWidth, picture_view_height(options.aspect));
    if (options.icon != nullptr) {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(options.icon), options.icon_size, options.icon_size, 32,
            options.icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    return window;
}

// True when the renderer draws on the processor: SDL's software renderer, or OpenGL whose
// driver names itself a software rasterizer.
bool renders_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    const std::string name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
    const std::string gl = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast"}) {
        if (gl.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The box around `rects`, for a texture that takes one rectangle at a time.
SDL_Rect bounding_box(const std::vector<ViewRect>& rects) {
    int left = rects.front().x, top = rects.front().y, right = left, bottom = top;
    for (const ViewRect& u : rects) {
        left = std::min(left, u.x);
        top = std::min(top, u.y);
        right = std::max(right, u.x + u.w);
        bottom = std::max(bottom, u.y + u.h);
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

bool Screen::open(const WindowOptions& options, std::string& error) {
    aspect_ = options.aspect;
    look_ = options.look;
    frame_.set_look(options.look);
    const ViewRect size = window_size(1, options.aspect);
    // On a high-density display the picture is drawn in the display's own pixels (the
    // renderer's output size), so every picture pixel is a block of whole device pixels.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = create_window(options, size, flags);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, 0);
        }
    }
    if (renderer_ != nullptr && renders_in_software(renderer_)) {
        // A fresh window with no rendering context, so that its plain surface can be used;
        // SDL must not put that surface on a renderer of its own either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = create_window(options, size, flags);
        if (window_ == nullptr) {
            error = SDL_GetError();
            return false;
        }
        software_ = true;
#ifdef ZFDK_X11
        x11_ = X11Image::open(window_);
#endif
        return true;
    }
    if (renderer_ != nullptr) {
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    }
    if (picture_ == nullptr) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    return true;
}

void Screen::close() {
#ifdef ZFDK_X11
    x11_.reset();
#endif
    for (SDL_Texture* texture : {sharp_, crt_, picture_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    sharp_ = nullptr;
    crt_ = nullptr;
    picture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    sharp_k_ = 0;
}

void Screen::show(bool shown) {
#ifdef ZFDK_X11
    // SDL's show and hide wait for the server's word that it is done.
    if (!call_while_displayed(shown ? SDL_ShowWindow : SDL_HideWindow, window_)) {
        return;
    }
#else
    (shown ? SDL_ShowWindow : SDL_HideWindow)(window_);
#endif
    if (shown) {
        SDL_RaiseWindow(window_);
    }
}

void Screen::draw(const uint32_t* argb, const PictureChanges* changes) {
    if (software_) {
        draw_in_software(argb, changes);
        return;
    }
    if (look_ == Look::Crt) {
        if (draw_crt_texture(argb, changes)) {
            return;
        }
        look_ = Look::Sharp;  // no texture that large: the sharp look, drawn in full
        changes = nullptr;
    }
    draw_on_card(argb, changes);
}

// The sharp look on a graphics card: the changed box up to the 320 x 200 texture, enlarged to
// the sharp texture and filtered down to the picture's place.
void Screen::draw_on_card(const uint32_t* argb, const PictureChanges* changes) {
    if (changes == nullptr) {
        SDL_UpdateTexture(picture_, nullptr, argb, kScreenWidth * sizeof(uint32_t));
    } else {
        // Only the box around the changed stretches goes up to the texture.
        int left = kScreenWidth;
        int right = -1;
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for_each_run((*changes)[static_cast<size_t>(y)], [&](const ChangedColumns& c) {
                left = std::min(left, c.first);
                right = std::max(right, c.last);
                top = top < 0 ? y : top;
                bottom = y;
            });
        }
        if (right < 0) {
            return;
        }
        const SDL_Rect box{left, top, right - left + 1, bottom - top + 1};
        SDL_UpdateTexture(picture_, &box, argb + top * kScreenWidth + left,
                          kScreenWidth * sizeof(uint32_t));
    }
    const ViewRect r = picture_rect();
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    update_sharp_texture(r);
    SDL_Texture* source = picture_;
    if (sharp_ != nullptr && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        source = sharp_;
    }
    present(source, dest);
}

// Shows `texture` at `dest` on black.
void Screen::present(SDL_Texture* texture, const SDL_Rect& dest) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

// Makes the sharp texture fit the current picture area; null when targets are not available.
void Screen::update_sharp_texture(const ViewRect& rect) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        return;
    }
    const int k = sharp_factor(rect, info.max_texture_width, info.max_texture_height);
    if (sharp_ != nullptr && k == sharp_k_) {
        return;
    }
    if (sharp_ != nullptr) {
        SDL_DestroyTexture(sharp_);
    }
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kScreenWidth * k, kScreenHeight * k);
    sharp_k_ = k;
    if (sharp_ != nullptr) {
        SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(sharp_, SDL_BLENDMODE_NONE);
    }
}

// The CRT look on a graphics card: the processor draws the picture's place in the look, as
// every window that draws on the processor does, into a texture of that size copied 1:1.
// False when no such texture can be had.
bool Screen::draw_crt_texture(const uint32_t* argb, const PictureChanges* changes) {
    const ViewRect r = picture_rect();
    if (r.w <= 0 || r.h <= 0) {
        return true;
    }
    int w = 0;
    int h = 0;
    if (crt_ != nullptr) {
        SDL_QueryTexture(crt_, nullptr, nullptr, &w, &h);
    }
    if (crt_ == nullptr || w != r.w || h != r.h) {
        if (crt_ != nullptr) {
            SDL_DestroyTexture(crt_);
        }
        crt_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 r.w, r.h);
        if (crt_ == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(crt_, SDL_BLENDMODE_NONE);
        crt_pixels_.assign(static_cast<size_t>(r.w) * r.h, 0xFF000000u);
        frame_.forget();
    }
    const FrameImage image{crt_pixels_.data(), r.w, r.h, r.w * 4};
    const std::vector<ViewRect>& written =
        frame_.draw(argb, changes, image, ViewRect{0, 0, r.w, r.h});
    if (written.empty()) {
        return true;
    }
    const SDL_Rect box = bounding_box(written);
    SDL_UpdateTexture(crt_, &box, image.pixels + static_cast<size_t>(box.y) * r.w + box.x,
                      image.pitch);
    present(crt_, SDL_Rect{r.x, r.y, r.w, r.h});
    return true;
}

void Screen::draw_in_software(const uint32_t* argb, const PictureChanges* changes) {
#ifdef ZFDK_X11
    if (x11_ != nullptr) {
        if (draw_in_x11_image(argb, changes)) {
            return;
        }
        x11_.reset();  // the window's surface serves from now on
    }
#endif
    draw_in_surface(argb, changes);
}

#ifdef ZFDK_X11
// False when the image cannot be had.
bool Screen::draw_in_x11_image(const uint32_t* argb, const PictureChanges* changes) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    bool fresh = false;
    if (!x11_->prepare(w, h, fresh)) {
        return false;
    }
    if (fresh) {
        frame_.forget();
    }
    const FrameImage image{x11_->pixels(), w, h, x11_->pitch()};
    x11_->show(frame_.draw(argb, changes, image, letterbox(w, h, aspect_)));
    return true;
}
#endif

// SDL's window surface; where its pixels are not 0xRRGGBB in 32 bits the frame is drawn into
// a copy and converted in full.
void Screen::draw_in_surface(const uint32_t* argb, const PictureChanges* changes) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    const int w = surface->w;
    const int h = surface->h;
    const ViewRect place = letterbox(w, h, aspect_);
    const SDL_PixelFormat* f = surface->format;
    const bool direct = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u &&
                        f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    FrameImage image{static_cast<uint32_t*>(surface->pixels), w, h, surface->pitch};
    if (!direct) {
        staging_.resize(static_cast<size_t>(w) * h);
        image = FrameImage{staging_.data(), w, h, w * 4};
    }
    const std::vector<ViewRect>& written = frame_.draw(argb, changes, image, place);
    if (!direct && !written.empty()) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, staging_.data(), w * 4, f->format,
                          surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (written.empty()) {
        return;
    }
    if (!direct) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    update_rects_.clear();
    for (const ViewRect& u : written) {
        update_rects_.push_back(SDL_Rect{u.x, u.y, u.w, u.h});
    }
    SDL_UpdateWindowSurfaceRects(window_, update_rects_.data(),
                                 static_cast<int>(update_rects_.size()));
}

bool Screen::place(const std::function<ViewRect(const ViewRect& room)>& place_in) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || unmanaged_full_ ||
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const ViewRect at = place_in(ViewRect{usable.x + left, usable.y + top, usable.w - left - right,
                                          usable.h - top - bottom});
    SDL_SetWindowSize(window_, at.w, at.h);
    SDL_SetWindowPosition(window_, at.x, at.y);
    return true;
}

void Screen::toggle_fullscreen(bool managed) {
    if (managed) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // With nobody to honour a fullscreen request the window is resized over the whole display
    // itself, so that its size and the picture laid out for it agree.
    if (unmanaged_full_) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        unmanaged_full_ = false;
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    unmanaged_full_ = true;
}

ViewRect Screen::picture_rect() const {
    int w = 0;
    int h = 0;
#ifdef ZFDK_X11
    const bool x11_image = x11_ != nullptr;
#else
    const bool x11_image = false;
#endif
    if (software_ && x11_image) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    } else if (software_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        w = surface != nullptr ? surface->w : 0;
        h = surface != nullptr ? surface->h : 0;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return letterbox(w, h, aspect_);
}

double Screen::pixels_per_point() const {
    int window_w = 0;
    int window_h = 0;
    int out_w = 0;
    int out_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    if (software_) {
        SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    }
    return window_w > 0 ? static_cast<double>(out_w) / window_w : 1.0;
}

}  // namespace pc
