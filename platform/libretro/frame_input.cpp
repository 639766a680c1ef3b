// Each frame is a byte of flags, then the fields it flags: the mouse's motion, a changed field
// of what is held (buttons, a touch, the pad, the stick), the keys. Flags 0 starts a run of
// idle frames whose length follows (7 bits a byte, low first).
#include "platform/libretro/frame_input.h"

#include <algorithm>

namespace pc {
namespace {

// Packs a session's frames into a byte string and turns such a string back into frames. FrameLog
// compares each new frame with the last one kept, writes just what differs, and counts idle frames
// until a busy one or a request for the packed copy closes the run. unpack_frames carries the same
// held state forward through Reader to rebuild the frames. Writer and reader share the flag
// values, the field order and the field widths, so these must change together, and strings already
// packed depend on them.
constexpr uint8_t kMotion = 1;
constexpr uint8_t kMouseButtons = 2;
constexpr uint8_t kTouch = 4;
constexpr uint8_t kPad = 8;
constexpr uint8_t kStick = 16;
constexpr uint8_t kKeys = 32;
constexpr size_t kMostKeys = 255;  // a frame's keys beyond these are left out

// Low byte first whatever the host's byte order: 0x1234 in two bytes goes out as 34 12.
void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The high bit of a length byte says that another follows. A run of 300 becomes 00 AC 02: the zero
// flags, 300 & 0x7F = 0x2C with the high bit set, then 300 >> 7 = 2.
void put_run(std::string& out, uint64_t run) {
    out += '\0';
    do {
        out += static_cast<char>((run & 0x7F) | (run > 0x7F ? 0x80 : 0));
        run >>= 7;
    } while (run != 0);
}

// Motion and keys belong to one frame, so they are tested against nothing rather than against the
// last frame: the same motion twice is written twice. The other fields are held, and are written
// when they change.
uint8_t flags_of(const FrameInput& f, const FrameInput& last) {
    uint8_t flags = 0;
    if (f.mouse_dx != 0 || f.mouse_dy != 0) {
        flags |= kMotion;
    }
    if (f.mouse_buttons != last.mouse_buttons) {
        flags |= kMouseButtons;
    }
    if (f.touching != last.touching || f.touch_x != last.touch_x || f.touch_y != last.touch_y) {
        flags |= kTouch;
    }
    if (f.pad_buttons != last.pad_buttons) {
        flags |= kPad;
    }
    if (f.stick_x != last.stick_x || f.stick_y != last.stick_y) {
        flags |= kStick;
    }
    if (!f.keys.empty()) {
        flags |= kKeys;
    }
    return flags;
}

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}
    bool at_end() const {
        return at_ >= s_.size();
    }
    // Takes all the bytes or none. at_ moves only after this check and so never passes the size,
    // which keeps the subtraction from wrapping.
    bool get(uint64_t& value, int bytes) {
        if (s_.size() - at_ < static_cast<size_t>(bytes)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<uint64_t>(static_cast<uint8_t>(s_[at_++])) << (8 * i);
        }
        return true;
    }
    template <typename T>
    bool get_as(T& out, int bytes) {
        uint64_t v = 0;
        if (!get(v, bytes)) {
            return false;
        }
        // The cast to a signed 16-bit type brings the sign back: FF FF reads as 65535 and becomes
        // -1.
        out = static_cast<T>(v);
        return true;
    }
    bool get_run(uint64_t& run) {
        run = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint64_t byte = 0;
            if (!get(byte, 1)) {
                return false;
            }
            run |= (byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                // A run of length zero is refused, as append never leaves one.
                return run > 0;
            }
        }
        return false;
    }

private:
    const std::string& s_;
    size_t at_ = 0;
};

}  // namespace

// The idle run starts at zero even if the packed text ends in one; idle frames that follow form a
// second run, which unpack_frames reads just as well.
FrameLog::FrameLog(std::string packed, uint64_t frames, FrameInput last)
    : packed_(std::move(packed)), frames_(frames), last_(std::move(last)) {
    last_.keys.clear();
}

