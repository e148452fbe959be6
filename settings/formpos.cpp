#include "formpos.h"

#include "controlkinds.h"
#include "featuresettings.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filecalls.h"
#include "platform/inifile.h"

#include <QByteArray>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view savedMark = "SektionVorhanden";
constexpr std::string_view checkSection = "Check";
constexpr std::string_view completeMark = "WroteSuccesful";

// Qt names the parts it builds into its widgets (a spin box's line edit, a scroll area's
// viewport) "qt_..." or "_q_..."; they are not the window's own controls.
bool isOwnNamed(const QObject& object) {
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           !name.startsWith(QLatin1String("_q_"));
}

// A dialog or another window that the form owns keeps its own controls; a popup menu and a
// floating tool window are still parts of the form.
bool isWindowOfItsOwn(const QObject& object) {
    const auto* widget = qobject_cast<const QWidget*>(&object);
    return widget != nullptr && widget->isWindow() &&
           (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

// Restoring runs the controls' handlers, which might delete a control further on.
using ControlList = std::vector<QPointer<QObject>>;

// The stored controls of the form in the order of their creation: depth first through the
// children, not into a stored control itself (a combo box's line edit is part of the combo box).
void collectStoredControls(QObject& parent, ControlList& controls) {
    for (QObject* child : parent.children()) {
        if (isWindowOfItsOwn(*child))
            continue;
        if (isOwnNamed(*child) && isStoredControl(*child))
            controls.emplace_back(child);
        else
            collectStoredControls(*child, controls);
    }
}

ControlList storedControls(QWidget& form) {
    ControlList controls;
    collectStoredControls(form, controls);
    return controls;
}

std::string sectionOf(const QWidget& form) {
    return form.objectName().toStdString();
}

bool sectionSaved(const platform::IniFile& ini, std::string_view section) {
    return ini.readBool(section, savedMark, false);
}

// A file whose last save completed carries the mark; a missing, empty or cut-off file does not.
bool isComplete(const platform::IniFile& ini) {
    return ini.readInteger(checkSection, completeMark, 0) != 0;
}

// A complete file refreshes the backup; an incomplete one is replaced by the backup (when there
// is one) and read anew. Failed copies leave things as they are.
platform::IniFile checkedSettings(const std::filesystem::path& file) {
    platform::IniFile ini(file);
    const std::filesystem::path backup = backupFileOf(file);
    if (isComplete(ini)) {
        platform::copyFileOver(file, backup);
        return ini;
    }
    platform::copyFileOver(backup, file);
    return platform::IniFile(file);
}

void saveInto(QWidget& form, platform::IniFile& ini, std::string_view section) {
    ini.writeBool(section, savedMark, true);
    ini.writeInteger(checkSection, completeMark, 1);
    for (const QPointer<QObject>& control : storedControls(form))
        saveControl(*control, ini, section);
}

// After a start that could not read the settings file the form shows its design values, not the
// user's. What it showed then stays with the form until a save has written the user's own values.
constexpr const char* unreadStartProperty = "brennwerkUnreadStart";

// The values that a save of the form would write, as text.
std::string shownValues(QWidget& form) {
    platform::IniFile values{std::filesystem::path()}; // held in memory only
    const std::string section = sectionOf(form);
    for (const QPointer<QObject>& control : storedControls(form))
        saveControl(*control, values, section);
    return values.text();
}

std::optional<std::string> unreadStartValues(const QWidget& form) {
    const QVariant values = form.property(unreadStartProperty);
    if (!values.isValid())
        return std::nullopt;
    return values.toByteArray().toStdString();
}

// The user's values replace content that the start could not read; it stays as the backup.
void keepAsBackup(const std::filesystem::path& file) {
    if (platform::isRegularFile(file))
        platform::writeFileAtomically(backupFileOf(file), platform::readWholeFile(file));
}

} // namespace

void SaveComponents(QWidget& form, const std::filesystem::path& file, std::string_view section) {
    platform::IniFile ini(file);
    saveInto(form, ini, section);
    ini.updateFile();
}

bool RestoreComponents(QWidget& form, const std::filesystem::path& file, std::string_view section) {
    const platform::IniFile ini = checkedSettings(file);
    if (!sectionSaved(ini, section))
        return false;
    for (const QPointer<QObject>& control : storedControls(form)) {
        if (control)
            restoreControl(*control, ini, section);
    }
    return true;
}

// The features' own sections follow the windows' sections, also in a file written for the first
// time.
void SaveFormState(QWidget& form) {
    const std::optional<std::string> unreadStart = unreadStartValues(form);
    const bool formChanged = !unreadStart || *unreadStart != shownValues(form);
    if (!formChanged && !FeatureSettingsSetInThisRun())
        return;
    platform::IniFile ini(SettingsFile());
    if (unreadStart)
        keepAsBackup(SettingsFile());
    if (formChanged)
        saveInto(form, ini, sectionOf(form));
    WriteFeatureSettings(ini);
    ini.updateFile();
    if (formChanged)
        form.setProperty(unreadStartProperty, QVariant());
}

bool RestoreFormState(QWidget& form) {
    form.setProperty(unreadStartProperty, QVariant());
    try {
        return RestoreComponents(form, SettingsFile(), sectionOf(form));
    } catch (const platform::FileError&) {
        form.setProperty(unreadStartProperty, QByteArray::fromStdString(shownValues(form)));
        throw;
    }
}
