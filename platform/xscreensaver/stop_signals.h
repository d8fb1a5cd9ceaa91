// SIGTERM and SIGINT, which XScreenSaver sends a hack it is done with: noted, not fatal, so that
// the hack halts its fire at the next row and leaves with status 0, its window put away; and
// within 150 ms of the first signal in any case, whatever the X server does.
#pragma once

namespace zelvane {

// From now on SIGTERM and SIGINT set the flag that StopRequested reads, and end the process
// 150 ms later if it still runs.
void CatchStopSignals();
bool StopRequested();

}  // namespace zelvane
