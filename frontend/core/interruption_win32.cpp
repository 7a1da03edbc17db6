// Interruption on Windows: the C runtime's signal handlers (Ctrl-C and termination requests).
#include <csignal>
#include <cstdio>

#include "frontend/core/interruption.h"

namespace {

// The handler only stores the signal's number, in a type that may be written from a handler;
// ordinary code polls it and ends the process by that signal after its cleanup.
volatile std::sig_atomic_t caught = 0;

void Catch(int signal) {
    caught = signal;
}

}  // namespace

void CatchInterruptions() {
    std::signal(SIGINT, Catch);
    std::signal(SIGTERM, Catch);
}

bool Interrupted() {
    return caught != 0;
}

void EndAsInterrupted() {
    if (caught != 0) {
        // The default action is set first, so that raise ends the process and does not reach
        // Catch.
        std::signal(caught, SIG_DFL);
        std::raise(caught);
    }
}

void EndAsBrokenPipe() {
    // Ends with code 1 without running destructors or atexit handlers.
    std::_Exit(1);
}

InterruptibleInput::int_type InterruptibleInput::underflow() {
    if (Interrupted()) {
        return traits_type::eof();
    }
    const std::size_t got = std::fread(buffer, 1, kBufferSize, stdin);
    if (got == 0) {
        return traits_type::eof();
    }
    setg(buffer, buffer, buffer + got);
    return traits_type::to_int_type(buffer[0]);
}
