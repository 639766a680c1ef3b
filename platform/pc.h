// The emulated PC the library runs on: BIOS video, the video window at A000h, the colour
// registers, the retrace status port, the INT 33h mouse driver, the console and the delay.
// Library code reaches the display, mouse, keyboard and clock only through these calls;
// a host backend (window or headless) sits underneath and is invisible from here.
#pragma once

#include <cstdint>

#include "platform/program.h"  // the console calls and the delay
#include "platform/screen_size.h"

namespace pc {

constexpr uint32_t kVideoWindowSize = 65536;  // the whole window at segment A000h

// --- BIOS video service (INT 10h) ---------------------------------------------------------

// Service 00h: set a video mode. Mode 13h clears the image to 0 and loads the default palette.
void bios_set_mode(uint8_t mode);
// Service 0Fh: the current video mode.
uint8_t bios_current_mode();
// The console's return to the text mode found at start-up (reads 0Fh, sets it back if needed).
void console_restore_text_mode();

// Registers of the display-combination query (service 1A00h) on return.
struct DisplayCombination {
    uint8_t al;  // 1Ah when the BIOS supports the query
    uint8_t bl;  // active display code
    uint8_t bh;  // alternate display code
};
// Service 1A00h: the display-combination query.
DisplayCombination bios_display_combination();

// Service 1010h: set one colour register (6-bit components; higher bits are dropped).
void dac_set(uint8_t reg, uint8_t r, uint8_t g, uint8_t b);
// Service 1012h: set `count` registers from `first` on, from a table of 16-bit entries (r, g, b
// each), as a caller whose table is wider than bytes hands it over: each entry's low 6 bits are
// stored. Registers past 255 do not exist and are not written.
void dac_write_block16(uint16_t first, uint16_t count, const uint16_t* rgb);
// Service 1015h: read one colour register.
void dac_read(uint8_t reg, uint8_t& r, uint8_t& g, uint8_t& b);

// --- Video memory window (segment A000h) --------------------------------------------------

// The 65 536-byte window; the first 64 000 bytes are the image, row by row.
uint8_t* video_window();
// Byte store at a 16-bit offset of the window.
inline void vram_store(uint16_t offset, uint8_t value) {
    video_window()[offset] = value;
}
// Byte fetch at a 16-bit offset of the window.
inline uint8_t vram_fetch(uint16_t offset) {
    return video_window()[offset];
}
// Block fill of `count` bytes from `offset` on; the fill stops at the end of the window.
void vram_fill(uint16_t offset, uint8_t value, uint32_t count);

// --- VGA input status register (port 3DAh) ------------------------------------------------

constexpr uint8_t kRetraceBit = 8;
// A read of port 3DAh: bit 3 is set while the display is in its vertical retrace (70 times a
// second, on the platform clock). A read outside the retrace lets time pass until the next
// retrace begins, so a polling loop sleeps instead of spinning.
uint8_t read_input_status();

// --- Mouse driver (INT 33h) ---------------------------------------------------------------

// The registers a mouse-driver call takes and gives. `mask_block` stands for ES:DX of
// service 9 (the 64-byte cursor mask block).
struct MouseRegs {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    const uint8_t* mask_block = nullptr;
};
// INT 33h with the service number in ax: services 0, 1, 2, 3, 4, 7, 8, 9 and 0Fh.
void int33(MouseRegs& regs);

}  // namespace pc
