// Interruption on POSIX: sigaction without SA_RESTART, and standard input read with read(2).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "frontend/core/interruption.h"

namespace {

volatile std::sig_atomic_t caught = 0;

void Catch(int signal) {
    caught = signal;
}

void EndBy(int signal) {
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    (void)sigaction(signal, &plain, nullptr);
    (void)raise(signal);
}

}  // namespace

void CatchInterruptions() {
    struct sigaction action = {};
    action.sa_handler = Catch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        (void)sigaction(signal, &action, nullptr);
    }
    // A closed pipe is seen as a failed write, which the loops stop at.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    (void)sigaction(SIGPIPE, &ignore, nullptr);
}

bool Interrupted() {
    return caught != 0;
}

void EndAsInterrupted() {
    if (caught != 0) {
        EndBy(caught);
    }
}

void EndAsBrokenPipe() {
    EndBy(SIGPIPE);
}

InterruptibleInput::int_type InterruptibleInput::underflow() {
    while (!Interrupted()) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, kBufferSize);
        if (got > 0) {
            setg(buffer, buffer, buffer + got);
            return traits_type::to_int_type(buffer[0]);
        }
        if (got == 0 || errno != EINTR) {
            return traits_type::eof();
        }
    }
    return traits_type::eof();
}
