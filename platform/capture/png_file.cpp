// Indexed PNG writing and reading with libpng. The picture is encoded in memory first, so the
// file itself is one plain write to a temporary name, flushed and renamed into place: any
// failure leaves the old file (or none) in place and names the system's cause.
#include "platform/capture/png_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/capture/replace_file.h"
#include "platform/machine/output_path.h"
#include "platform/machine/picture.h"

namespace pc {
namespace {

// libpng reports a failure here: the message is kept and control jumps back to the caller's
// setjmp. Only trivially destructible frames lie between the two.
struct PngFailure {
    std::jmp_buf jump;
    char message[160];
};

// libpng requires that an error handler does not return, hence the jump. The text is copied first,
// cut to 159 characters and a zero, so that the caller can read it after the png structures are
// destroyed.
void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Memory needs no flush, but the function must exist: given a null pointer, libpng falls back to
// its stdio flush and would treat the vector as a FILE.
void no_flush(png_structp) {}

// Appends a whole PNG to `out`; `indices` must hold width * height bytes, row after row without
// padding. On false, `failure.message` has the cause and `out` may hold a partial file.
bool encode(const uint8_t* indices, int width, int height, const std::array<uint8_t, 768>& dac,
            int transparent, std::vector<uint8_t>& out, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "%s", "out of memory");
        return false;
    }
    // setjmp gives 0 on the direct call and 1 when on_png_error jumps back, so any libpng failure
    // below ends here. png and info are not changed after this point, which keeps their values
    // valid after the jump.
    if (setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_color colours[256];
    for (int k = 0; k < 256; ++k) {
        colours[k].red = expand6(dac[3 * k]);
        colours[k].green = expand6(dac[3 * k + 1]);
        colours[k].blue = expand6(dac[3 * k + 2]);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 256);
    // A value outside 0 ... 255, such as a negative one, writes no alpha chunk, and the picture
    // stays fully opaque.
    if (transparent >= 0 && transparent < 256) {
        // Every entry up to the transparent one needs its alpha; only that one is clear.
        png_byte alpha[256];
        std::memset(alpha, 255, sizeof alpha);
        alpha[transparent] = 0;
        // For transparent = 5 six alpha bytes go out, five of 255 and then a 0; the PNG standard
        // takes entries without an alpha byte as opaque.
        png_set_tRNS(png, info, alpha, transparent + 1, nullptr);
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, indices + static_cast<size_t>(y) * static_cast<size_t>(width));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Fills the outputs as it goes, so they are meaningful only when it returns true. The vector
// belongs to the caller, so a jump out of libpng skips no destructor here.
bool decode(FILE* file, std::vector<uint8_t>& indices, int& width, int& height,
            std::array<uint8_t, 768>& rgb8, PngFailure& failure) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "%s", "out of memory");
        return false;
    }
    if (setjmp(failure.jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8) {
        // Raised through libpng, so that this refusal takes the same cleanup path as a damaged
        // file. An indexed PNG of 1, 2 or 4 bits is refused too.
        png_error(png, "not an 8-bit indexed PNG");
    }
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // A palette may have fewer than 256 entries; the rest stay black.
    rgb8.fill(0);
    for (int k = 0; k < count && k < 256; ++k) {
        rgb8[3 * k] = colours[k].red;
        rgb8[3 * k + 1] = colours[k].green;
        rgb8[3 * k + 2] = colours[k].blue;
    }
    indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Gives 7 for an interlaced file and 1 otherwise. Each pass runs over all rows in the same
    // buffer, because a later pass adds pixels to what the earlier ones left there.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_read_row(png, indices.data() + static_cast<size_t>(y) * width, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// write may take only part of the data, so the loop goes on from `done` until nothing is left. On
// false, errno names the cause for the caller's message.
bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the call before any byte is written is no failure; the same
        // piece is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno, so one is supplied; otherwise the message would name
        // some older error.
        if (n == 0) {
            errno = EIO;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Always returns false, so a caller can set the message and leave in one statement.
bool fail(std::string& error, const std::string& path, const char* cause) {
    error = path + ": cannot write: " + cause;
    return false;
}

}  // namespace

bool encode_indexed_png(const uint8_t* indices, int width, int height,
                        const std::array<uint8_t, 768>& dac, std::vector<uint8_t>& bytes,
                        std::string& error, int transparent) {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    PngFailure failure{};
    bytes.clear();
    if (!encode(indices, width, height, dac, transparent, bytes, failure)) {
        error = failure.message;
        return false;
    }
    return true;
}

// Encoding comes first, so a picture that cannot be encoded never touches the target.
bool write_indexed_png(const std::string& path, const uint8_t* indices, int width, int height,
                       const std::array<uint8_t, 768>& dac, std::string& error, int transparent) {
    std::vector<uint8_t> bytes;
    std::string cause;
    if (!encode_indexed_png(indices, width, height, dac, bytes, cause, transparent)) {
        return fail(error, path, cause.c_str());
    }
    // Through a link, the file it names is replaced and the link stays.
    const std::string target = link_target(path);
    const std::string named = target == path ? path : path + " -> " + target;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return fail(error, named, std::strerror(EISDIR));
    }
    if (is_special_file(target)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written in place: renaming a file over
        // it would replace the device itself.
        const int fd = open_in_place(target);
        bool ok = fd >= 0 && write_all(fd, bytes);
        // Saved at once, because close may overwrite the errno of a failed open or write. A close
        // failure is reported only when the writing itself went well, so the first cause is the
        // one named.
        const int cause_errno = errno;
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            return fail(error, named, std::strerror(errno));
        }
        return ok || fail(error, named, std::strerror(cause_errno));
    }
    std::string temp;
    const int fd = create_temp_beside(target, temp);
    if (fd < 0) {
        return fail(error, named, std::strerror(errno));
    }
    // The flush comes before the rename, so that the final name does not come to stand for data
    // that has not reached the disk. A failed write skips the flush and keeps its errno.
    bool ok = write_all(fd, bytes) && flush_to_disk(fd);
    std::string reason = ok ? "" : std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    // Reached only after a good close; replace_with puts its own cause into `reason`.
    if (ok && !replace_with(temp, target, reason)) {
        ok = false;
    }
    // Every failure since the temporary file was created ends here, where that file is removed.
    // The cause is already held as text, so unlink cannot change it.
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, named, reason.c_str());
    }
    return true;
}

bool read_indexed_png(const std::string& path, std::vector<uint8_t>& indices, int& width,
                      int& height, std::array<uint8_t, 768>& rgb8, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    PngFailure failure{};
    // decode catches libpng's jumps itself and returns normally, so the file is closed on failure
    // as well.
    const bool ok = decode(file, indices, width, height, rgb8, failure);
    std::fclose(file);
    if (!ok) {
        error = path + ": cannot read: " + failure.message;
    }
    return ok;
}

}  // namespace pc
