// The window's pixels on Wayland. SDL 2.26 has no software framebuffer there: its window surface
// would be a texture of a GPU renderer, tens of milliseconds to make for a 401 x 112 picture. So
// each frame is drawn straight into a shared-memory buffer of our own and attached to the
// wl_surface that SDL made for the window; SDL keeps the window's role, title and events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace zelvane {

class WaylandBuffers {
public:
    // Buffers for a surface of `width` x `height` in the compositor's units, with Scale() pixels
    // to the unit. Throws PlatformError when the compositor offers no shared memory.
    WaylandBuffers(wl_display* display, wl_surface* surface, int width, int height);
    ~WaylandBuffers();
    WaylandBuffers(const WaylandBuffers&) = delete;
    WaylandBuffers& operator=(const WaylandBuffers&) = delete;

    // Where the next picture is drawn: XRGB, top row first, Stride() bytes a row, in a buffer
    // that the compositor has let go of. Each commit moves it to another buffer, whose pixels
    // are those of an older picture: every picture is drawn whole.
    std::uint8_t* Pixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    // Pixels to the compositor's unit: the largest wl_output.scale among the outputs.
    int Scale() const { return scale_; }

    // Fills Pixels() black and commits them: a Wayland window has nothing on screen until its
    // surface has a buffer, and black is its background until the first frame. `shown(context)`
    // runs from SDL's event dispatch once the compositor has put it on screen (its frame
    // callback).
    void ShowBlack(void (*shown)(void* context), void* context);
    // Commits Pixels() as drawn.
    void Present();
    // Throws DisplayLost once the connection to the compositor has failed.
    void CheckConnection() const;

private:
    struct Buffer;
    struct QueueDeleter {
        void operator()(wl_event_queue* queue) const;
    };
    struct ProxyDeleter {
        void operator()(wl_shm* shm) const;
        void operator()(wl_callback* callback) const;
    };

    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version);
    static void OnOutputScale(void* data, wl_output* output, std::int32_t scale);
    static void OnRelease(void* data, wl_buffer* buffer);
    static void OnShown(void* data, wl_callback* callback, std::uint32_t time);
    void BindGlobals();
    Buffer& FreeBuffer();
    Buffer& AddBuffer();
    void Commit(Buffer& buffer);

    wl_display* display_;
    wl_surface* surface_;  // SDL's
    int width_;
    int height_;
    int scale_ = 1;
    int stride_ = 0;
    std::unique_ptr<wl_event_queue, QueueDeleter> queue_;  // ours, apart from SDL's dispatch
    std::unique_ptr<wl_shm, ProxyDeleter> shm_;
    std::vector<wl_output*> outputs_;  // bound only while the globals are read
    std::vector<std::unique_ptr<Buffer>> buffers_;
    Buffer* back_ = nullptr;  // the one Pixels() are in, owned by buffers_
    std::unique_ptr<wl_callback, ProxyDeleter> shown_callback_;
    void (*shown_)(void*) = nullptr;
    void* shown_context_ = nullptr;
};

}  // namespace zelvane
