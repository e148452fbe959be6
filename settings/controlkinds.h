// The kinds of control whose state the form state store keeps, and how each kind's state goes
// into the settings file and comes back. A control is stored under its object name.
#pragma once

#include "platform/inifile.h"

#include <string_view>

class QObject;

// Whether the object is a control of one of the stored kinds.
bool isStoredControl(const QObject& object);

// Writes what every kind the control belongs to prescribes, in the fixed order of the kinds.
void saveControl(const QObject& control, platform::IniFile& ini, std::string_view section);

// Sets the control's state from the section; a missing or unreadable key leaves that part of the
// state as it is. The changes take effect as if the program had made them.
void restoreControl(QObject& control, const platform::IniFile& ini, std::string_view section);
