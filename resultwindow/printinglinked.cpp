// The printing linked into the program (the Windows program, the tests).
#include "reportprinting.h"

std::unique_ptr<ReportPrinting> openReportPrinting() {
    return createReportPrinting();
}
