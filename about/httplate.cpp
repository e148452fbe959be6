// The HTTP client loaded from its library with the first transfer.
#include "httptransfer.h"

#include "platform/latelibrary.h"

std::unique_ptr<HttpTransfer> openHttpTransfer() {
    using Create = HttpTransfer* (*)();
    // A missing library raises here, and again at the next try.
    static const auto create = reinterpret_cast<Create>(platform::lateFunction(
        BRENNWERK_LATE_LIBRARY, BRENNWERK_LATE_LIBRARY_FOLDER, "brennwerk_createHttpTransfer"));
    return std::unique_ptr<HttpTransfer>(create());
}
