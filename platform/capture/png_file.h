// Indexed PNG files: a picture of palette indices with the 256 colour registers as its palette.
// Writing goes through a temporary file in the same folder and a rename, so a reader never
// sees a half-written picture. Relies on libpng.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Encodes width x height indices as an 8-bit indexed PNG whose palette is the 6-bit `dac`
// widened to 8 bits; index `transparent` (if 0 ... 255) is fully transparent.
bool encode_indexed_png(const uint8_t* indices, int width, int height,
                        const std::array<uint8_t, 768>& dac, std::vector<uint8_t>& bytes,
                        std::string& error, int transparent = -1);
// Writes such a PNG to `path`; on failure leaves no file behind and sets a one-line `error`
// naming the cause. An existing device or pipe is written in place, never replaced; a link is
// followed and the file it names replaced.
bool write_indexed_png(const std::string& path, const uint8_t* indices, int width, int height,
                       const std::array<uint8_t, 768>& dac, std::string& error,
                       int transparent = -1);
// Reads an 8-bit indexed PNG: its indices row by row and its palette as stored (missing
// entries 0).
bool read_indexed_png(const std::string& path, std::vector<uint8_t>& indices, int& width,
                      int& height, std::array<uint8_t, 768>& rgb8, std::string& error);

}  // namespace pc
