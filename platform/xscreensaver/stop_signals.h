// SIGTERM and SIGINT, which XScreenSaver sends a hack it is done with: noted, not fatal, so that
// the hack halts its fire at the next row and leaves with status 0, its window put away.
#pragma once

namespace zelvane {

// From now on SIGTERM and SIGINT only set the flag that StopRequested reads.
void CatchStopSignals();
bool StopRequested();

}  // namespace zelvane
