// Reading libwayland's debug log, one message a line: "[timestamp] " then, for a request,
// " -> " then "interface@id.message(arguments)".
#include "tests/e2e/wayland/protocol_log.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace zelvane::e2e {
namespace {

bool Has(const std::string& line, const char* text) {
    return line.find(text) != std::string::npos;
}

bool IsRequest(const std::string& line) {
    // The arrow may follow the stamp after one space or two.
    return Has(line, "] -> ") || Has(line, "]  -> ");
}

// The arguments of the message, inside its parentheses.
std::string Arguments(const std::string& line) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    return open != std::string::npos && close != std::string::npos && close > open
               ? line.substr(open + 1, close - open - 1)
               : std::string();
}

std::optional<std::pair<int, int>> Size(const std::string& line) {
    int width = 0;
    int height = 0;
    // Both numbers must parse: "401, 112" gives (401, 112), anything shorter gives nothing.
    if (std::sscanf(Arguments(line).c_str(), "%d, %d", &width, &height) == 2) {
        return std::make_pair(width, height);
    }
    return std::nullopt;
}

// The object a message is of ("wl_buffer@41"), or the first one it names after `after`.
std::string Object(const std::string& line, std::size_t after) {
    const std::size_t start = line.find("wl_buffer@", after);
    if (start == std::string::npos) {
        return std::string();
    }
    // Skips the ten characters of "wl_buffer@", then takes the whole run of digits, so that
    // wl_buffer@41 is never cut to wl_buffer@4.
    std::size_t end = start + 10;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) != 0) {
        ++end;
    }
    return line.substr(start, end - start);
}

// Whether the message after the stamp is `interface`@id.`event`(...).
bool IsMessage(const std::string& line, const std::string& interface, const std::string& event) {
    std::size_t at = line.find("] ");
    if (line.empty() || line[0] != '[' || at == std::string::npos) {
        return false;
    }
    // In a request the next character is the arrow's dash, so the comparison with the interface's
    // name fails and only events pass. Comparing at this very place also keeps zwp_wl_pointer from
    // counting as wl_pointer.
    at = line.find_first_not_of(' ', at + 1);
    if (at == std::string::npos || line.compare(at, interface.size() + 1, interface + "@") != 0) {
        return false;
    }
    at += interface.size() + 1;
    const std::size_t dot = line.find_first_not_of("0123456789", at);
    // At least one digit must stand between "@" and the dot, and the "(" after the event's name
    // keeps motion_frame from matching motion.
    return dot != at && dot != std::string::npos &&
           line.compare(dot, event.size() + 2, "." + event + "(") == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int CountEvents(const std::string& text, const std::string& interface, const std::string& event,
                const std::string& arguments) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!IsMessage(line, interface, event)) {
            continue;
        }
        const std::string given = Arguments(line);
        // The comma and space before the suffix make it match whole arguments: "1" matches "7,
        // 1235, 30, 1" but would not match a last argument of 11.
        count +=
            arguments.empty() || given == arguments || EndsWith(given, ", " + arguments) ? 1 : 0;
    }
    return count;
}

ProtocolLog::ProtocolLog(const std::string& text) {
    std::istringstream lines(text);
    // The lines must be read in the log's order, since what each one counts for depends on the
    // attaches, releases and close before it.
    for (std::string line; std::getline(lines, line);) {
        Read(line);
    }
}

