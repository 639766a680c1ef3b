// A page built without the catching of exceptions (cmake/web_site.cmake) still ends its program
// when the machine stops it (a watched recording's end): where the entry would catch the stop,
// the throw itself says why, tells the page the status and leaves the program, the runtime
// kept for the page.
#ifdef ZFDK_NO_EXCEPTION_CATCHING
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*)(void*)) {
    if (*type == typeid(pc::Stop)) {
        const pc::Stop& stop = *static_cast<const pc::Stop*>(thrown);
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", stop.message.c_str());
        pc::host().ended(stop.status);
        emscripten_exit_with_live_runtime();
    }
    std::abort();
}
#endif
