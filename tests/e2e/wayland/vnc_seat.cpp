/*
 * Starts wayvnc on one output and joins it with an RFB client over a Unix socket named after that
 * output, so HEADLESS-1 gives vnc-HEADLESS-1.sock. The server starts in the initializer list, and
 * the body then polls until the client connects, wayvnc ends or the time runs out. Typing goes
 * another way, through a wtype process run to its end.
 */
#include "tests/e2e/wayland/vnc_seat.h"

#include <filesystem>
#include <stdexcept>

#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {
namespace {

std::string SocketFor(const OwnSway& sway, const std::string& output) {
    return (sway.Directory() / ("vnc-" + output + ".sock")).string();
}

}  // namespace

VncSeat::VncSeat(const OwnSway& sway, const std::string& output, Clock::duration timeout)
    : server_(sway.On("wayvnc --unix-socket --output=" + output + " " + SocketFor(sway, output))) {
    const std::string socket = SocketFor(sway, output);
    std::string why = "no socket";
    const bool serving = WaitUntil(
        [&] {
            if (!std::filesystem::exists(socket)) {
                return !server_.Running();
            }
            try {
                client_.emplace(socket);
                return true;
            } catch (const std::runtime_error& error) {
                why = error.what();
                return !server_.Running();
            }
        },
        timeout);
    // The wait also ends with true when wayvnc has exited, so only a filled client_ proves a
    // connection.
    if (!serving || !client_) {
        throw std::runtime_error("wayvnc on " + output + " did not serve (" + why +
                                 "): " + server_.StandardError());
    }
}

bool Type(const OwnSway& sway, const std::string& text, Clock::duration timeout) {
    Program wtype(sway.On("wtype " + text));
    const std::optional<Ending> ending = wtype.WaitForExit(timeout);
    return ending && ending->exited && ending->code == 0;
}

}  // namespace zelvane::e2e
