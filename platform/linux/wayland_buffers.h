// The window's pixels on Wayland. SDL 2.26 has no software framebuffer there: its window surface
// would be a texture of a GPU renderer, tens of milliseconds to make for a 401 x 112 picture. So
// each frame is drawn straight into a shared-memory buffer of our own and attached to the
// wl_surface that SDL made for the window; SDL keeps the window's role, title and events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
    // to the unit: the scale of the output whose global name is `output`, or when none is given
    // the largest among the outputs. Throws PlatformError when the compositor offers no shared
    // memory.
    WaylandBuffers(wl_display* display, wl_surface* surface, int width, int height,
                   std::optional<std::uint32_t> output = std::nullopt);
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
    // Pixels to the compositor's unit: the largest wl_output.scale among the outputs (or the one
    // output's) when the buffers were made.
    int Scale() const { return scale_; }
    // Whether the outputs' scale has changed since, as far as the compositor's messages taken in
    // so far tell (they are, at every commit).
    bool ScaleChanged() const { return OutputScale() != scale_; }
    // New buffers at the outputs' scale now, the first of them committed black at once, as at
    // the start; the old ones go. Pixels() is then in one of the new buffers. Throws
    // PlatformError when they cannot be made.
    void Rescale();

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

    // An output as last described: a scale comes into effect with the output's done event.
    struct Output {
        wl_output* proxy;
        std::uint32_t name;
        std::int32_t scale = 1;
        std::int32_t pending_scale = 1;
    };
    struct RegistryDeleter {
        void operator()(wl_registry* registry) const;
    };

    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    static void OnOutputScale(void* data, wl_output* output, std::int32_t scale);
    static void OnOutputDone(void* data, wl_output* output);
    static void ReleaseOutput(wl_output* output);
    int OutputScale() const;
    void MakeBuffers();
    static void OnRelease(void* data, wl_buffer* buffer);
    static void OnShown(void* data, wl_callback* callback, std::uint32_t time);
    void BindGlobals();
    Buffer& FreeBuffer();
    Buffer& AddBuffer();
    void Commit(Buffer& buffer);

    wl_display* display_;
    wl_surface* surface_;  // SDL's, or the saver's
    std::optional<std::uint32_t> only_output_;
    int unit_width_;  // in the compositor's units
    int unit_height_;
    int width_ = 0;  // in pixels
    int height_ = 0;
    int scale_ = 1;
    int stride_ = 0;
    std::unique_ptr<wl_event_queue, QueueDeleter> queue_;  // ours, apart from SDL's dispatch
    std::unique_ptr<wl_registry, RegistryDeleter> registry_;
    std::unique_ptr<wl_shm, ProxyDeleter> shm_;
    std::vector<Output> outputs_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    Buffer* back_ = nullptr;  // the one Pixels() are in, owned by buffers_
    std::unique_ptr<wl_callback, ProxyDeleter> shown_callback_;
    void (*shown_)(void*) = nullptr;
    void* shown_context_ = nullptr;
};

}  // namespace zelvane
