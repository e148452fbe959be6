// The version and language functions of the about dialog.
#pragma once

#include <QString>

// The running program's version text ("1.1.5124 Build: 19753"); false, and text untouched, when
// the program file has no readable version resource.
bool Versionstext(QString& text);

// The running program's version as major + minor / 100 (1.1 -> 1.01); false, and number
// untouched, when the program file has no readable version resource.
bool Versionsnummer(double& number);

// The user's default language: 0 German, 1 English, 2 any other language.
int Benutzersprache();
