// The printing loaded from its library with the first print command.
#include "reportprinting.h"

#include "platform/latelibrary.h"

std::unique_ptr<ReportPrinting> openReportPrinting() {
    using Create = ReportPrinting* (*)();
    // A missing library raises here, and again at the next try.
    static const auto create = reinterpret_cast<Create>(platform::lateFunction(
        BRENNWERK_LATE_LIBRARY, BRENNWERK_LATE_LIBRARY_FOLDER, "brennwerk_createReportPrinting"));
    return std::unique_ptr<ReportPrinting>(create());
}
