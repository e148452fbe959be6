// Where the update check finds the version file and the archive on the maker's server.
#pragma once

#include <QString>

inline const QString versionPath = QStringLiteral("/download/brennwerk.ver");
inline const QString archivePath = QStringLiteral("/download/brennwerk.zip");
