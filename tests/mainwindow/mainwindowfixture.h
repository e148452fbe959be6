// The real main window and result window, as the program creates them, with German settings and
// an error handler that records what the user would have been shown.
#pragma once

#include "controls/designfont.h"
#include "controls/enhancededit.h"
#include "controls/errorhandling.h"
#include "controls/radiogroup.h"
#include "controls/stringgrid.h"
#include "mainwindow/mainform.h"
#include "model/activitylist.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "platform/textcodec.h"
#include "resultwindow/ergebnisform.h"

#include "qtprinters.h"
#include "tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadDesignFont(); // the windows' font, as the program loads it
        platform::initSettingsFolder();
        platform::setRegionalSettings(platform::germanSettings);
        platform::setAnsiCodePage(platform::codePageWindows1252);
        // Every test starts as the very first start: no activity list, no saved values.
        for (const auto& file : std::filesystem::directory_iterator(platform::SettingsFolder()))
            std::filesystem::remove_all(file.path());
        previousHandler =
            ui::setErrorHandler([this](const std::string& message) { errors.push_back(message); });
    }
    void TearDown() override {
        form.reset();
        ergebnis.reset();
        ui::setErrorHandler(previousHandler);
    }

    static std::filesystem::path activityFile() {
        return platform::SettingsFolder() / activityFileName;
    }

    void createWindows() {
        form = std::make_unique<TBrennwerkmainform>();
        ergebnis = std::make_unique<TErgebnisform>();
        form->setErgebnisform(ergebnis.get());
    }

    QString cell(int column, int row) const { return form->werte->Cells(column, row); }
    QStringList row(int r) const { return {cell(0, r), cell(1, r), cell(2, r), cell(3, r)}; }
    QStringList reportLines() const {
        return ergebnis->findChild<QTextEdit*>(QStringLiteral("erg"))
            ->toPlainText()
            .split(QLatin1Char('\n'));
    }

    std::unique_ptr<TBrennwerkmainform> form;
    std::unique_ptr<TErgebnisform> ergebnis;
    std::vector<std::string> errors;
    ui::ErrorHandler previousHandler;
};
