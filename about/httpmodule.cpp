// The entry of the HTTP client's library.
#include "httptransfer.h"

extern "C" HttpTransfer* brennwerk_createHttpTransfer() {
    return createHttpTransfer().release();
}
