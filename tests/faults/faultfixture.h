// The real windows with a settings folder of the test's own, and what fault tests ask of it: the
// files left in the folder, and whether the program still calculates after a fault.
#pragma once

#include "../mainwindow/mainwindowfixture.h"

#include "fileerrors.h"

#include "platform/atomicfile.h"
#include "settings/settingsfile.h"

#include <cstdlib>
#include <set>

class FaultTest : public MainWindowTest {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
        MainWindowTest::SetUp();
        initSettingsFile();
    }

    static const std::filesystem::path& folder() { return platform::SettingsFolder(); }
    static const std::filesystem::path& settingsFile() { return SettingsFile(); }
    static std::filesystem::path backupFile() { return backupFileOf(SettingsFile()); }

    // The names of the files in the settings folder (a half-written or temporary file shows here).
    static std::set<std::string> fileNames() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // "Berechnen" gives its report and no error: the program went on after the fault.
    void expectTheProgramCalculates() {
        const std::size_t errorsBefore = errors.size();
        ergebnis->hide();
        QTest::mouseClick(form->berechnen, Qt::LeftButton);
        EXPECT_EQ(errors.size(), errorsBefore) << errors.back();
        EXPECT_TRUE(ergebnis->isVisible());
    }

    TempDir configHome;
};
