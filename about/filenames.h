// File names as the about dialog builds them.
#pragma once

#include <QString>

// The name with the part from its last point on replaced by the extension ("update.exe",
// ".zip" -> "update.zip"); a name without a point gets the extension appended. Points in the
// folder names do not count.
QString changeFileExt(const QString& fileName, const QString& extension);

// The running program's file with its full path.
QString programFile();
