// The program hands the help page, the homepage, the mail link and the downloaded archive to the
// Windows shell (ShellExecuteW, verb "open"), answered here by the shell recorder.
#include "about/infodialog.h"
#include "buildconfig.h"
#include "controls/shellopen.h"
#include "mainwindow/mainform.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "platform/textcodec.h"
#include "platform/windowsapi.h"
#include "shellrecording.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString archiveType = QStringLiteral(".brennwerkarchiv");
const QString webServer = QString::fromUtf8(buildconfig::webServer);

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::initSettingsFolder();
        platform::setRegionalSettings(platform::germanSettings);
        platform::setAnsiCodePage(platform::codePageWindows1252);
        ASSERT_TRUE(folder.isValid());
    }

    QString fileIn(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir folder;
    const ShellRecording shell{{archiveType}};
};

struct Click {
    const char* name;
    std::function<void()> click;
    QString handedOver;
};

TEST_F(ShellOpenTest, ButtonsHandTheirAddressesToTheShellAsWritten) {
    TBrennwerkmainform form;
    Tinfodialog* dialog = new Tinfodialog(&form);
    const QString mail = QString::fromUtf8(buildconfig::mailAddress);
    const Click clicks[] = {
        {"help", [&] { form.hilfe->click(); }, webServer + QStringLiteral("/brennwerk.shtml")},
        {"homepage", [&] { dialog->homepagebut->click(); }, webServer},
        // The mail link goes unencoded: quotes, blank and angle brackets as they are.
        {"mail", [&] { dialog->emailbut->click(); },
         QStringLiteral("mailto:\"Marvosch\" <%1>").arg(mail)},
    };
    // Each hand-over starts a program of its own; one click at a time, so that the recorded lines
    // come in the order of the clicks.
    for (qsizetype i = 0; i < static_cast<qsizetype>(std::size(clicks)); ++i) {
        const Click& c = clicks[i];
        SCOPED_TRACE(c.name);
        c.click();
        const QStringList lines = shell.recorded(i + 1);
        ASSERT_EQ(lines.size(), i + 1);
        EXPECT_EQ(lines.back(), c.handedOver);
    }
}

TEST_F(ShellOpenTest, AFileGoesToTheProgramOfItsType) {
    const QString archive = fileIn(QStringLiteral("Brennwerk Update") + archiveType);
    EXPECT_TRUE(ui::shellOpen(QUrl::fromLocalFile(archive)));
    const QStringList lines = shell.recorded(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.front(), QDir::toNativeSeparators(archive));
}

TEST_F(ShellOpenTest, AFileOfATypeWithoutProgramIsReportedAsNotOpened) {
    const QString archive = fileIn(QStringLiteral("update.brennwerkohneprogramm"));
    EXPECT_FALSE(ui::shellOpen(QUrl::fromLocalFile(archive)));
}

} // namespace
