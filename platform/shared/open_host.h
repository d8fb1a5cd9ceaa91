// The one window host that a runtime's event pump hands events to, as a window procedure finds
// its window. A host is open from the moment its window exists until the window goes, and also
// stops being open when making it fails half-way (a Load that throws), so that no later event
// reaches a host that is gone.
#pragma once

namespace zelvane {

template <class Host>
class OpenHost {
public:
    explicit OpenHost(Host* host) : host_(host) { open_ = host; }
    ~OpenHost() { Close(); }
    OpenHost(const OpenHost&) = delete;
    OpenHost& operator=(const OpenHost&) = delete;

    // The host's window has gone: events are dropped from now on.
    void Close() {
        if (open_ == host_) {
            open_ = nullptr;
        }
    }
    // The open host, or null.
    static Host* Open() { return open_; }

private:
    static inline Host* open_ = nullptr;
    Host* host_;
};

}  // namespace zelvane
