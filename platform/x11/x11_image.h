// The window's picture handed to an X server through an image in shared memory, as SDL's own
// window surface does it, but without SDL's wait for the server after every picture: the server
// says it has read the image with an event that arrives among the next ones, and only a picture
// due before that event waits for it. That saves a wake-up and a round trip on every frame.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/view/view_geometry.h"

namespace pc {

class X11Image {
public:
    // The image for `window`, or null where the window is not on X11, the server shares no
    // memory with this process, or its pixels are not 0xRRGGBB in 32 bits.
    static std::unique_ptr<X11Image> open(SDL_Window* window);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // Makes the pixels ready to be written for a window of w x h: waits for the server to have
    // read the last picture, and makes a new image when the size changed (`fresh`: its pixels
    // are not yet drawn). False when no image can be had.
    bool prepare(int w, int h, bool& fresh);
    uint32_t* pixels() const;
    int pitch() const;  // bytes a row
    // Shows these rectangles of the image in the window.
    void show(const std::vector<ViewRect>& rects);

private:
    struct Parts;
    explicit X11Image(std::unique_ptr<Parts> parts);
    void release();

    std::unique_ptr<Parts> p_;
};

}  // namespace pc
