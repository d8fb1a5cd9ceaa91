// The layer shell's interfaces held to the protocol's documentation: every request and event at
// the opcode the documentation's order gives it, with the arguments it lists (and the version it
// came with), and the object arguments' interfaces. A message out of place or a wrong argument
// would be a protocol error, or a request the compositor reads as another, at the first run.
#include "platform/idle_saver/wayland_layer_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane {
namespace {

struct Message {
    std::string name;
    std::string signature;
};

std::vector<Message> Messages(const wl_message* messages, int count) {
    std::vector<Message> listed;
    for (int i = 0; i < count; ++i) {
        listed.push_back(Message{messages[i].name, messages[i].signature});
    }
    return listed;
}

bool operator==(const Message& a, const Message& b) {
    return a.name == b.name && a.signature == b.signature;
}

void PrintTo(const Message& message, std::ostream* out) {
    *out << message.name << "(" << message.signature << ")";
}

TEST(WaylandLayerShellTest, ShellRequestsAreTheDocumentedOnes) {
    EXPECT_STREQ(kLayerShellInterface.name, "zwlr_layer_shell_v1");
    EXPECT_EQ(kLayerShellInterface.version, 4);
    const std::vector<Message> expected = {{"get_layer_surface", "no?ous"}, {"destroy", "3"}};
    EXPECT_EQ(Messages(kLayerShellInterface.methods, kLayerShellInterface.method_count), expected);
    EXPECT_EQ(kLayerShellInterface.event_count, 0);
    EXPECT_EQ(kLayerShellInterface.methods[layer_shell_request::kGetLayerSurface].name,
              std::string("get_layer_surface"));
    EXPECT_EQ(kLayerShellInterface.methods[layer_shell_request::kDestroy].name,
              std::string("destroy"));
}

TEST(WaylandLayerShellTest, GetLayerSurfaceNamesTheInterfacesOfItsObjects) {
    const wl_interface** types = kLayerShellInterface.methods[0].types;
    EXPECT_EQ(types[0], &kLayerSurfaceInterface);  // id
    EXPECT_EQ(types[1], &wl_surface_interface);    // surface
    EXPECT_EQ(types[2], &wl_output_interface);     // output, may be null
    EXPECT_EQ(types[3], nullptr);                  // layer
    EXPECT_EQ(types[4], nullptr);                  // namespace
}

TEST(WaylandLayerShellTest, SurfaceRequestsAndEventsAreTheDocumentedOnes) {
    EXPECT_STREQ(kLayerSurfaceInterface.name, "zwlr_layer_surface_v1");
    EXPECT_EQ(kLayerSurfaceInterface.version, 4);
    const std::vector<Message> requests = {{"set_size", "uu"},
                                           {"set_anchor", "u"},
                                           {"set_exclusive_zone", "i"},
                                           {"set_margin", "iiii"},
                                           {"set_keyboard_interactivity", "u"},
                                           {"get_popup", "o"},
                                           {"ack_configure", "u"},
                                           {"destroy", ""},
                                           {"set_layer", "2u"}};
    EXPECT_EQ(Messages(kLayerSurfaceInterface.methods, kLayerSurfaceInterface.method_count),
              requests);
    const std::vector<Message> events = {{"configure", "uuu"}, {"closed", ""}};
    EXPECT_EQ(Messages(kLayerSurfaceInterface.events, kLayerSurfaceInterface.event_count), events);
}

TEST(WaylandLayerShellTest, RequestOpcodesNameTheirMessages) {
    const struct {
        std::uint32_t opcode;
        const char* name;
    } cases[] = {{layer_surface_request::kSetSize, "set_size"},
                 {layer_surface_request::kSetAnchor, "set_anchor"},
                 {layer_surface_request::kSetExclusiveZone, "set_exclusive_zone"},
                 {layer_surface_request::kSetMargin, "set_margin"},
                 {layer_surface_request::kSetKeyboardInteractivity, "set_keyboard_interactivity"},
                 {layer_surface_request::kGetPopup, "get_popup"},
                 {layer_surface_request::kAckConfigure, "ack_configure"},
                 {layer_surface_request::kDestroy, "destroy"},
                 {layer_surface_request::kSetLayer, "set_layer"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(kLayerSurfaceInterface.methods[c.opcode].name, c.name) << c.opcode;
    }
}

// The values the documentation gives; exclusive is 1 in every version (a boolean's true before
// version 4), so the saver asks for it whatever version the compositor offers.
TEST(WaylandLayerShellTest, EnumValuesAreTheDocumentedOnes) {
    EXPECT_EQ(static_cast<std::uint32_t>(Layer::kBackground), 0u);
    EXPECT_EQ(static_cast<std::uint32_t>(Layer::kBottom), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(Layer::kTop), 2u);
    EXPECT_EQ(static_cast<std::uint32_t>(Layer::kOverlay), 3u);
    EXPECT_EQ(anchor::kTop, 1u);
    EXPECT_EQ(anchor::kBottom, 2u);
    EXPECT_EQ(anchor::kLeft, 4u);
    EXPECT_EQ(anchor::kRight, 8u);
    EXPECT_EQ(static_cast<std::uint32_t>(KeyboardInteractivity::kNone), 0u);
    EXPECT_EQ(static_cast<std::uint32_t>(KeyboardInteractivity::kExclusive), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(KeyboardInteractivity::kOnDemand), 2u);
}

}  // namespace
}  // namespace zelvane
