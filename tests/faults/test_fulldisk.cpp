// A full disk: the settings folder lies on a file system of a few pages that the test fills up.
// Saving the values at the end and writing "taetigkeiten.ini" at the first start fail with the
// German message, no file is left half-written, and once there is room again the next start
// finds everything as it was.
#include "faultfixture.h"
#include "mainformsettings.h"
#include "tinydisk.h"

#include <QApplication>

#include <memory>

namespace {

namespace fs = std::filesystem;

std::string namespaceProblem = "not entered";

constexpr const char* diskFull = "Nicht genügend Speicherplatz auf dem Datenträger";

class FullDiskTest : public FaultTest {
protected:
    void SetUp() override {
        if (!namespaceProblem.empty())
            GTEST_SKIP() << "a tiny disk needs a mount namespace of the test's own: "
                         << namespaceProblem;
        disk = std::make_unique<tinydisk::TinyDisk>(configHome.path());
        if (!disk->problem().empty())
            GTEST_SKIP() << disk->problem();
        FaultTest::SetUp();
        windowsSetUp = true;
    }
    void TearDown() override {
        if (!windowsSetUp)
            return;
        disk->makeRoom();
        FaultTest::TearDown();
        disk.reset();
    }

    void fillTheDisk() const { ASSERT_TRUE(disk->fill()) << "the disk never filled up"; }

    std::unique_ptr<tinydisk::TinyDisk> disk;
    bool windowsSetUp = false;
};

TEST_F(FullDiskTest, SavingOntoAFullDiskIsReportedAndTheOldValuesStay) {
    const std::string savedValues =
        mainFormSettings({.gewicht = "90", .alter = "41", .geschlecht = "0"});
    writeBytes(settingsFile(), savedValues);
    createWindows();
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::set<std::string> filesBefore = fileNames();
    fillTheDisk();
    form->gewicht->setText(QStringLiteral("95"));
    expectTheProgramCalculates();
    form.reset();
    EXPECT_EQ(errors, std::vector<std::string>{writeFailure(settingsFile(), diskFull)});
    EXPECT_EQ(readBytes(settingsFile()), savedValues);
    EXPECT_EQ(fileNames(), filesBefore) << "no temporary file stays behind";

    disk->makeRoom();
    createWindows();
    EXPECT_EQ(form->gewicht->text(), "90");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FullDiskTest, AFirstStartOnAFullDiskReportsTheActivityFileAndTheNextStartWritesIt) {
    fillTheDisk();
    createWindows();
    EXPECT_EQ(errors, std::vector<std::string>{writeFailure(activityFile(), diskFull)});
    EXPECT_TRUE(fileNames().empty()) << "no half-written activity file";
    expectTheProgramCalculates();
    form.reset();
    EXPECT_EQ(errors.back(), writeFailure(settingsFile(), diskFull));

    disk->makeRoom();
    errors.clear();
    createWindows();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(form->taetigkeit->count(), 45);
    EXPECT_TRUE(fs::is_regular_file(activityFile()));
}

} // namespace

int main(int argc, char** argv) {
    // Before Qt starts any thread: a user namespace can only be entered by a single thread.
    namespaceProblem = tinydisk::enterOwnMountNamespace();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
