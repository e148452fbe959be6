// A date and time as the settings file holds it: the days since 30 December 1899, with the time
// of day as the fraction. Before that day the fraction still counts forward from midnight, so
// -1.25 is 29 December 1899, 6:00.
#pragma once

#include <QDateTime>

double daysSince1899(const QDateTime& moment);
// To the millisecond; an invalid QDateTime for a number beyond every date.
QDateTime dateTimeOfDays(double days);
