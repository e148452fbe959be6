// The settings of features beyond the main window's controls: read from the file on first use,
// set during the run, and written after the windows' sections with the main window's save, with
// the sections of other features kept as they were.
#include "initext.h"
#include "mainformsettings.h"
#include "tempdir.h"

#include "platform/settingsfolder.h"
#include "settings/featuresettings.h"
#include "settings/formpos.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One run of the program: the order of the steps matters, since a run reads the file once.
TEST(FeatureSettingsTest, ARunReadsSetsAndSavesAfterTheWindowsSections) {
    platform::initSettingsFolder();
    std::filesystem::create_directories(SettingsFile().parent_path());
    const std::string earlierFeature = iniText({"[Ansicht]", "Diagramme=0", ""});
    writeBytes(SettingsFile(), mainFormSettings() + earlierFeature);

    EXPECT_EQ(FeatureSetting("ANSICHT", "diagramme", "1"), "0");
    EXPECT_EQ(FeatureSetting("Tagesdateien", "Ordner", "none"), "none");

    SetFeatureSetting("Tagesdateien", "Ordner", "/home/anna/Tage");
    SetFeatureSetting("tagesdateien", "ORDNER", "/home/anna/Woche");
    EXPECT_EQ(FeatureSetting("Tagesdateien", "Ordner", "none"), "/home/anna/Woche");

    QWidget form;
    form.setObjectName("Brennwerkmainform");
    SaveFormState(form);
    EXPECT_EQ(readBytes(SettingsFile()),
              mainFormSettings() + earlierFeature +
                  iniText({"[Tagesdateien]", "Ordner=/home/anna/Woche", ""}));
}

} // namespace
