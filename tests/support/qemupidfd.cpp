// Preloaded (LD_PRELOAD) into the i386 tests while they run under qemu's user mode. Qt's QProcess
// starts a program with clone(CLONE_PIDFD) when the kernel has process file descriptors; qemu 7.2
// passes Qt's check for them on to the kernel but refuses that clone, so no program would start.
// Here such a clone becomes a fork, and the parent gets the child's descriptor from pidfd_open,
// which qemu does pass on: the same result by two calls it knows.
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

using ChildFunction = int (*)(void*);
using CloneFunction = int (*)(ChildFunction, void*, int, void*, ...);

CloneFunction systemClone() {
    static const auto function = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));
    return function;
}

// The programs a test starts are the machine's own, not i386 programs: they must not get this.
__attribute__((constructor)) void keepFromChildren() {
    unsetenv("LD_PRELOAD");
}

// qemu turns the vfork that Qt asks for into a fork anyway; the child runs Qt's function on a
// copy of the parent's stack instead of the one Qt gave.
int forkWithDescriptor(ChildFunction function, int flags, void* argument, pid_t* descriptor) {
    const long forkFlags = flags & ~(CLONE_PIDFD | CLONE_VM | CLONE_VFORK);
    const long pid = syscall(SYS_clone, forkFlags, 0L, 0L, 0L, 0L);
    if (pid == 0)
        _exit(function(argument));
    if (pid < 0)
        return -1;
    const long pidfd = syscall(SYS_pidfd_open, pid, 0L);
    if (pidfd < 0) {
        const int error = errno;
        kill(static_cast<pid_t>(pid), SIGKILL);
        waitpid(static_cast<pid_t>(pid), nullptr, 0);
        errno = error;
        return -1;
    }
    *descriptor = static_cast<pid_t>(pidfd);
    return static_cast<int>(pid);
}

} // namespace

// glibc's clone(function, stack, flags, argument, parent tid, tls, child tid); with CLONE_PIDFD
// the descriptor goes where the parent tid would.
extern "C" int clone(ChildFunction function, void* stack, int flags, void* argument, ...) noexcept {
    va_list list;
    va_start(list, argument);
    auto* parentTid = va_arg(list, pid_t*);
    auto* tls = va_arg(list, void*);
    auto* childTid = va_arg(list, pid_t*);
    va_end(list);
    if ((flags & CLONE_PIDFD) != 0)
        return forkWithDescriptor(function, flags, argument, parentTid);
    return systemClone()(function, stack, flags, argument, parentTid, tls, childTid);
}
