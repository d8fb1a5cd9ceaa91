// What a client did on its Wayland connection, read from the log libwayland writes to standard
// error under WAYLAND_DEBUG=1: every request as it is sent ("-> wl_surface@28.commit()") and
// every event as it is dispatched, in the order the client did them. The harness judges from it
// whether anything was drawn after the compositor's close, and at what size.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelvane::e2e {

class ProtocolLog {
public:
    explicit ProtocolLog(const std::string& text);

    // Buffers attached to a surface (a null attach, which takes the picture away, is none).
    int BuffersAttached() const { return attached_; }
    bool CloseReceived() const { return close_at_.has_value(); }
    // When the close was dispatched: the log's stamp, in milliseconds.
    std::optional<double> CloseTime() const { return close_time_; }
    // Buffers attached once the xdg_toplevel.close event had been dispatched.
    int BuffersAttachedAfterClose() const { return attached_after_close_; }
    // When each buffer was attached: the log's stamps, in milliseconds.
    const std::vector<double>& AttachTimes() const { return attach_times_; }
    // Round trips (wl_display.sync) begun once the first frame, the second buffer, was attached.
    int RoundTripsWhileAnimating() const { return round_trips_while_animating_; }
    // Attaches of a buffer the compositor still held: attached before, and not released since
    // (wl_buffer.release) nor made anew. The client may write a buffer only once it is let go.
    int BuffersAttachedWhileHeld() const { return attached_while_held_; }
    // Width and height of the buffer each attach attached, first to last ((0, 0) for a buffer
    // whose making the log does not show).
    const std::vector<std::pair<int, int>>& AttachedSizes() const { return attached_sizes_; }
    // Width and height of every buffer made from shared memory.
    const std::vector<std::pair<int, int>>& BufferSizes() const { return buffer_sizes_; }
    // The last wl_surface.set_buffer_scale, and the last minimum and maximum size of the toplevel.
    std::optional<int> BufferScale() const { return buffer_scale_; }
    // Sources and destinations given to a wp_viewport: a second way to scale the surface.
    int ViewportRequests() const { return viewport_requests_; }
    std::optional<std::pair<int, int>> MinimumSize() const { return minimum_size_; }
    std::optional<std::pair<int, int>> MaximumSize() const { return maximum_size_; }

private:
    void Read(const std::string& line);
    void ReadAttach(const std::string& line);

    int attached_ = 0;
    int attached_after_close_ = 0;
    int round_trips_while_animating_ = 0;
    int viewport_requests_ = 0;
    int attached_while_held_ = 0;
    std::set<std::string> held_;  // the buffers ("wl_buffer@41") the compositor has not let go
    std::optional<std::size_t> close_at_;
    std::vector<double> attach_times_;
    std::optional<double> close_time_;
    std::vector<std::pair<int, int>> buffer_sizes_;
    std::map<std::string, std::pair<int, int>> size_of_;  // of each buffer by its name
    std::vector<std::pair<int, int>> attached_sizes_;
    std::optional<int> buffer_scale_;
    std::optional<std::pair<int, int>> minimum_size_;
    std::optional<std::pair<int, int>> maximum_size_;
};

// Events `interface`.`event` dispatched to the client ("wl_pointer@17.motion(...)"), the
// requests it sent left out; with `arguments`, only those whose arguments are these, or end with
// them after a comma ("1" for a key's press).
int CountEvents(const std::string& text, const std::string& interface, const std::string& event,
                const std::string& arguments = "");

// The wall clock as libwayland stamps its log: microseconds, modulo 2^32, in milliseconds.
double LogClockNow();

// From one stamp to a later one, across the wrap of the 32-bit microsecond count.
double LogSpan(double from, double to);

}  // namespace zelvane::e2e
