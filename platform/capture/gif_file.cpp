// giflib encoder for GifRecorder. Hold times are in hundredths of a second, taken from the
// clock at each picture so that rounding never accumulates; a palette other than the first
// picture's travels as a local colour map with that picture.
#include "platform/capture/gif_file.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/capture/png_file.h"
#include "platform/capture/replace_file.h"
#include "platform/machine/output_path.h"

namespace pc {
namespace {

ColorMapObject* make_map(const std::array<uint8_t, 768>& dac) {
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int k = 0; k < 256; ++k) {
        map->Colors[k].Red = expand6(dac[3 * k]);
        map->Colors[k].Green = expand6(dac[3 * k + 1]);
        map->Colors[k].Blue = expand6(dac[3 * k + 2]);
    }
    return map;
}

}  // namespace

GifRecorder::~GifRecorder() {
    if (gif_ != nullptr) {
        int err = 0;
        EGifCloseFile(gif_, &err);
        remove_temp();
    }
}

bool GifRecorder::open(const std::string& path, std::string& error) {
    // Through a link, the file it names is replaced and the link stays.
    path_ = link_target(path);
    named_ = path_ == path ? path : path + " -> " + path_;
    int fd = -1;
    if (is_special_file(path_)) {
        // A device or a pipe is written in place: a rename would replace the device itself.
        temp_path_.clear();
        fd = open_in_place(path_);
    } else if (const std::string why = why_not_writable(path_, false); !why.empty()) {
        error = named_ + ": cannot write: " + why;
        return false;
    } else {
        fd = create_temp_beside(path_, temp_path_);
    }
    if (fd < 0) {
        error = named_ + ": cannot write: " + std::strerror(errno);
        return false;
    }
    int err = 0;
    gif_ = EGifOpenFileHandle(fd, &err);
    if (gif_ == nullptr) {
        close(fd);
        remove_temp();
        error = named_ + ": cannot write: " + GifErrorString(err);
        return false;
    }
    return true;
}

void GifRecorder::remove_temp() {
    if (!temp_path_.empty()) {
        std::remove(temp_path_.c_str());
    }
}

void GifRecorder::note_failure(int gif_error) {
    if (!failed_) {
        // The system's cause when a write failed, else giflib's own.
        const bool system = gif_error == E_GIF_ERR_WRITE_FAILED ||
                            gif_error == E_GIF_ERR_DISK_IS_FULL ||
                            gif_error == E_GIF_ERR_CLOSE_FAILED;
        cause_ = system && errno != 0 ? std::strerror(errno) : GifErrorString(gif_error);
        failed_ = true;
    }
}

void GifRecorder::add(const Picture& picture, const std::array<uint8_t, 768>& dac,
                      uint64_t time_ms) {
    if (gif_ == nullptr || failed_) {
        return;
    }
    if (has_pending_ && picture == pending_ && dac == pending_dac_) {
        return;  // the same picture simply stays longer
    }
    if (has_pending_) {
        errno = 0;
        if (!write_pending(time_ms)) {
            note_failure(gif_->Error);
            return;
        }
    }
    pending_ = picture;
    pending_dac_ = dac;
    pending_since_ms_ = time_ms;
    has_pending_ = true;
}

bool GifRecorder::write_pending(uint64_t until_ms) {
    if (!has_written_) {
        global_dac_ = pending_dac_;
        ColorMapObject* map = make_map(global_dac_);
        const int ok = EGifPutScreenDesc(gif_, kScreenWidth, kScreenHeight, 8, 0, map);
        GifFreeMapObject(map);
        // Loop forever, as a viewer expects of a short clip.
        const unsigned char loop_app[] = "NETSCAPE2.0";
        const unsigned char loop_count[] = {1, 0, 0};
        if (ok == GIF_ERROR ||
            EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 11, loop_app) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 3, loop_count) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
            return false;
        }
    }
    const bool same_palette = pending_dac_ == global_dac_;
    // Only the rectangle that changed is stored; the viewer keeps the rest.
    int x0 = 0, y0 = 0, x1 = kScreenWidth - 1, y1 = kScreenHeight - 1;
    if (has_written_ && same_palette) {
        x0 = kScreenWidth;
        y0 = kScreenHeight;
        x1 = -1;
        y1 = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (pending_[y * kScreenWidth + x] != written_[y * kScreenWidth + x]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {  // only the palette went back: store one pixel to carry the hold time
            x0 = x1 = y0 = y1 = 0;
        }
    }
    const uint64_t hold = until_ms / 10 - pending_since_ms_ / 10;
    const unsigned delay = static_cast<unsigned>(std::min<uint64_t>(hold, 65535));
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = static_cast<int>(delay);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_ERROR) {
        return false;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    ColorMapObject* local = same_palette ? nullptr : make_map(pending_dac_);
    const int ok = EGifPutImageDesc(gif_, x0, y0, w, h, false, local);
    if (local != nullptr) {
        GifFreeMapObject(local);
    }
    if (ok == GIF_ERROR) {
        return false;
    }
    for (int y = y0; y <= y1; ++y) {
        if (EGifPutLine(gif_, &pending_[y * kScreenWidth + x0], w) == GIF_ERROR) {
            return false;
        }
    }
    written_ = pending_;
    has_written_ = true;
    return true;
}

bool GifRecorder::finish(uint64_t end_ms, std::string& error) {
    if (gif_ == nullptr) {
        return true;
    }
    errno = 0;
    if (!failed_ && has_pending_ && !write_pending(std::max(end_ms, pending_since_ms_ + 100))) {
        // The last picture gets at least a tenth of a second so a viewer shows it.
        note_failure(gif_->Error);
    }
    int err = 0;
    errno = 0;
    if (EGifCloseFile(gif_, &err) == GIF_ERROR) {
        note_failure(err);
    }
    gif_ = nullptr;
    if (failed_ || !has_written_) {
        remove_temp();
        error = named_ + ": " +
                (failed_ ? "cannot write: " + cause_ : std::string("no picture was shown"));
        return false;
    }
    std::string reason;
    if (!temp_path_.empty() && !replace_with(temp_path_, path_, reason)) {
        error = named_ + ": cannot write: " + reason;
        remove_temp();
        return false;
    }
    return true;
}

}  // namespace pc
