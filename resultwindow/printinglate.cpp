// The printing loaded from its library with the first print command.
#include "reportprinting.h"

#include "platform/latelibrary.h"

std::unique_ptr<ReportPrinting> openReportPrinting() {
    return platform::createLatePart<ReportPrinting>(
        BRENNWERK_LATE_LIBRARY, BRENNWERK_LATE_LIBRARY_FOLDER, "brennwerk_createReportPrinting");
}
