#include "errorhandling.h"

#include <cstdio>
#include <utility>

namespace ui {
namespace {

// Until the application installs its handler the message goes to standard error.
ErrorHandler& currentHandler() {
    static ErrorHandler handler = [](const std::string& message) {
        std::fprintf(stderr, "Fehler: %s\n", message.c_str());
    };
    return handler;
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

void reportError(const std::string& utf8Message) {
    currentHandler()(utf8Message);
}

} // namespace ui
