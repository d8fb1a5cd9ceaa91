// SIGTERM and SIGINT, which XScreenSaver sends a hack it is done with: noted, not fatal, so that
// the hack halts its fire at the next row (or at once, in its frame delay or while it waits) and
// leaves with status 0, its window put away; and within 150 ms of the first signal in any case,
// whatever the X server does.
#pragma once

namespace zelvane {

// From now on SIGTERM and SIGINT set the flag that StopRequested reads, make StopSignalDescriptor
// readable, and end the process 150 ms later if it still runs. A process forked from one that
// called it calls it again, for a flag, a descriptor and a timer of its own.
void CatchStopSignals();
bool StopRequested();
// A descriptor that a poll sees readable once a stop signal has come (for good), or -1 when none
// could be made (then a poll sees the signal only as its interruption).
int StopSignalDescriptor();

}  // namespace zelvane
