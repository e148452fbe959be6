// Makes writes fail beyond a few bytes while it lives, as on a full disk. The signal that the
// system sends then is ignored, so the write itself reports the failure. POSIX only: Windows has
// no file size limit per process (fileSizeLimitMissing says why a test cannot run there).
#pragma once

#ifdef _WIN32
inline constexpr const char* fileSizeLimitMissing =
    "Windows has no per-process file size limit (RLIMIT_FSIZE) to make a write fail halfway";
#else

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif
