#include "endsignals.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>

#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

int watchEndSignals() {
    return -1;
}

int takeEndSignal(int) {
    return 0;
}

#else

namespace {

// Written before the handler is installed, read only by the handler.
int signalPipeWriteEnd = -1;

// Only async-signal-safe calls: write() of one byte, errno kept for the interrupted code.
void onEndSignal(int number) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

// A signal ignored when the program started stays ignored (nohup ignores SIGHUP).
bool installHandler(int number) {
    struct sigaction previous = {};
    if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
        return true;
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(number, &action, nullptr) == 0;
}

int makePipeAndHandlers() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    signalPipeWriteEnd = ends[1];
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        installHandler(number);
    return ends[0];
}

} // namespace

int watchEndSignals() {
    static const int readEnd = makePipeAndHandlers();
    return readEnd;
}

int takeEndSignal(int descriptor) {
    unsigned char byte = 0;
    return read(descriptor, &byte, 1) == 1 ? byte : 0;
}

#endif

} // namespace platform
