// The nine texts of the about dialog, held once per process. They start out German and turn
// English for good the first time a dialog is made for a user whose language is not German.
// "\r" is a line break; "%f" stands for a version number, "%d" for a byte count.
#pragma once

#include <QString>

enum class Infotext {
    Datumspraefix,     // before the program file's date
    Aktualisieren,     // the update question: installed version, server version
    Entpackerfehlt,    // the archive cannot be opened
    Dateifilter,       // the save dialog's filter, "description|patterns"
    Titelpraefix,      // before the application's title in the window caption
    Fortschritt,       // bytes so far, bytes announced
    Anleitung,         // the final instructions: installed version, server version
    Verbindungsfehler, // the download failed
    Gleicheversion,    // the server has the installed version
};

QString infotext(Infotext which);
void useEnglishInfotexts();

// Text 2 or 7 with the installed and the server version, two decimals under the regional
// settings ("Version 1,01, auf dem Server ist 1,05.\rAktualisieren?").
QString withVersions(Infotext which, double installed, double server);

// Text 6 with the bytes received so far and the announced length.
QString withByteCounts(Infotext which, qint64 received, qint64 announced);
