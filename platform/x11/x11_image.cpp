// Xlib and its shared-memory extension are reached through x11_link.h; nothing links against
// them.
#include "platform/x11/x11_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/x11/x11_guard.h"
#include "platform/x11/x11_link.h"

namespace pc {
namespace {

// The calls used, looked up once.
struct Calls {
    Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*free_gc)(Display*, GC) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
    unsigned long (*next_request)(Display*) = nullptr;
    unsigned long (*last_processed)(Display*) = nullptr;
    Bool (*shm_query)(Display*) = nullptr;
    XImage* (*shm_create_image)(Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned,
                                unsigned) = nullptr;
    Bool (*shm_attach)(Display*, XShmSegmentInfo*) = nullptr;
    Bool (*shm_detach)(Display*, XShmSegmentInfo*) = nullptr;
    Bool (*shm_put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned,
                          Bool) = nullptr;
};

// F is deduced from the field passed in, so the symbol is cast to exactly the signature declared
// in Calls.
template <typename F>
bool find(const char* library, const char* name, F& f) {
    f = x11_function<F>(library, name);
    return f != nullptr;
}

// Stops at the first function missing and leaves the later fields null, so a Calls is usable only
// after true.
bool load(Calls& c) {
    return find(kXlib, "XGetWindowAttributes", c.get_window_attributes) &&
           find(kXlib, "XCreateGC", c.create_gc) && find(kXlib, "XFreeGC", c.free_gc) &&
           find(kXlib, "XFlush", c.flush) && find(kXlib, "XSync", c.sync) &&
           find(kXlib, "XSetErrorHandler", c.set_error_handler) &&
           find(kXlib, "XNextRequest", c.next_request) &&
           find(kXlib, "XLastKnownRequestProcessed", c.last_processed) &&
           find(kXext, "XShmQueryExtension", c.shm_query) &&
           find(kXext, "XShmCreateImage", c.shm_create_image) &&
           find(kXext, "XShmAttach", c.shm_attach) && find(kXext, "XShmDetach", c.shm_detach) &&
           find(kXext, "XShmPutImage", c.shm_put_image);
}

// Global because an Xlib error handler is given no pointer of the caller's.
bool g_attach_failed = false;

int on_attach_error(Display*, XErrorEvent*) {
    g_attach_failed = true;  // a server on another machine cannot see our memory
    return 0;
}

}  // namespace

// A non-null image means that segment is attached here and at the server; release() and show()
// test only that pointer.
struct X11Image::Parts {
    Calls x;
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    unsigned long last_put = 0;  // the request that showed the last picture
    bool put_pending = false;    // and the server has not yet been seen to read it
};

