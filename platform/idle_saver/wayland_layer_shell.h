// The wlr layer shell's client side (zwlr_layer_shell_v1, zwlr_layer_surface_v1), written from the
// protocol's documentation: the interfaces libwayland marshals by, and the few requests and the
// listener the saver uses. A layer surface is a wl_surface given a layer of one output (under or
// above every window), anchored to its edges; the compositor sends its size in a configure event,
// which the client acknowledges before the buffer it draws at that size.
#pragma once

#include <wayland-client.h>

#include <cstdint>

struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace zelvane {

// The versions written here: the shell to 4 (its destroy request came with 3), the surface to 4
// (set_layer came with 2; on_demand keyboard interactivity with 4).
extern const wl_interface kLayerShellInterface;
extern const wl_interface kLayerSurfaceInterface;
constexpr std::uint32_t kLayerShellVersion = 4;

// zwlr_layer_shell_v1.layer, back to front.
enum class Layer : std::uint32_t { kBackground = 0, kBottom = 1, kTop = 2, kOverlay = 3 };

// zwlr_layer_surface_v1.anchor, a set of edges.
namespace anchor {
constexpr std::uint32_t kTop = 1;
constexpr std::uint32_t kBottom = 2;
constexpr std::uint32_t kLeft = 4;
constexpr std::uint32_t kRight = 8;
constexpr std::uint32_t kAllEdges = kTop | kBottom | kLeft | kRight;
}  // namespace anchor

// zwlr_layer_surface_v1.keyboard_interactivity. Before version 4 it was a boolean, whose true is
// the same 1 as exclusive; on_demand (2) needs version 4.
enum class KeyboardInteractivity : std::uint32_t { kNone = 0, kExclusive = 1, kOnDemand = 2 };

// The opcodes, in the order the documentation lists the requests.
namespace layer_shell_request {
constexpr std::uint32_t kGetLayerSurface = 0;
constexpr std::uint32_t kDestroy = 1;  // since 3
}  // namespace layer_shell_request
namespace layer_surface_request {
constexpr std::uint32_t kSetSize = 0;
constexpr std::uint32_t kSetAnchor = 1;
constexpr std::uint32_t kSetExclusiveZone = 2;
constexpr std::uint32_t kSetMargin = 3;
constexpr std::uint32_t kSetKeyboardInteractivity = 4;
constexpr std::uint32_t kGetPopup = 5;
constexpr std::uint32_t kAckConfigure = 6;
constexpr std::uint32_t kDestroy = 7;
constexpr std::uint32_t kSetLayer = 8;  // since 2
}  // namespace layer_surface_request

struct LayerSurfaceListener {
    // The size to draw at, in the compositor's units (0 on an axis leaves it to the client), to be
    // acknowledged with `serial` before the buffer drawn for it is committed.
    void (*configure)(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                      std::uint32_t width, std::uint32_t height);
    // The compositor will not show the surface again (its output went, say): destroy it.
    void (*closed)(void* data, zwlr_layer_surface_v1* surface);
};

inline wl_proxy* AsProxy(zwlr_layer_shell_v1* shell) {
    return reinterpret_cast<wl_proxy*>(shell);
}
inline wl_proxy* AsProxy(zwlr_layer_surface_v1* surface) {
    return reinterpret_cast<wl_proxy*>(surface);
}

// `output` null lets the compositor choose; `name_space` names what the surface is for.
inline zwlr_layer_surface_v1* GetLayerSurface(zwlr_layer_shell_v1* shell, wl_surface* surface,
                                              wl_output* output, Layer layer,
                                              const char* name_space) {
    return reinterpret_cast<zwlr_layer_surface_v1*>(wl_proxy_marshal_flags(
        AsProxy(shell), layer_shell_request::kGetLayerSurface, &kLayerSurfaceInterface,
        wl_proxy_get_version(AsProxy(shell)), 0, nullptr, surface, output,
        static_cast<std::uint32_t>(layer), name_space));
}

// The shell's destroy request came with version 3; before it the proxy is only let go of.
inline void DestroyLayerShell(zwlr_layer_shell_v1* shell) {
    if (wl_proxy_get_version(AsProxy(shell)) >= 3) {
        wl_proxy_marshal_flags(AsProxy(shell), layer_shell_request::kDestroy, nullptr,
                               wl_proxy_get_version(AsProxy(shell)), WL_MARSHAL_FLAG_DESTROY);
    } else {
        wl_proxy_destroy(AsProxy(shell));
    }
}

inline void SetLayerSurfaceAnchor(zwlr_layer_surface_v1* surface, std::uint32_t edges) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kSetAnchor, nullptr,
                           wl_proxy_get_version(AsProxy(surface)), 0, edges);
}

inline void SetLayerSurfaceSize(zwlr_layer_surface_v1* surface, std::uint32_t width,
                                std::uint32_t height) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kSetSize, nullptr,
                           wl_proxy_get_version(AsProxy(surface)), 0, width, height);
}

inline void SetLayerSurfaceExclusiveZone(zwlr_layer_surface_v1* surface, std::int32_t zone) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kSetExclusiveZone, nullptr,
                           wl_proxy_get_version(AsProxy(surface)), 0, zone);
}

inline void SetLayerSurfaceKeyboardInteractivity(zwlr_layer_surface_v1* surface,
                                                 KeyboardInteractivity interactivity) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kSetKeyboardInteractivity,
                           nullptr, wl_proxy_get_version(AsProxy(surface)), 0,
                           static_cast<std::uint32_t>(interactivity));
}

inline void AckLayerSurfaceConfigure(zwlr_layer_surface_v1* surface, std::uint32_t serial) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kAckConfigure, nullptr,
                           wl_proxy_get_version(AsProxy(surface)), 0, serial);
}

inline void DestroyLayerSurface(zwlr_layer_surface_v1* surface) {
    wl_proxy_marshal_flags(AsProxy(surface), layer_surface_request::kDestroy, nullptr,
                           wl_proxy_get_version(AsProxy(surface)), WL_MARSHAL_FLAG_DESTROY);
}

inline int AddLayerSurfaceListener(zwlr_layer_surface_v1* surface,
                                   const LayerSurfaceListener* listener, void* data) {
    return wl_proxy_add_listener(
        AsProxy(surface),
        reinterpret_cast<void (**)(void)>(const_cast<LayerSurfaceListener*>(listener)), data);
}

}  // namespace zelvane
