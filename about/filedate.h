// The date of the program file as the about dialog shows it.
#pragma once

#include <QString>

class QDateTime;
class QLocale;

// The locale's short date, a blank and its long time without time zone, in whole seconds in
// steps of two like the file dates of old; at exactly midnight the date alone.
QString fileDateText(const QDateTime& modified, const QLocale& locale);