// The graphics context is made last, so the earlier returns leave nothing to free at the server.
// The first image comes only with prepare().
std::unique_ptr<X11Image> X11Image::open(SDL_Window* window) {
    auto p = std::make_unique<Parts>();
    if (!x11_window_of(window, p->display, p->window) || !load(p->x)) {
        return nullptr;
    }
    XWindowAttributes a{};
    if (!p->x.shm_query(p->display) || p->x.get_window_attributes(p->display, p->window, &a) == 0 ||
        a.depth != 24 || a.visual == nullptr || a.visual->red_mask != 0xFF0000u ||
        a.visual->green_mask != 0x00FF00u || a.visual->blue_mask != 0x0000FFu) {
        return nullptr;
    }
    p->visual = a.visual;
    p->gc = p->x.create_gc(p->display, p->window, 0, nullptr);
    if (p->gc == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Image>(new X11Image(std::move(p)));
}

X11Image::X11Image(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}

// The image goes first, while the display can still be used. On a lost display no request is made
// at all.
X11Image::~X11Image() {
    release();
    if (!x11_display_lost()) {
        p_->x.free_gc(p_->display, p_->gc);
    }
}

void X11Image::release() {
    Parts& p = *p_;
    if (p.image == nullptr) {
        return;
    }
    // With the display lost only this process's side is undone: the mapping and the XImage,
    // neither of which needs the server.
    if (!x11_display_lost()) {
        p.x.shm_detach(p.display, &p.segment);
        p.x.sync(p.display, False);  // the server lets go of the memory before it goes
    }
    shmdt(p.segment.shmaddr);
    p.image->data = nullptr;  // the memory was shared, not Xlib's own
    XDestroyImage(p.image);
    p.image = nullptr;
    p.put_pending = false;
}

bool X11Image::prepare(int w, int h, bool& fresh) {
    Parts& p = *p_;
    fresh = false;
    if (w <= 0 || h <= 0 || x11_display_lost()) {
        return false;
    }
    // Request numbers are compared by signed difference, which survives their wrap. With last_put
    // 120, a last processed request of 118 gives -2 and waits; 120 gives 0 and goes straight on.
    if (p.put_pending) {
        // Writing while the server still reads would show a torn picture; its answer has
        // normally come in with the events long before.
        if (static_cast<long>(p.x.last_processed(p.display) - p.last_put) < 0) {
            p.x.sync(p.display, False);
        }
        p.put_pending = false;
    }
    // The same size keeps the image, its pixels and `fresh` false.
    if (p.image != nullptr && p.image->width == w && p.image->height == h) {
        return true;
    }
    // Must come before the new image is made, since that reuses p.segment and the old segment is
    // detached through it.
    release();
    fresh = true;
    // Made without memory at first: the segment's size depends on the bytes_per_line that Xlib
    // works out here.
    XImage* image = p.x.shm_create_image(p.display, p.visual, 24, ZPixmap, nullptr, &p.segment,
                                         static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (image == nullptr) {
        return false;
    }
    // Depth 24 can also be packed into three bytes a pixel, which the uint32_t pointer from
    // pixels() could not address.
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return false;
    }
    p.segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
    if (p.segment.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    p.segment.shmaddr = static_cast<char*>(shmat(p.segment.shmid, nullptr, 0));
    p.segment.readOnly = False;
    // shmat() reports failure with -1, not with null.
    bool attached = p.segment.shmaddr != reinterpret_cast<char*>(-1);
    if (attached) {
        g_attach_failed = false;
        // A refused attach is reported later, as an error event. The sync brings it in while
        // on_attach_error is still installed; without it the error would reach the previous
        // handler. The handler is shared by the whole process, so the previous one is put back at
        // once.
        const XErrorHandler previous = p.x.set_error_handler(on_attach_error);
        p.x.shm_attach(p.display, &p.segment);
        p.x.sync(p.display, False);
        p.x.set_error_handler(previous);
        attached = !g_attach_failed;
        if (!attached) {
            shmdt(p.segment.shmaddr);
        }
    }
    // Marks the segment for removal on success and failure alike, so it cannot outlive its users.
    // The sync above has already let the server attach.
    shmctl(p.segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    if (!attached) {
        XDestroyImage(image);
        return false;
    }
    // p.image is set only here, after every step has succeeded. A failed prepare() leaves it null,
    // so show() does nothing and the next prepare() tries again.
    image->data = p.segment.shmaddr;
    p.image = image;
    return true;
}

// Needs a prepare() that returned true. The pointer no longer holds once a later prepare() sets
// `fresh`, because the old memory is detached.
uint32_t* X11Image::pixels() const {
    return reinterpret_cast<uint32_t*>(p_->image->data);
}

int X11Image::pitch() const {
    return p_->image->bytes_per_line;
}

// Source and target positions are the same, so the image lies over the window from its top left
// corner. The pixels must not be written again until prepare() has seen the server read them.
void X11Image::show(const std::vector<ViewRect>& rects) {
    Parts& p = *p_;
    if (p.image == nullptr || rects.empty() || x11_display_lost()) {
        return;
    }
    // One event is enough, as the server takes the requests of a connection in order.
    for (size_t i = 0; i < rects.size(); ++i) {
        const ViewRect& r = rects[i];
        // The last rectangle asks for the event that says the server has read them all.
        p.x.shm_put_image(p.display, p.window, p.gc, p.image, r.x, r.y, r.x, r.y,
                          static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                          i + 1 == rects.size() ? True : False);
    }
    // The next request's number less one is that of the last put: 121 next means 120 was the put.
    p.last_put = p.x.next_request(p.display) - 1;
    p.put_pending = true;
    // Sends the requests without waiting for an answer; any wait is left to the next prepare().
    p.x.flush(p.display);
}

}  // namespace pc
