// The entry of the printing's library.
#include "reportprinting.h"

extern "C" ReportPrinting* brennwerk_createReportPrinting() {
    return createReportPrinting().release();
}
