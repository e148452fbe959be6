// Reports, once the event loop has nothing left to do after the window was shown, how long it
// has been since the benchmark driver started the process (BRENNWERK_SPAWN_NS, steady clock),
// and ends the process at once: only the way up is measured.
#pragma once

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

inline void reportWhenIdle(QWidget& window) {
    QTimer::singleShot(0, &window, [] {
        const char* spawn = std::getenv("BRENNWERK_SPAWN_NS");
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        std::printf("%lld\n", spawn ? now - std::atoll(spawn) : -1LL);
        std::fflush(stdout);
        _exit(0);
    });
}
