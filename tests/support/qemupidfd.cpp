// Preloaded (LD_PRELOAD) into the i386 tests while they run under qemu's user mode. qemu 7.2
// cannot create a process with clone(CLONE_PIDFD), yet hands Qt's check whether the kernel has
// pidfds (waitid with P_PIDFD) straight to the kernel, which says yes: QProcess then fails to
// start any program. Here the check gets the answer of a kernel without pidfds, and Qt starts
// programs with a plain fork().
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

constexpr long pidfdIdType = 3; // P_PIDFD, newer than the headers of some systems
constexpr int syscallArguments = 6;

using SyscallFunction = long (*)(long, ...);

SyscallFunction systemSyscall() {
    static const auto function = reinterpret_cast<SyscallFunction>(dlsym(RTLD_NEXT, "syscall"));
    return function;
}

// The programs a test starts are the machine's own, not i386 programs: they must not get this.
__attribute__((constructor)) void keepFromChildren() {
    unsetenv("LD_PRELOAD");
}

} // namespace

extern "C" long syscall(long number, ...) noexcept {
    long arguments[syscallArguments];
    va_list list;
    va_start(list, number);
    for (long& argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && arguments[0] == pidfdIdType) {
        errno = EINVAL;
        return -1;
    }
    return systemSyscall()(number, arguments[0], arguments[1], arguments[2], arguments[3],
                           arguments[4], arguments[5]);
}
