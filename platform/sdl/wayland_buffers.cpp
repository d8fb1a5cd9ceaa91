// Shared-memory frames on SDL's wl_surface. Our proxies (the registry, wl_shm and the buffers)
// live on a queue of their own, which only this file dispatches, so SDL never runs our
// listeners and we never run SDL's; the one exception is the frame callback of the first
// picture, which SDL's dispatch delivers while the program waits for its first events.
#include "platform/sdl/wayland_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/platform_error.h"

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

WaylandBuffers::WaylandBuffers(wl_display* display, wl_surface* surface, int width, int height,
                               int scale)
    : display_(display),
      surface_(surface),
      width_(width),
      height_(height),
      scale_(scale),
      stride_(width * 4),
      queue_(wl_display_create_queue(display)) {
    if (!queue_) {
        Fail("no event queue");
    }
    BindSharedMemory();
    // The compositor holds the picture on screen until the next one arrives, and the buffer
    // after a commit is chosen at once, when the picture before is still held: a third buffer
    // is the one let go of by then.
    AddBuffer();
    AddBuffer();
    AddBuffer();
    back_ = buffers_.front().get();
}

WaylandBuffers::~WaylandBuffers() = default;

void WaylandBuffers::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                              const char* interface, std::uint32_t) {
    auto* self = static_cast<WaylandBuffers*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->shm_) {
        self->shm_.reset(
            static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1)));
    }
}

// A registry of our own, on our queue: the globals are read once, and only wl_shm is bound.
void WaylandBuffers::BindSharedMemory() {
    static const wl_registry_listener listener{&WaylandBuffers::OnGlobal, nullptr};
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    if (wrapper == nullptr) {
        Fail("no display wrapper");
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_.get());
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    if (registry == nullptr) {
        Fail("no registry");
    }
    wl_registry_add_listener(registry, &listener, this);
    const int answered = wl_display_roundtrip_queue(display_, queue_.get());
    wl_registry_destroy(registry);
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
// one more buffer.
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
    if (Buffer* free = find()) {
        return *free;
    }
    return AddBuffer();
}

// The scale goes with every buffer: SDL changes the surface's scale when the window enters
// another output, and the buffer's size must stay a multiple of the scale it is shown at. The
// next picture goes into a buffer that is free now, found while nothing waits on the frame.
void WaylandBuffers::Commit(Buffer& buffer) {
    buffer.busy = true;
    wl_surface_set_buffer_scale(surface_, scale_);
    wl_surface_attach(surface_, buffer.buffer, 0, 0);
    wl_surface_damage(surface_, 0, 0, std::numeric_limits<std::int32_t>::max(),
                      std::numeric_limits<std::int32_t>::max());
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    back_ = &FreeBuffer();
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
    Commit(*back_);
}

std::uint8_t* WaylandBuffers::Pixels() const {
    return back_->pixels;
}

void WaylandBuffers::Present() {
    Commit(*back_);
}

}  // namespace zelvane
