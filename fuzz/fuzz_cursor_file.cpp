// Fuzz target for load_mouse_cursor on arbitrary file contents. The bytes go into an in-memory
// file opened by its /proc/self/fd path, so no file is left behind. An opened file always loads:
// the result is 1 and the driver holds exactly the mask block in typ.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mouse/mouse.h"
#include "platform/machine/machine.h"

namespace {

int memory_file() {
    static const int fd = memfd_create("cursor", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every run starts from the built-in block, whatever the run before loaded.
    static const std::array<uint8_t, 64> builtin = [] {
        std::array<uint8_t, 64> block{};
        std::copy(typ, typ + 64, block.begin());
        return block;
    }();
    std::copy(builtin.begin(), builtin.end(), typ);

    const int fd = memory_file();
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();  // the harness itself failed
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    pc::reset_machine();
    if (load_mouse_cursor(path.c_str()) != 1) {
        std::abort();
    }
    const auto& masks = pc::machine().mouse.masks;
    if (!std::equal(masks.begin(), masks.end(), typ)) {
        std::abort();
    }
    return 0;
}
