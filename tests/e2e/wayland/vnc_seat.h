// Hands on a sway's seat: wayvnc on one output adds a virtual pointer and keyboard to the seat
// (sway headless has none of its own, and its `seat cursor` commands move a cursor that offers
// clients no pointer), and the harness drives them over RFB as a VNC viewer would. The pointer's
// positions are the output's pixels.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/program.h"
#include "tests/e2e/wayland/own_sway.h"
#include "tests/e2e/wayland/rfb_client.h"

namespace zelvane::e2e {

class VncSeat {
public:
    // wayvnc on `output` of `sway`, on a Unix socket in sway's directory, and a viewer connected;
    // throws std::runtime_error with what wayvnc said when it does not serve within `timeout`.
    VncSeat(const OwnSway& sway, const std::string& output, Clock::duration timeout);

    RfbClient& Hands() { return *client_; }

private:
    Program server_;
    std::optional<RfbClient> client_;
};

// Types `text` through a virtual keyboard of its own (wtype) on `sway`; false when wtype failed.
bool Type(const OwnSway& sway, const std::string& text, Clock::duration timeout);

}  // namespace zelvane::e2e
