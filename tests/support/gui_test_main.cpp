// Entry point of the widget tests: one QApplication for all cases of a test program, in which a
// modal window that no test expected fails the test (nextmodal.h), and on Windows with Qt's own
// settings of its own (ownqtsettings.h).
// BRENNWERK_TEST_DPI=<n> puts the tests on an offscreen screen of n dots per inch.
#include "nextmodal.h"

#ifdef _WIN32
#include "ownqtsettings.h"
#endif

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The offscreen platform reads its screens from a file named in its arguments; the name is
// relative to the working folder, since a drive letter's colon would end the argument. The file is
// the run's own (`screens`, removed at the end): copies of a program may run at once in one folder.
QByteArray offscreenPlatformWithDpi(QTemporaryFile& screens, const QByteArray& dpi) {
    screens.setFileTemplate(QStringLiteral("offscreen-screen-XXXXXX.json"));
    if (!screens.open())
        qFatal("No file for the offscreen screen in the working folder");
    screens.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920,)"
                  R"( "height": 1440, "logicalDpi": )" +
                  dpi + R"(, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    return "offscreen:configfile=" + QFileInfo(screens.fileName()).fileName().toLocal8Bit();
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray dpi = qgetenv("BRENNWERK_TEST_DPI");
    QTemporaryFile screens;
    if (!dpi.isEmpty())
        qputenv("QT_QPA_PLATFORM", offscreenPlatformWithDpi(screens, dpi));
    else if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const UnexpectedModalFailure unexpectedModals;
#ifdef _WIN32
    const OwnQtSettings qtSettings;
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