void ProtocolLog::Read(const std::string& line) {
    // Events are dealt with here and return; everything below this block sees requests only.
    if (!IsRequest(line)) {
        if (Has(line, "] wl_buffer@") && Has(line, ".release()")) {
            held_.erase(Object(line, 0));
        }
        double stamp = 0;
        if (Has(line, "xdg_toplevel@") && Has(line, ".close()") && !close_at_) {
            // The first close fixes both the mark and the time; later ones are ignored. The mark
            // is set even if the stamp cannot be parsed.
            close_at_ = attached_;
            if (std::sscanf(line.c_str(), "[%lf]", &stamp) == 1) {
                close_time_ = stamp;
            }
        }
        return;
    }
    // A null attach reads "attach(nil", so it fails this test and is counted nowhere.
    if (Has(line, "wl_surface@") && Has(line, ".attach(wl_buffer@")) {
        ReadAttach(line);
        ++attached_;
        double stamp = 0;
        if (std::sscanf(line.c_str(), "[%lf]", &stamp) == 1) {
            attach_times_.push_back(stamp);
        }
        if (close_at_) {
            ++attached_after_close_;
        }
    } else if (Has(line, "wl_display@") && Has(line, ".sync(")) {
        // Two attaches must have come before the sync; with one or none it adds nothing.
        round_trips_while_animating_ += attached_ >= 2 ? 1 : 0;
    } else if (Has(line, "] -> wl_buffer@") || Has(line, "]  -> wl_buffer@")) {
        // A destroyed buffer's id may name a new one.
        held_.erase(Object(line, 0));
    } else if (Has(line, ".create_buffer(")) {
        // The new buffer's name is among the arguments, hence the search from the parenthesis. A
        // new buffer starts out not held, even if its id was used before.
        held_.erase(Object(line, line.find('(')));
        int offset = 0;
        int width = 0;
        int height = 0;
        const std::string arguments = Arguments(line);
        // Skips the "new id wl_buffer@41" argument: from ", 0, 802, 224, 3208, 1" the scan takes
        // offset 0, width 802 and height 224, and leaves the stride and format.
        const std::size_t after_id = arguments.find(", ");
        if (after_id != std::string::npos &&
            std::sscanf(arguments.c_str() + after_id, ", %d, %d, %d", &offset, &width, &height) ==
                3) {
            buffer_sizes_.emplace_back(width, height);
            // Overwrites the size of an earlier buffer with the same id, so later attaches get the
            // new one.
            size_of_[Object(line, line.find('('))] = {width, height};
        }
    } else if (Has(line, ".set_buffer_scale(")) {
        int scale = 0;
        if (std::sscanf(Arguments(line).c_str(), "%d", &scale) == 1) {
            buffer_scale_ = scale;
        }
    } else if (Has(line, "wp_viewport@") &&
               (Has(line, ".set_source(") || Has(line, ".set_destination("))) {
        ++viewport_requests_;
    } else if (Has(line, "xdg_toplevel@") && Has(line, ".set_min_size(")) {
        minimum_size_ = Size(line);
    } else if (Has(line, "xdg_toplevel@") && Has(line, ".set_max_size(")) {
        maximum_size_ = Size(line);
    }
}

void ProtocolLog::ReadAttach(const std::string& line) {
    const std::string buffer = Object(line, line.find('('));
    const auto size = size_of_.find(buffer);
    // An entry is added even for an unknown buffer, which keeps this list in step with the count
    // of attaches.
    attached_sizes_.push_back(size != size_of_.end() ? size->second : std::make_pair(0, 0));
    // insert reports false when the name is already in the set, that is, attached earlier with no
    // release, destroy or remake since.
    if (!held_.insert(buffer).second) {
        ++attached_while_held_;
    }
}

double LogClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The narrowing to 32 bits is the modulo 2^32; it has to happen on the microseconds, before
    // the division into milliseconds.
    const auto micros =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                                   static_cast<std::uint64_t>(now.tv_nsec) / 1000u);
    return micros / 1000.0;
}

double LogSpan(double from, double to) {
    constexpr double kWrap = 4294967296.0 / 1000.0;
    const double span = to - from;
    // A negative span means the count wrapped in between: from 4294967.000 to 1.000 is
    // -4294966.000, plus 4294967.296 gives 1.296 ms. Only one wrap, about 71 minutes, can be made
    // good.
    return span < 0 ? span + kWrap : span;
}

}  // namespace zelvane::e2e