void FrameLog::append(const FrameInput& f) {
    ++frames_;
    const uint8_t flags = flags_of(f, last_);
    if (flags == 0) {
        ++idle_run_;
        return;
    }
    // The open run came before this frame, so it must be written first or the frames would replay
    // out of order.
    if (idle_run_ > 0) {
        put_run(packed_, idle_run_);
        idle_run_ = 0;
    }
    packed_ += static_cast<char>(flags);
    if (flags & kMotion) {
        put(packed_, static_cast<uint16_t>(f.mouse_dx), 2);
        put(packed_, static_cast<uint16_t>(f.mouse_dy), 2);
    }
    if (flags & kMouseButtons) {
        put(packed_, f.mouse_buttons, 1);
    }
    if (flags & kTouch) {
        put(packed_, f.touching ? 1 : 0, 1);
        put(packed_, static_cast<uint16_t>(f.touch_x), 2);
        put(packed_, static_cast<uint16_t>(f.touch_y), 2);
    }
    if (flags & kPad) {
        put(packed_, f.pad_buttons, 2);
    }
    if (flags & kStick) {
        put(packed_, static_cast<uint16_t>(f.stick_x), 2);
        put(packed_, static_cast<uint16_t>(f.stick_y), 2);
    }
    if (flags & kKeys) {
        // The count is stored in one byte, hence the limit.
        const size_t count = std::min(f.keys.size(), kMostKeys);
        put(packed_, count, 1);
        for (size_t i = 0; i < count; ++i) {
            const KeyPress& k = f.keys[i];
            put(packed_, k.down ? 1 : 0, 1);
            put(packed_, k.keycode, 2);
            put(packed_, k.character, 4);
            put(packed_, k.mods, 2);
        }
    }
    last_ = f;
    last_.keys.clear();
}

std::string FrameLog::packed() const {
    // The run is closed in the copy alone, so the log's own run can go on growing after a save.
    std::string out = packed_;
    if (idle_run_ > 0) {
        put_run(out, idle_run_);
    }
    return out;
}

size_t FrameLog::size() const {
    // An upper bound for an open run: one zero flag byte and at most ten length bytes, since 64
    // bits at 7 a byte need ten.
    return packed_.size() + (idle_run_ > 0 ? 11 : 0);
}

// Appends to `frames`; on false, the frames read before the bad spot stay in it.
bool unpack_frames(const std::string& packed, std::vector<FrameInput>& frames) {
    Reader r(packed);
    FrameInput held;
    while (!r.at_end()) {
        uint8_t flags = 0;
        if (!r.get_as(flags, 1)) {
            return false;
        }
        if (flags == 0) {
            uint64_t run = 0;
            if (!r.get_run(run)) {
                return false;
            }
            frames.insert(frames.end(), run, held);
            continue;
        }
        // An unknown flag would bring a field of unknown length, and nothing after it could be
        // read in step.
        if (flags & ~(kMotion | kMouseButtons | kTouch | kPad | kStick | kKeys)) {
            return false;
        }
        FrameInput f = held;
        bool ok = true;
        if (flags & kMotion) {
            ok = ok && r.get_as(f.mouse_dx, 2) && r.get_as(f.mouse_dy, 2);
        }
        if (flags & kMouseButtons) {
            ok = ok && r.get_as(f.mouse_buttons, 1);
        }
        if (flags & kTouch) {
            ok = ok && r.get_as(f.touching, 1) && r.get_as(f.touch_x, 2) && r.get_as(f.touch_y, 2);
        }
        if (flags & kPad) {
            ok = ok && r.get_as(f.pad_buttons, 2);
        }
        if (flags & kStick) {
            ok = ok && r.get_as(f.stick_x, 2) && r.get_as(f.stick_y, 2);
        }
        if (flags & kKeys) {
            size_t count = 0;
            ok = ok && r.get_as(count, 1);
            for (size_t i = 0; ok && i < count; ++i) {
                KeyPress k;
                ok = r.get_as(k.down, 1) && r.get_as(k.keycode, 2) && r.get_as(k.character, 4) &&
                     r.get_as(k.mods, 2);
                f.keys.push_back(k);
            }
        }
        if (!ok) {
            return false;
        }
        frames.push_back(f);
        // What is held passes to the next frame; motion and keys are dropped, or an idle run would
        // repeat them in each of its frames.
        held = f;
        held.mouse_dx = 0;
        held.mouse_dy = 0;
        held.keys.clear();
    }
    return true;
}

}  // namespace pc
