// The printing and the update check's HTTP client as the Linux program has them: libraries of
// their own that the program loads with the first print or transfer, so that its start loads
// neither the print system nor the network stack. This test program is linked as the program is
// and runs beside the libraries in the build folder.
#include "about/httptransfer.h"
#include "model/report.h"
#include "platform/latelibrary.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

#include "filedialogs.h"
#include "hostprogram.h"
#include "localserver.h"
#include "nextmodal.h"
#include "tempdir.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const QString printLibrary = QStringLiteral("libbrennwerk-print.so");
const QString httpLibrary = QStringLiteral("libbrennwerk-http.so");

// Whether the process has mapped a library of this name.
bool loaded(const QString& library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return QString::fromUtf8(maps.readAll()).contains(QLatin1Char('/') + library);
}

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

TEST(LateParts, TheProgramNeedsNeitherThePrintSystemNorTheNetworkToStart) {
    const QString needed =
        runHostProgram(QStringLiteral("ldd"), {QStringLiteral(BRENNWERK_BINARY_DIR "/brennwerk")});
    EXPECT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << needed.toStdString();
    for (const char* library : {"libQt6PrintSupport", "libQt6Network", "libcups", "libgssapi"})
        EXPECT_FALSE(needed.contains(QString::fromLatin1(library))) << library;
}

TEST(LateParts, TheFirstPrintCommandLoadsThePrintingWhichPrintsTheReport) {
    TErgebnisform window;
    window.setReport({QStringLiteral("Grundumsatz: 7.000 kJ"), QStringLiteral("Ende")});
    window.showResult();
    EXPECT_FALSE(loaded(printLibrary)) << "a result window alone needs no printing";

    TempDir folder;
    const QString pdf = QString::fromStdString((folder / "bericht.pdf").string());
    window.printer()->setOutputFormat(QPrinter::PdfFormat);
    window.printer()->setOutputFileName(pdf);
    EXPECT_TRUE(loaded(printLibrary));
    NextModalOf<QPrintDialog> accept([](QPrintDialog* dialog) { dialog->accept(); }, nullptr,
                                     ModalReady::Shown);
    window.findChild<QAction*>(QStringLiteral("Drucken1"))->trigger();
    ASSERT_TRUE(accept.acted());
    const QString printed = runHostProgram(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(printed.contains(QStringLiteral("Grundumsatz: 7.000 kJ"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Ende")));
}

// The PDF goes through the printing's library too, which draws the pictures through the window.
TEST(LateParts, ThePdfIsWrittenByThePrintingsLibraryWithThePictures) {
    struct Lines : ReportSink {
        QStringList lines;
        void clear() override { lines.clear(); }
        void appendLine(const std::string& line) override { lines << QString::fromStdString(line); }
    } report;
    ReportInput person;
    person.gewicht = 72;
    person.groesse = 175;
    person.alter = 25;
    person.geschlecht = Geschlecht::Frau;
    const ReportFigures figures = writeReport(person, report);
    platform::initSettingsFolder(); // where the window keeps its "Diagramme" choice
    TErgebnisform window;
    window.setReport(report.lines);
    window.setPictures(figures);
    window.showResult();

    TempDir folder;
    const QString pdf = QString::fromStdString((folder / "bericht.pdf").string());
    NextModalOf<QFileDialog> save([&pdf](QFileDialog* dialog) { chooseFile(dialog, pdf); }, nullptr,
                                  ModalReady::Shown);
    window.findChild<QAction*>(QStringLiteral("AlsPdf1"))->trigger();
    ASSERT_TRUE(save.acted());
    EXPECT_TRUE(loaded(printLibrary));
    const QString written = runHostProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(written.contains(QStringLiteral("Einstufung: Normalgewicht")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Energiebilanz")));
    EXPECT_TRUE(written.contains(QStringLiteral("Ihr BMI: 23")));
}

// Its answers and failures reach the update check as the linked-in client gives them, failures as
// the same exceptions.
TEST(LateParts, TheFirstTransferLoadsTheHttpClient) {
    const QByteArray body = sampleBytes(100000);
    ScriptedServer server({{"/download/brennwerk.zip", answer({}), body},
                           {"/download/fehlt.zip", answer({{"status", 404}}), QByteArray()}});
    EXPECT_FALSE(loaded(httpLibrary));

    const std::unique_ptr<HttpTransfer> http = openHttpTransfer();
    EXPECT_TRUE(loaded(httpLibrary));
    std::vector<qint64> progress;
    http->setWorkReport([&progress](qint64 count) { progress.push_back(count); });
    http->head(server.address() + "/download/brennwerk.zip");
    EXPECT_EQ(http->contentLength(), body.size());
    EXPECT_EQ(http->get(server.address() + "/download/brennwerk.zip"), body);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), body.size());
    EXPECT_THROW(http->get(server.address() + "/download/fehlt.zip"), HttpError);
}

TEST(LateParts, AMissingOrBrokenLibraryRaisesAGermanMessage) {
    const TempDir folder;
    std::ofstream(folder / "libkaputt.so") << "keine Bibliothek";
    const fs::path built = BRENNWERK_BINARY_DIR;
    const struct {
        fs::path folder;
        const char* file;
        const char* symbol;
        const char* reason;
    } cases[] = {
        {folder.path(), "libbrennwerk-print.so", "brennwerk_createReportPrinting", "No such file"},
        {folder.path(), "libkaputt.so", "brennwerk_createReportPrinting", "libkaputt.so"},
        {built, "libbrennwerk-print.so", "brennwerk_createHttpTransfer",
         "ohne brennwerk_createHttpTransfer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string message =
            messageOf([&c] { platform::lateFunctionIn(c.folder, c.file, c.symbol); });
        EXPECT_NE(message.find("Ein Teil des Programms fehlt oder ist beschädigt: \"" +
                               (c.folder / c.file).string() + "\""),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("Bitte installieren Sie Brennwerk erneut."), std::string::npos);
    }
}

// Installed, the libraries lie in a folder of their own, found relative to the program file.
TEST(LateParts, AnInstalledLibraryIsFoundRelativeToTheProgram) {
    const TempDir prefix;
    const fs::path installed = prefix / "lib" / "brennwerk";
    fs::create_directories(installed);
    fs::copy_file(fs::path(BRENNWERK_BINARY_DIR) / "libbrennwerk-print.so",
                  installed / "libinstalliert.so");
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    ASSERT_FALSE(fs::exists(programFolder / "libinstalliert.so"));
    EXPECT_NE(platform::lateFunction("libinstalliert.so", fs::relative(installed, programFolder),
                                     "brennwerk_createReportPrinting"),
              nullptr);
}

} // namespace
