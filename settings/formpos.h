// The form state store: keeps the values of a window's controls between runs in the settings
// file, one section per window, and keeps a backup of the file that takes over when the file
// lacks its completion mark. Failures to read or write the file raise platform::FileError.
#pragma once

#include "settingsfile.h"

#include <filesystem>
#include <string_view>

class QWidget;

// Writes the state of every stored control of the form into the section of the INI file; the
// file's other sections and keys stay. The file is replaced as a whole, atomically.
void SaveComponents(QWidget& form, const std::filesystem::path& file, std::string_view section);

// Checks the file (an incomplete one is replaced by its backup, a complete one refreshes the
// backup), then restores the form's controls from the section. Returns whether the section had
// been saved before; if not, no control changes.
bool RestoreComponents(QWidget& form, const std::filesystem::path& file, std::string_view section);

// The same with the settings file and the form's name as the section; the save also writes the
// values that the program's features set in this run (featuresettings.h). After a restore that
// could not read the file, the values that were not read are never destroyed: the form's section is
// written only once the form shows other values than it showed then, a save with nothing of the
// user's to write (nor a feature's value) leaves the file as it is, and a save of the user's
// values keeps the file's former content as the backup.
void SaveFormState(QWidget& form);
bool RestoreFormState(QWidget& form);
