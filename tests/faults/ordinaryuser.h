// Runs a stretch of a test as an ordinary user, so that access rights count: root passes every
// permission check, and the tests run as root on the build machines. Elsewhere nothing changes.
#pragma once

#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
        const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
        if (setegid(group) != 0)
            return;
        dropped_ = seteuid(user) == 0;
        if (!dropped_) {
            [[maybe_unused]] const int back = setegid(0);
        }
    }
    ~AsOrdinaryUser() {
        if (!dropped_)
            return;
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
        // Changing the user made the process undumpable, which hides /proc/self from tools.
        prctl(PR_SET_DUMPABLE, 1);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool dropped_ = false;
};
