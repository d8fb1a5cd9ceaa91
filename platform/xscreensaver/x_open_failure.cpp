// The second attempt runs at once, with the same name and the same environment (XAUTHORITY), so
// what it meets is what the first met, as far as a program can tell; it claims no more than that.
#include "platform/xscreensaver/x_open_failure.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "app/saver/option_words.h"

namespace zelvane {
namespace {

bool NobodyListens(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == EHOSTUNREACH ||
           error == ENETUNREACH || error == ETIMEDOUT || error == EADDRNOTAVAIL;
}

bool OutOfMemory(int error) {
    return error == ENOMEM || error == ENOBUFS;
}

std::string SocketFailure(const std::string& at, int error) {
    if (NobodyListens(error)) {
        return Join({"no X server answers at ", at});
    }
    if (OutOfMemory(error)) {
        return Join({"not enough memory to connect to the X server at ", at});
    }
    if (error == EMFILE || error == ENFILE) {
        return Join({"too many files open to connect to the X server at ", at});
    }
    return Join({"the X server at ", at, " cannot be reached or refused the connection"});
}

}  // namespace

std::string WhyDisplayDidNotOpen(const std::string& name, int open_errno) {
    const std::string at = Quoted(name);
    int screen = 0;
    errno = 0;
    xcb_connection_t* probe = xcb_connect(name.c_str(), &screen);
    const int probe_errno = errno;
    const int failure = xcb_connection_has_error(probe);
    xcb_disconnect(probe);
    switch (failure) {
        case 0:
            // The server took a connection just now: what failed was the hack's side of it.
            return OutOfMemory(open_errno)
                       ? Join({"not enough memory to connect to the X server at ", at})
                       : Join({"the X server at ", at, " answers, but the connection failed"});
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return Join({"not enough memory to connect to the X server at ", at});
        case XCB_CONN_CLOSED_PARSE_ERR:
            return Join({at, " is not an X display name"});
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return Join({"the X server at ", at, " has no such screen"});
        default:
            // A stream the server closed on a second attempt says little; a first attempt that
            // ran out of memory says more.
            return SocketFailure(at, NobodyListens(probe_errno) ? probe_errno
                                     : OutOfMemory(open_errno)  ? open_errno
                                                                : probe_errno);
    }
}

}  // namespace zelvane
