// Fuzz target for load_mouse_cursor on arbitrary file contents. The bytes go into an in-memory
// file opened by its /proc/self/fd path, so no file is left behind. An opened file always loads:
// the result is 1 and the driver holds exactly the mask block in typ, with the hot spot and mask
// bytes that strtol reads from the same text (compared while no number overflows a long).
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "platform/machine/machine.h"

namespace {

int memory_file() {
    static const int fd = memfd_create("cursor", 0);
    return fd;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The first 66 numbers of the text as strtol reads them, up to the first that is not a number;
// false when one is out of range (then the low bits cannot be compared).
bool reference_numbers(const uint8_t* data, size_t size, std::vector<long>& numbers) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* p = text.c_str();
    while (numbers.size() < 66) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(p, &end, 10);
        if (end == p) {
            break;
        }
        if (errno == ERANGE) {
            return false;
        }
        numbers.push_back(value);
        p = end;
    }
    return true;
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
    check(load_mouse_cursor(path.c_str()) == 1);
    const pc::MouseDriver& driver = pc::machine().mouse;
    check(std::equal(driver.masks.begin(), driver.masks.end(), typ));

    std::vector<long> numbers;
    if (!reference_numbers(data, size, numbers)) {
        return 0;
    }
    std::array<uint8_t, 64> expected = builtin;
    for (size_t k = 2; k < numbers.size(); ++k) {
        expected[k - 2] = static_cast<uint8_t>(numbers[k]);
    }
    check(std::equal(expected.begin(), expected.end(), typ));
    check(driver.hot_x == (numbers.size() > 0 ? static_cast<int16_t>(numbers[0]) : 0));
    check(driver.hot_y == (numbers.size() > 1 ? static_cast<int16_t>(numbers[1]) : 0));
    return 0;
}
