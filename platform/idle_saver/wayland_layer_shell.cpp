// The interfaces as libwayland reads them: each message its name, its signature (a leading number
// is the version it came with; n a new object, o an object, ? one that may be null, u, i, s) and
// the interface of each object argument, null for the others. get_popup's xdg_popup is never sent
// here, so its type is left unnamed.
#include "platform/idle_saver/wayland_layer_shell.h"

namespace zelvane {
namespace {

const wl_interface* kGetLayerSurfaceTypes[] = {&kLayerSurfaceInterface, &wl_surface_interface,
                                               &wl_output_interface, nullptr, nullptr};
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
const wl_interface* kGetPopupTypes[] = {nullptr};

const wl_message kLayerShellRequests[] = {
    {"get_layer_surface", "no?ous", kGetLayerSurfaceTypes},
    {"destroy", "3", kNoTypes},
};

const wl_message kLayerSurfaceRequests[] = {
    {"set_size", "uu", kNoTypes},
    {"set_anchor", "u", kNoTypes},
    {"set_exclusive_zone", "i", kNoTypes},
    {"set_margin", "iiii", kNoTypes},
    {"set_keyboard_interactivity", "u", kNoTypes},
    {"get_popup", "o", kGetPopupTypes},
    {"ack_configure", "u", kNoTypes},
    {"destroy", "", kNoTypes},
    {"set_layer", "2u", kNoTypes},
};

const wl_message kLayerSurfaceEvents[] = {
    {"configure", "uuu", kNoTypes},
    {"closed", "", kNoTypes},
};

template <class T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

}  // namespace

const wl_interface kLayerShellInterface = {"zwlr_layer_shell_v1",
                                           kLayerShellVersion,
                                           Count(kLayerShellRequests),
                                           kLayerShellRequests,
                                           0,
                                           nullptr};

const wl_interface kLayerSurfaceInterface = {"zwlr_layer_surface_v1",      kLayerShellVersion,
                                             Count(kLayerSurfaceRequests), kLayerSurfaceRequests,
                                             Count(kLayerSurfaceEvents),   kLayerSurfaceEvents};

}  // namespace zelvane
