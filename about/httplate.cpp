// The HTTP client loaded from its library with the first transfer.
#include "httptransfer.h"

#include "platform/latelibrary.h"

std::unique_ptr<HttpTransfer> openHttpTransfer() {
    return platform::createLatePart<HttpTransfer>(
        BRENNWERK_LATE_LIBRARY, BRENNWERK_LATE_LIBRARY_FOLDER, "brennwerk_createHttpTransfer");
}
