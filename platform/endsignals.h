// The signals with which the system or the user asks the program to end: SIGTERM (the system
// shuts down, `kill`), SIGHUP (the terminal or the session is gone) and SIGINT (Ctrl+C). Their
// handler only writes the signal's number into a pipe; the program watches the pipe's reading end
// in its event loop and ends as the user ends it. Windows has none of these signals.
#pragma once

namespace platform {

// Installs the handler for the three signals once (not for one that the program was started with
// ignored: it stays ignored) and returns the pipe's reading end (not
// blocking), or -1 where there are no such signals or the pipe could not be made (the signals
// then keep their default, which ends the program at once).
int watchEndSignals();

// The number of a signal that arrived, read from the descriptor once it is readable; 0 if none.
int takeEndSignal(int descriptor);

} // namespace platform
