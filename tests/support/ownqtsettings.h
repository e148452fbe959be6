// Qt keeps settings of its own for the user (the file dialog's history of folders). On Linux they
// lie in the configuration folder, which every test run gets empty (freshhome.sh); on Windows they
// would go into the registry, which all test runs in one Wine prefix share. There a test program
// keeps them in an INI file in a temporary folder of its run instead. Windows only.
#pragma once

#include "tempdir.h"

#include <QSettings>
#include <QString>

class OwnQtSettings {
public:
    OwnQtSettings() {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdWString(folder_.path().wstring()));
    }

private:
    TempDir folder_;
};
