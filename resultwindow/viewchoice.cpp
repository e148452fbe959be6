#include "viewchoice.h"

#include "settings/featuresettings.h"

#include <QAction>

namespace {

constexpr const char* settingsSection = "Ergebnisform";

} // namespace

ViewChoice::ViewChoice(QAction* command, const char* key) : command_(command), key_(key) {
    command_->setCheckable(true);
    command_->setChecked(true);
}

bool ViewChoice::stored() {
    read_ = true;
    return FeatureSetting(settingsSection, key_, "1") != "0";
}

bool ViewChoice::wanted() {
    if (!read_)
        command_->setChecked(stored());
    return command_->isChecked();
}

bool ViewChoice::clicked() {
    const bool shown = read_ ? command_->isChecked() : !stored();
    command_->setChecked(shown);
    SetFeatureSetting(settingsSection, key_, shown ? "1" : "0");
    return shown;
}
