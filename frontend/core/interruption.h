// Interruption: SIGINT, SIGTERM and SIGHUP turned into a mark that the long loops of the front
// end (batch runs, replays, verification) read between steps, so that they stop there and their
// scratch folders are removed on the way out instead of being left behind.
#pragma once

#include <cstddef>
#include <streambuf>

// Installs the handlers. On POSIX a blocking read is not restarted after one of these signals,
// so that a loop waiting for input sees the interruption at once.
void CatchInterruptions();
bool Interrupted();
// Ends the process as the caught signal would have ended it (after the cleanup has run); returns
// when nothing was caught.
void EndAsInterrupted();
// Ends the process as a write to a closed pipe ends it (after the cleanup has run).
void EndAsBrokenPipe();

// Standard input read with the system's read, so that a caught interruption ends the input
// (at the next line's start) instead of waiting for the writer; the C++ streams retry such reads.
class InterruptibleInput : public std::streambuf {
public:
    InterruptibleInput() = default;

protected:
    int_type underflow() override;

private:
    static constexpr std::size_t kBufferSize = 4096;
    char buffer[kBufferSize] = {};
};
