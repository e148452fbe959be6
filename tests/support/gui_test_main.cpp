// Entry point of the widget tests: one QApplication for all cases of a test program, in which a
// modal window that no test expected fails the test (nextmodal.h), and on Windows with Qt's own
// settings of its own (ownqtsettings.h).
// BRENNWERK_TEST_DPI=<n> puts the tests on an offscreen screen of n dots per inch.
#include "nextmodal.h"

#ifdef _WIN32
#include "ownqtsettings.h"
#endif

#include <QApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The offscreen platform reads its screens from a file named in its arguments; the name is
// relative to the working folder, since a drive letter's colon would end the argument.
QByteArray offscreenPlatformWithDpi(const QByteArray& dpi) {
    const std::string fileName = "offscreen-screen-" + dpi.toStdString() + "dpi.json";
    std::ofstream(fileName) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920,)"
                            << R"( "height": 1440, "logicalDpi": )" << dpi.toStdString()
                            << R"(, "logicalBaseDpi": 96, "dpr": 1}]})";
    return "offscreen:configfile=" + QByteArray::fromStdString(fileName);
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray dpi = qgetenv("BRENNWERK_TEST_DPI");
    if (!dpi.isEmpty())
        qputenv("QT_QPA_PLATFORM", offscreenPlatformWithDpi(dpi));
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
