// The HTTP client linked into the program (the Windows program, the tests).
#include "httptransfer.h"

std::unique_ptr<HttpTransfer> openHttpTransfer() {
    return createHttpTransfer();
}
