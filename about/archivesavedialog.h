// The save dialog for the downloaded update archive.
#pragma once

#include <QString>

class QWidget;

// Which dialog asks for the archive's name: the platform's own save dialog, or Qt's, which looks
// and behaves the same on every desktop.
enum class ArchiveDialog { Platform, Qt };

// The platform's own dialog on Windows, as the report's save dialog is there; Qt's elsewhere.
ArchiveDialog archiveDialogOfThisSystem();

// Asks where the archive goes, starting at the proposed file in its folder, and returns the
// chosen file with its extension replaced by ".zip" (a typed "update.exe" gives "update.zip",
// a name without extension gets ".zip"). Before an existing file is replaced the user is asked,
// about the ".zip" file that will be written; who says no chooses again. Empty when the user
// cancels.
QString askArchiveFileName(QWidget* owner, const QString& filter, const QString& proposedFile,
                           ArchiveDialog dialog = archiveDialogOfThisSystem());

// A filter "description|patterns|description|patterns..." in Qt's form, "description (patterns)"
// joined by ";;"; "*.*" becomes "*" so that it shows every file, also those without a point.
QString qtNameFilters(const QString& filter);
