// The one place that loads X libraries and looks into SDL's window for its X11 side.
#include "platform/x11/x11_link.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace pc {

void* x11_symbol(const char* soname, const char* name) {
    // A library already loaded (by SDL or an earlier call) is only looked up again.
    void* library = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
    return library != nullptr ? dlsym(library, name) : nullptr;
}

bool x11_window_of(SDL_Window* window, Display*& display, Window& x_window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    x_window = info.info.x11.window;
    return true;
}

}  // namespace pc
