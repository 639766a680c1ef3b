// Installing a cursor shape: mouse_typ hands a mask block and hot spot to driver service 9, and
// load_mouse_cursor reads a hot spot and 64 mask bytes from a text file of decimal integers into
// typ and installs it. Relies on the platform's INT 33h service and C stdio.
#include <cstdint>
#include <cstdio>

#include "mouse/mouse.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t kDefineCursor = 9;
constexpr int kMaskBytes = 64;

// The integers of a cursor file, read with the rules of fscanf's "%d": white space skipped, an
// optional sign, at least one digit. Only the reads that come after a failed one differ from a
// plain fscanf loop: the file format says a failed read consumes nothing, so every later read
// fails too, and `failed` makes that hold whatever bytes follow.
struct NumberReader {
    std::FILE* file;
    bool failed = false;
};

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// The number is kept as its low 32 bits, exact modulo 2^32 however many digits it has (where
// "%d" would overflow), so its low 8 or 16 bits are those of the written value.
bool read_number(NumberReader& in, uint32_t& value) {
    if (in.failed) {
        return false;
    }
    int c = std::fgetc(in.file);
    while (is_blank(c)) {
        c = std::fgetc(in.file);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::fgetc(in.file);
    }
    if (!is_digit(c)) {
        in.failed = true;
        return false;
    }
    uint32_t magnitude = 0;
    while (is_digit(c)) {
        magnitude = magnitude * 10u + static_cast<uint32_t>(c - '0');
        c = std::fgetc(in.file);
    }
    if (c != EOF) {
        std::ungetc(c, in.file);
    }
    value = negative ? 0u - magnitude : magnitude;
    return true;
}

}  // namespace

void mouse_typ(int16_t hx, int16_t hy, const uint8_t* buf) {
    pc::MouseRegs regs;
    regs.ax = kDefineCursor;
    regs.bx = static_cast<uint16_t>(hx);
    regs.cx = static_cast<uint16_t>(hy);
    regs.mask_block = buf;
    pc::int33(regs);
}

uint16_t load_mouse_cursor(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    std::FILE* file = std::fopen(name, "r");
    if (file == nullptr) {
        return 0;
    }
    NumberReader in{file};
    // A hot spot that cannot be read stays at (0, 0), the block's top-left pixel.
    uint32_t column = 0;
    uint32_t row = 0;
    read_number(in, column);
    read_number(in, row);
    for (int i = 0; i < kMaskBytes; ++i) {
        uint32_t value = 0;
        if (read_number(in, value)) {
            typ[i] = static_cast<uint8_t>(value);
        }
    }
    std::fclose(file);
    mouse_typ(static_cast<int16_t>(column), static_cast<int16_t>(row), typ);
    return 1;
}
