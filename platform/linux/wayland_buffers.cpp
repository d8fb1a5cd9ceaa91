// Shared-memory frames on SDL's wl_surface. Our proxies (the registry, wl_shm and the buffers)
// live on a queue of their own, which only this file dispatches, so SDL never runs our
// listeners and we never run SDL's; the one exception is the frame callback of the first
// picture, which SDL's dispatch delivers while the program waits for its first events.
#include "platform/linux/wayland_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/linux/display_lost.h"
#include "platform/shared/platform_error.h"

namespace zelvane {

// One wl_buffer over its own shared-memory file. The compositor reads it from the commit that
// attaches it until it releases it; only then may it be written again.
struct WaylandBuffers::Buffer {
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    std::size_t size = 0;
    bool busy = false;

    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (buffer != nullptr) {
            wl_buffer_destroy(buffer);
            buffer = nullptr;
        }
        if (pixels != nullptr) {
            munmap(pixels, size);
            pixels = nullptr;
        }
    }
};

namespace {

// Closes a file descriptor when it goes out of scope: the pool keeps its own reference.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::string& what) {
    throw PlatformError("cannot make the window's buffers: " + what);
}

}  // namespace

void WaylandBuffers::QueueDeleter::operator()(wl_event_queue* queue) const {
    wl_event_queue_destroy(queue);
}

void WaylandBuffers::ProxyDeleter::operator()(wl_shm* shm) const {
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(shm));
}

void WaylandBuffers::ProxyDeleter::operator()(wl_callback* callback) const {
    wl_callback_destroy(callback);
}

void WaylandBuffers::RegistryDeleter::operator()(wl_registry* registry) const {
    wl_registry_destroy(registry);
}

WaylandBuffers::WaylandBuffers(wl_display* display, wl_surface* surface, int width, int height,
                               std::optional<std::uint32_t> output)
    : display_(display),
      surface_(surface),
      only_output_(output),
      unit_width_(width),
      unit_height_(height),
      queue_(wl_display_create_queue(display)) {
    if (!queue_) {
        Fail("no event queue");
    }
    BindGlobals();
    scale_ = OutputScale();
    MakeBuffers();
}

WaylandBuffers::~WaylandBuffers() {
    for (const Output& output : outputs_) {
        ReleaseOutput(output.proxy);
    }
}

// The compositor holds the picture on screen until the next one arrives, and the buffer after a
// commit is chosen at once, when the picture before is still held: a third buffer is the one let
// go of by then.
void WaylandBuffers::MakeBuffers() {
    width_ = unit_width_ * scale_;
    height_ = unit_height_ * scale_;
    stride_ = width_ * 4;
    buffers_.clear();
    AddBuffer();
    AddBuffer();
    AddBuffer();
    back_ = buffers_.front().get();
}

// The buffers the compositor may still hold go once the first new one has taken their place on
// the surface: a buffer destroyed while attached would leave the surface's contents undefined.
void WaylandBuffers::Rescale() {
    std::vector<std::unique_ptr<Buffer>> old = std::move(buffers_);
    back_ = nullptr;
    scale_ = OutputScale();
    MakeBuffers();
    std::memset(back_->pixels, 0, back_->size);
    wl_surface_set_buffer_scale(surface_, scale_);
    Commit(*back_);
}

void WaylandBuffers::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                              const char* interface, std::uint32_t version) {
    auto* self = static_cast<WaylandBuffers*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->shm_) {
        self->shm_.reset(
            static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1)));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2 &&
               self->only_output_.value_or(name) == name) {
        static const wl_output_listener listener{
            [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
               std::int32_t, const char*, const char*, std::int32_t) {},
            [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
            &WaylandBuffers::OnOutputDone,
            &WaylandBuffers::OnOutputScale,
            [](void*, wl_output*, const char*) {},
            [](void*, wl_output*, const char*) {}};
        auto* output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, version >= 3 ? 3 : 2));
        if (output != nullptr) {
            wl_output_add_listener(output, &listener, self);
            self->outputs_.push_back(Output{output, name});
        }
    }
}

void WaylandBuffers::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandBuffers*>(data);
    std::erase_if(self->outputs_, [name](const Output& output) {
        if (output.name == name) {
            ReleaseOutput(output.proxy);
            return true;
        }
        return false;
    });
}

void WaylandBuffers::ReleaseOutput(wl_output* output) {
    if (wl_output_get_version(output) >= 3) {
        wl_output_release(output);
    } else {
        wl_output_destroy(output);
    }
}

// The one scale this desktop asks of a client is wl_output.scale, a whole number: sway 1.7
// (Debian 12) offers no wp_fractional_scale_v1, and at a fractional output scale it sends the
// next whole number up (2 at 1.25 and 1.5) and scales what it is given down to the output. So
// the buffers are always at that scale, with wl_surface.set_buffer_scale and never a viewport:
// sharp at every whole scale, and at a fractional one a window that fills its place at the
// finest resolution the compositor takes. (A viewport sized from xdg-output's logical size, as
// SDL does with SDL_WINDOW_ALLOW_HIGHDPI, guesses at a scale the compositor never gave for the
// surface, and mixed with a buffer scale it shows one corner of the picture.) The window has not
// entered an output yet when its buffers are made: the largest scale among the outputs is exact
// on one output and the sharpest on several. The outputs stay bound, so that a scale changed
// while the window runs is heard of too.
void WaylandBuffers::OnOutputScale(void* data, wl_output* proxy, std::int32_t scale) {
    auto* self = static_cast<WaylandBuffers*>(data);
    for (Output& output : self->outputs_) {
        if (output.proxy == proxy) {
            output.pending_scale = scale;
        }
    }
}

