// A file system of a few pages mounted over a folder, to fill up like a full disk. The mounts
// live in a mount namespace of the test program's own, which they do not outlast, so the
// machine's mounts are never touched.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tinydisk {

// Must run while the program has one thread: root needs a mount namespace only, any other user
// also a user namespace in which it is root. Returns what failed, or nothing.
inline std::string enterOwnMountNamespace() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
    }
    // Mounts made from now on stay in this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount --make-rprivate /: ") + std::strerror(errno);
    return {};
}

class TinyDisk {
public:
    // Mounts the file system over the folder, which it hides while mounted.
    explicit TinyDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (mount("brennwerk-tiny-disk", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=64k,mode=0755") != 0)
            problem_ = std::string("mount tmpfs: ") + std::strerror(errno);
    }
    ~TinyDisk() {
        if (problem_.empty())
            umount2(folder_.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    const std::string& problem() const { return problem_; }

    // Writes a filler file until the disk refuses more, and returns whether it did.
    bool fill() const {
        const int filler = open(fillerFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string page(4096, 'x');
        ssize_t written = 0;
        do {
            written = write(filler, page.data(), page.size());
        } while (written > 0);
        const bool full = written < 0 && errno == ENOSPC;
        close(filler);
        return full;
    }
    void makeRoom() const { std::filesystem::remove(fillerFile()); }

private:
    std::filesystem::path fillerFile() const { return folder_ / "filler"; }

    std::filesystem::path folder_;
    std::string problem_;
};

} // namespace tinydisk
