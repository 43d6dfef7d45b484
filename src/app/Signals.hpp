#pragma once
// How `zandori` meets signals. main sets them up before anything else, so a
// signal that comes early is handled like a late one:
// - SIGINT, SIGTERM and SIGHUP ask the program to stop. A command that stops
//   between frames (play) asks stopRequested() and ends its own way: the save
//   flushed, the summary printed. Every other command ends at once, as without
//   handlers. A second such signal always ends the process at once, and a run
//   that has not taken the request up within half a second (a frame that does
//   not end) is ended without its final flush.
// - SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe or past the
//   file-size limit fails like any other write, and the program reports it
//   after it saved, instead of dying before.

namespace zandori::app {

void installSignalHandlers();

/// From now on a stop signal ends the process at once; one that came already
/// ends it now. For the commands that do not stop between frames.
void endOnStopSignals();

/// Whether a stop signal came. A loop asks it between frames; once it has said
/// yes, the watchdog is off and the command ends its own way.
bool stopRequested();

/// The stop signals handled for as long as it lives, in a process whose main
/// did not set them up (tests running the command line in-process); where main
/// did, it only clears an old request. Either way a request made before it
/// counts no more.
class StopOnSignals {
public:
    StopOnSignals();
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    bool installedHere_ = false;
};

}  // namespace zandori::app
