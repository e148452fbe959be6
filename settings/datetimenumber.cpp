#include "datetimenumber.h"

#include <cmath>
#include <cstdint>

namespace {

const QDate dayZero(1899, 12, 30);
constexpr double msPerDay = 24.0 * 60 * 60 * 1000;
// Far beyond the last date a date-time field takes, and still exact as a whole number of days.
constexpr double largestDays = 1e9;

} // namespace

double daysSince1899(const QDateTime& moment) {
    const auto days = static_cast<double>(dayZero.daysTo(moment.date()));
    const double timeOfDay = moment.time().msecsSinceStartOfDay() / msPerDay;
    return days < 0 ? days - timeOfDay : days + timeOfDay;
}

QDateTime dateTimeOfDays(double days) {
    if (!std::isfinite(days) || std::fabs(days) > largestDays)
        return {};
    double wholeDays = 0;
    const double fraction = std::fabs(std::modf(days, &wholeDays));
    auto ms = static_cast<std::int64_t>(std::llround(fraction * msPerDay));
    // A time that rounds up to midnight belongs to the next day away from day zero.
    if (ms == static_cast<std::int64_t>(msPerDay)) {
        ms = 0;
        wholeDays += days < 0 ? -1 : 1;
    }
    return {dayZero.addDays(static_cast<qint64>(wholeDays)),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}