void WaylandBuffers::OnOutputDone(void* data, wl_output* proxy) {
    auto* self = static_cast<WaylandBuffers*>(data);
    for (Output& output : self->outputs_) {
        if (output.proxy == proxy) {
            output.scale = output.pending_scale;
        }
    }
}

int WaylandBuffers::OutputScale() const {
    int scale = 1;
    for (const Output& output : outputs_) {
        scale = std::max(scale, static_cast<int>(output.scale));
    }
    return scale;
}

// A registry of our own, on our queue, kept for the window's life: wl_shm is bound, and the
// outputs, whose scales have come by a second round trip.
void WaylandBuffers::BindGlobals() {
    static const wl_registry_listener listener{&WaylandBuffers::OnGlobal,
                                               &WaylandBuffers::OnGlobalRemove};
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    if (wrapper == nullptr) {
        Fail("no display wrapper");
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_.get());
    registry_.reset(wl_display_get_registry(wrapper));
    wl_proxy_wrapper_destroy(wrapper);
    if (!registry_) {
        Fail("no registry");
    }
    wl_registry_add_listener(registry_.get(), &listener, this);
    int answered = wl_display_roundtrip_queue(display_, queue_.get());
    if (answered >= 0 && !outputs_.empty()) {
        answered = wl_display_roundtrip_queue(display_, queue_.get());
    }
    if (answered < 0 || !shm_) {
        Fail("the compositor offers no shared memory");
    }
}

void WaylandBuffers::OnRelease(void* data, wl_buffer*) {
    static_cast<Buffer*>(data)->busy = false;
}

WaylandBuffers::Buffer& WaylandBuffers::AddBuffer() {
    static const wl_buffer_listener listener{&WaylandBuffers::OnRelease};
    auto buffer = std::make_unique<Buffer>();
    buffer->size = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_);
    const FileDescriptor file(memfd_create("zelvane-frame", MFD_CLOEXEC));
    if (file.get() < 0 || ftruncate(file.get(), static_cast<off_t>(buffer->size)) != 0) {
        Fail("no shared memory file");
    }
    void* pixels = mmap(nullptr, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
    if (pixels == MAP_FAILED) {
        Fail("cannot map the shared memory");
    }
    buffer->pixels = static_cast<std::uint8_t*>(pixels);
    wl_shm_pool* pool =
        wl_shm_create_pool(shm_.get(), file.get(), static_cast<std::int32_t>(buffer->size));
    buffer->buffer =
        wl_shm_pool_create_buffer(pool, 0, width_, height_, stride_, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);  // the buffer keeps the memory
    if (buffer->buffer == nullptr) {
        Fail("no buffer");
    }
    wl_buffer_add_listener(buffer->buffer, &listener, buffer.get());
    buffers_.push_back(std::move(buffer));
    return *buffers_.back();
}

// Releases that have arrived are taken in first; if every buffer is still on screen, one round
// trip brings the releases the compositor has sent, and a compositor that keeps them all gets
// one more buffer. A compositor that has gone releases nothing, and is no reason for more.
WaylandBuffers::Buffer& WaylandBuffers::FreeBuffer() {
    const auto find = [this]() -> Buffer* {
        wl_display_dispatch_queue_pending(display_, queue_.get());
        for (const std::unique_ptr<Buffer>& buffer : buffers_) {
            if (!buffer->busy) {
                return buffer.get();
            }
        }
        return nullptr;
    };
    if (Buffer* free = find()) {
        return *free;
    }
    wl_display_roundtrip_queue(display_, queue_.get());
    CheckConnection();
    if (Buffer* free = find()) {
        return *free;
    }
    return AddBuffer();
}

// SDL sets no buffer scale of its own on a window without SDL_WINDOW_ALLOW_HIGHDPI, so the scale
// goes with the first buffer of each set (ShowBlack, Rescale) and holds. The next picture goes into
// a buffer that is free now, found while nothing waits on the frame.
void WaylandBuffers::Commit(Buffer& buffer) {
    buffer.busy = true;
    wl_surface_attach(surface_, buffer.buffer, 0, 0);
    wl_surface_damage(surface_, 0, 0, std::numeric_limits<std::int32_t>::max(),
                      std::numeric_limits<std::int32_t>::max());
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    CheckConnection();
    back_ = &FreeBuffer();
}

// SDL's own read of a broken connection ends in an SDL_QUIT, which would pass for the user's
// close: whoever sees the break first reports it as the failure it is.
void WaylandBuffers::CheckConnection() const {
    if (wl_display_get_error(display_) != 0) {
        throw DisplayLost("the connection to the Wayland compositor was lost");
    }
}

void WaylandBuffers::OnShown(void* data, wl_callback*, std::uint32_t) {
    auto* self = static_cast<WaylandBuffers*>(data);
    self->shown_callback_.reset();
    self->shown_(self->shown_context_);
}

void WaylandBuffers::ShowBlack(void (*shown)(void* context), void* context) {
    static const wl_callback_listener listener{&WaylandBuffers::OnShown};
    std::memset(back_->pixels, 0, back_->size);
    shown_ = shown;
    shown_context_ = context;
    shown_callback_.reset(wl_surface_frame(surface_));
    if (shown_callback_) {
        wl_callback_add_listener(shown_callback_.get(), &listener, this);
    }
    wl_surface_set_buffer_scale(surface_, scale_);
    Commit(*back_);
}

std::uint8_t* WaylandBuffers::Pixels() const {
    return back_->pixels;
}

void WaylandBuffers::Present() {
    Commit(*back_);
}

}  // namespace zelvane
