// The report's pictures in the real result window, from the model's own figures: after the
// report's unchanged lines on the screen, in the saved RTF (read back by unrtf and LibreOffice),
// in print and in the PDF file (read back with poppler's tools), on the clipboard, and gone with
// "Diagramme" unchecked.
#include "fileerrors.h"
#include "reportdays.h"
#include "resultwindowtesting.h"
#ifndef _WIN32
#include "../faults/ordinaryuser.h"
#endif

#include "controls/designfont.h"
#include "model/report.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "settings/featuresettings.h"

#include <buildconfig.h>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextFrame>

namespace {

const ReportInput womanWithEmptyTable = day(Geschlecht::Frau, 72, 175, false);
const ReportInput manWithEightRows = day(
    Geschlecht::Mann, 95, 175, false,
    {row("Stehen", "302,4"), row("Gehen", "900,0"), row("Laufen", "1800,0"), row("Schlafen", "0,0"),
     row("", "100"), row("Radfahren", "900,0"), row("Sitzen", "576,0"), row("Schreiben", "187,2")});

// The lines as a PDF reader gives them: without the blank ones and blanks at their ends.
QStringList withoutBlanks(const QStringList& lines) {
    QStringList printed;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            printed << line.trimmed();
    return printed;
}

QString hostTool(const QString& program, const QStringList& arguments) {
    return runHostProgram(program, arguments);
}

// The rows of `pdfimages -list` below its two header lines: one per image in the file.
int pdfImageCount(const QString& pdf) {
    const QStringList rows =
        hostTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hostPath(pdf)})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return static_cast<int>(rows.size()) - 2;
}

class PicturesTest : public ReportWindowTest {
protected:
    // The report of the input as "Berechnen" puts it into the window, with its figures.
    QStringList calculate(const ReportInput& input) { return fill(input, false); }

    QWidget* picture(const char* name) const {
        return window.erg->viewport()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    qsizetype pictureCount() const {
        return window.erg->viewport()
            ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
            .size();
    }

    // Until the end stays in view: a long report's end is laid out bit by bit, and the end
    // moves down as it grows.
    void scrollToTheEnd() {
        QScrollBar* bar = window.erg->verticalScrollBar();
        do {
            textEnd(); // lays the text out to its end
            bar->setValue(bar->maximum());
            QApplication::processEvents();
        } while (bar->value() != bar->maximum());
    }

    // The bottom of the text's last line in the view.
    int textEnd() const {
        const QTextDocument& document = *window.erg->document();
        const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
        return qRound(last.bottom()) - window.erg->verticalScrollBar()->value();
    }

    void setDiagramme(bool checked) {
        QAction* diagramme = window.findChild<QAction*>(QStringLiteral("Diagramme1"));
        ASSERT_NE(diagramme, nullptr);
        if (diagramme->isChecked() != checked)
            diagramme->trigger();
        ASSERT_EQ(diagramme->isChecked(), checked);
    }
};

// ---------------------------------------------------------------------------------------------
// On the screen

struct PictureCase {
    const char* name;
    ReportInput input;
    QStringList energy; // what the energy picture's description says; empty: no such picture
    QString bmi;        // the same for the BMI picture
};

class PicturesOfADayTest : public PicturesTest,
                           public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PicturesOfADayTest, FollowTheUnchangedLinesAndNameTheirFigures) {
    const PictureCase& test = GetParam();
    const QStringList lines = calculate(test.input);

    EXPECT_EQ(paragraphs(*window.erg->document()), lines);
    EXPECT_EQ(window.erg->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(pictureCount(), (test.energy.isEmpty() ? 0 : 1) + (test.bmi.isEmpty() ? 0 : 1));
    scrollToTheEnd();
    int below = textEnd();
    for (const auto& [name, accessibleName, expected] :
         {std::tuple{"Energiebilanz", "Energiebilanz", test.energy},
          std::tuple{"Bmi", "BMI", test.bmi.isEmpty() ? QStringList() : QStringList{test.bmi}}}) {
        SCOPED_TRACE(name);
        QWidget* shown = picture(name);
        ASSERT_EQ(shown != nullptr, !expected.isEmpty());
        if (!shown)
            continue;
        EXPECT_EQ(shown->accessibleName(), QString::fromLatin1(accessibleName));
        for (const QString& figure : expected)
            EXPECT_TRUE(shown->accessibleDescription().contains(figure))
                << figure.toStdString() << " in " << shown->accessibleDescription().toStdString();
        // Each part once: the names before the parts' figures differ.
        QStringList names;
        for (const QString& part : shown->accessibleDescription().split(QStringLiteral("; ")))
            names << part.section(QLatin1Char(':'), 0, 0).section(QStringLiteral(". "), -1);
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
            << names.join(QLatin1Char('|')).toStdString();
        // One below the other after the text, within the view's width, and in view at the end.
        EXPECT_GE(shown->y(), below);
        EXPECT_GE(shown->x(), 0);
        EXPECT_LE(shown->geometry().right(), window.erg->viewport()->width());
        EXPECT_LE(shown->geometry().bottom(), window.erg->viewport()->height());
        EXPECT_TRUE(shown->isVisible());
        below = shown->geometry().bottom();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, PicturesOfADayTest,
    ::testing::Values(
        PictureCase{"WomanWithEmptyTable",
                    womanWithEmptyTable,
                    {"Gesamtumsatz: 7352,7 kJ (1756,2 kcal)",
                     "Grundumsatz: 6937 kJ (1657 kcal), 94,3 %",
                     "Postprandiale Thermogenese: 416,2 kJ (99,4 kcal), 5,7 %"},
                    "Ihr BMI: 23,5 (Normalgewicht). Normalbereich: 19,0 bis 24,0"},
        PictureCase{"ManWithEightRows",
                    manWithEightRows,
                    {"Gesamtumsatz: 14367,5 kJ (3431,6 kcal)",
                     "Grundumsatz: 8789 kJ (2099 kcal), 61,2 %; Laufen: 1800,0 kJ (429,9 kcal), "
                     "12,5 %; Gehen: 900,0 kJ (215,0 kcal), 6,3 %; Radfahren: 900,0 kJ",
                     "Stehen: 302,4 kJ (72,2 kcal), 2,1 %; Übrige Tätigkeiten: 287,2 kJ "
                     "(68,6 kcal), 2,0 %; Postprandiale Thermogenese: 813,3 kJ (194,2 kcal), "
                     "5,7 %."},
                    "Ihr BMI: 31,0 (Fettleibigkeit Grad I). Normalbereich: 20,0 bis 25,0"},
        PictureCase{"PalLevel",
                    day(Geschlecht::Mann, 80, 200, true,
                        {row("Vorwiegend sitzend", "4447,4"), row("Laufen", "1800,0")}),
                    {"Vorwiegend sitzend: 4447,4 kJ (1062,2 kcal)"},
                    "Ihr BMI: 20,0 (Leichtes Untergewicht)"},
        PictureCase{"PalModeWithEmptyTable",
                    day(Geschlecht::Frau, 72, 175, true),
                    {"Grundumsatz: 6937 kJ (1657 kcal), 94,3 %; Postprandiale"},
                    "Ihr BMI: 23,5 (Normalgewicht)"},
        PictureCase{"NoSexChosen",
                    day(Geschlecht::Keines, 72, 175, false, {row("Gehen", "900,0")}),
                    {"Gehen: 900,0 kJ (215,0 kcal)"},
                    {}},
        PictureCase{"BmiOffTheScale",
                    day(Geschlecht::Mann, 150, 150, false),
                    {"Grundumsatz:"},
                    "Ihr BMI: 66,7 (Fettleibigkeit Grad III)"},
        PictureCase{"AbsurdBmi",
                    day(Geschlecht::Frau, 1e6, 50, false, {row("Gehen", "900,0")}),
                    {"Gehen: 900,0 kJ"},
                    "Ihr BMI: 4000000,0 (Fettleibigkeit Grad III)"},
        // Rows of one activity are one part, with the energies added.
        PictureCase{"OneActivityInThreeRows",
                    day(Geschlecht::Frau, 60, 170, false,
                        {row("Sitzen", "576,0"), row("Gehen", "900,0"), row("Sitzen ", "576,0"),
                         row("Sitzen", "288,0")}),
                    {"Sitzen: 1440,0 kJ (343,9 kcal)", "Gehen: 900,0 kJ (215,0 kcal)"},
                    "Ihr BMI: 20,8 (Normalgewicht)"},
        PictureCase{"SixtyRows",
                    day(Geschlecht::Mann, 80, 180, false, sixtyRowsOfSixActivities()),
                    {"Laufen 12 km/h: 12000,0 kJ", "Übrige Tätigkeiten: 500,0 kJ"},
                    "Ihr BMI: 24,7 (Normalgewicht)"},
        PictureCase{"LongName",
                    day(Geschlecht::Mann, 80, 180, false,
                        {row("Fahrradfahren 15 km/h mit schwerem Anhänger über Land", "2050,4")}),
                    {"Fahrradfahren 15 km/h mit schwerem Anhänger über Land: 2050,4 kJ"},
                    "Ihr BMI: 24,7 (Normalgewicht)"},
        // Energy below 0 cannot be drawn as parts of the day: no such picture, the lines stay.
        PictureCase{
            "ANegativeRow",
            day(Geschlecht::Frau, 60, 170, false, {row("Gehen", "900,0"), row("Sitzen", "-120,0")}),
            {},
            "Ihr BMI: 20,8 (Normalgewicht)"},
        PictureCase{"ATotalBelowZero",
                    day(Geschlecht::Frau, 60, 170, false, {row("Sitzen", "-20000,0")}),
                    {},
                    "Ihr BMI: 20,8 (Normalgewicht)"}),
    [](const ::testing::TestParamInfo<PictureCase>& test) { return test.param.name; });

TEST_F(PicturesTest, ANewReportWithoutFiguresHasNoPictures) {
    calculate(manWithEightRows);
    ASSERT_EQ(pictureCount(), 2);
    writeReport({QStringLiteral("Grundumsatz"), QString()}); // a calculation that failed
    EXPECT_EQ(pictureCount(), 0);
    EXPECT_EQ(window.erg->document()->rootFrame()->frameFormat().bottomMargin(),
              window.erg->document()->documentMargin());
}

// The keys that lead to the text's end show the pictures, as there are no scroll bars.
TEST_F(PicturesTest, TheEndOfTheTextShowsThePictures) {
    calculate(manWithEightRows);
    window.erg->setFocus();
    QTest::keyClick(window.erg, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(window.erg->verticalScrollBar()->value(), window.erg->verticalScrollBar()->maximum());
    EXPECT_LE(picture("Bmi")->geometry().bottom(), window.erg->viewport()->height());
}

// At the window's first size the pictures lie below the view: a scroll bar shows there is more;
// while everything fits it has nothing to scroll.
TEST_F(PicturesTest, AScrollBarShowsWhenTheContentIsTallerThanTheWindow) {
    calculate(manWithEightRows);
    QScrollBar* bar = window.erg->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_GT(picture("Bmi")->geometry().top(), window.erg->viewport()->height());
    scrollToTheEnd();
    EXPECT_LE(picture("Bmi")->geometry().bottom(), window.erg->viewport()->height());

    setDiagramme(false);
    writeReport({QStringLiteral("Grundumsatz")});
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
}

// ---------------------------------------------------------------------------------------------
// Ansicht › Diagramme

TEST_F(PicturesTest, DiagrammeUncheckedGivesTheTextOnlyReport) {
    window.menuBar();
    QMenu* view = window.findChild<QMenu*>(QStringLiteral("Ansicht1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), QStringLiteral("&Ansicht"));
    QAction* diagramme = window.findChild<QAction*>(QStringLiteral("Diagramme1"));
    ASSERT_EQ(view->actions().value(0), diagramme);
    EXPECT_EQ(diagramme->text(), QStringLiteral("&Diagramme"));
    EXPECT_TRUE(diagramme->isCheckable());
    EXPECT_TRUE(diagramme->isChecked());

    const QStringList lines = calculate(womanWithEmptyTable);
    setDiagramme(false);
    EXPECT_EQ(pictureCount(), 0);
    EXPECT_EQ(FeatureSetting("Ergebnisform", "Diagramme1", "?"), "0");
    const QString rtf = folder.filePath(QStringLiteral("nur-text.rtf"));
    saveAs(rtf);
    EXPECT_FALSE(fileBytes(rtf).contains("\\pict"));
    EXPECT_EQ(textOfRtf(rtf), lines.join(QLatin1Char('\n')));

    // The next report keeps to the choice; checked again, the pictures are back.
    calculate(manWithEightRows);
    EXPECT_EQ(pictureCount(), 0);
    setDiagramme(true);
    EXPECT_EQ(pictureCount(), 2);
    EXPECT_EQ(FeatureSetting("Ergebnisform", "Diagramme1", "?"), "1");
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------------------------------------
// Saved, printed, copied

struct EmbeddedPicture {
    QImage image;
    int widthGoalTwips = 0;
};

std::vector<EmbeddedPicture> embeddedPictures(const QByteArray& rtf) {
    std::vector<EmbeddedPicture> pictures;
    const QRegularExpression group(QStringLiteral(
        R"(\{\\pict\\pngblip\\picw(\d+)\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+)\s([0-9a-f\s]+)\})"));
    for (const QRegularExpressionMatch& match : group.globalMatch(QString::fromLatin1(rtf))) {
        EmbeddedPicture picture;
        QString hex = match.captured(5);
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        picture.image = QImage::fromData(QByteArray::fromHex(hex.toLatin1()), "PNG");
        EXPECT_EQ(picture.image.width(), match.captured(1).toInt());
        EXPECT_EQ(picture.image.height(), match.captured(2).toInt());
        picture.widthGoalTwips = match.captured(3).toInt();
        pictures.push_back(picture);
    }
    return pictures;
}

// A picture with something drawn: more than a few colours.
bool drawn(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size() > 5;
}

TEST_F(PicturesTest, SavedRtfHoldsThePicturesAsPngAfterTheLines) {
    const QStringList lines = calculate(manWithEightRows);
    const QString path = folder.filePath(QStringLiteral("bericht.rtf"));
    saveAs(path);

    const QByteArray rtf = fileBytes(path);
    const std::vector<EmbeddedPicture> pictures = embeddedPictures(rtf);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_GT(rtf.indexOf("\\pict"), rtf.indexOf("Einstufung"));
    for (const EmbeddedPicture& picture : pictures) {
        const double inches = picture.widthGoalTwips / 1440.0;
        EXPECT_NEAR(inches * 25.4, 160, 1); // an A4 page's width between margins of 25 mm
        EXPECT_GE(picture.image.width() / inches, 299.5);
        EXPECT_GE(picture.image.dotsPerMeterX(), 11811); // 300 dpi
        EXPECT_TRUE(drawn(picture.image));
    }

    // A reader of the text only finds the lines, followed by blank paragraphs only.
    const QString text =
        runHostProgram(QStringLiteral("unrtf"),
                       {QStringLiteral("--nopict"), QStringLiteral("--html"), hostPath(path)});
    QTextDocument read;
    read.setHtml(text);
    const QString plain = read.toPlainText();
    EXPECT_TRUE(plain.startsWith(lines.join(QLatin1Char('\n')))) << plain.toStdString();
    EXPECT_TRUE(plain.mid(lines.join(QLatin1Char('\n')).size()).trimmed().isEmpty());
    EXPECT_TRUE(errors.empty());
}

// The saved report converted by LibreOffice Writer into the format, in the test's folder.
QString convertedByLibreOffice(const QTemporaryDir& folder, const QString& rtf,
                               const QString& format) {
    runHostProgram(QStringLiteral("libreoffice"),
                   {QStringLiteral("-env:UserInstallation=file://") +
                        hostPath(folder.filePath(QStringLiteral("office"))),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                    QStringLiteral("--outdir"), hostPath(folder.path()), hostPath(rtf)});
    return folder.filePath(QFileInfo(rtf).completeBaseName() + QLatin1Char('.') + format);
}

// A length of an OpenDocument attribute ("21.001cm", "8.2681in") in millimetres.
double millimetres(const QString& length) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^([0-9.]+)(cm|mm|in|pt)$")).match(length);
    EXPECT_TRUE(match.hasMatch()) << length.toStdString();
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    return unit == QLatin1String("cm")   ? value * 10
           : unit == QLatin1String("in") ? value * 25.4
           : unit == QLatin1String("pt") ? value * 25.4 / 72
                                         : value;
}

QString attribute(const QString& xml, const QString& name) {
    return QRegularExpression(name + QStringLiteral("=\"([^\"]*)\"")).match(xml).captured(1);
}

// LibreOffice Writer reads the page from the file: A4 with the page setup's margins. The font
// table names the report font's family and pitch, for readers that substitute by them
// (LibreOffice 7.4 reads neither: it takes its default face for a font it lacks).
TEST_F(PicturesTest, LibreOfficeReadsThePaperAndTheFileNamesTheFontFamily) {
    calculate(womanWithEmptyTable);
    const QString path = folder.filePath(QStringLiteral("seite.rtf"));
    saveAs(path);
    EXPECT_TRUE(
        fileBytes(path).contains("{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Lucida Console;}}"))
        << fileBytes(path).left(200).toStdString();
    const QString xml =
        QString::fromUtf8(fileBytes(convertedByLibreOffice(folder, path, QStringLiteral("fodt"))));
    const QString pageLayout =
        QRegularExpression(QStringLiteral("<style:page-layout-properties [^>]*fo:page-width[^>]*>"))
            .match(xml)
            .captured(0);
    ASSERT_FALSE(pageLayout.isEmpty()) << xml.left(2000).toStdString();
    EXPECT_NEAR(millimetres(attribute(pageLayout, QStringLiteral("fo:page-width"))), 210, 0.1);
    EXPECT_NEAR(millimetres(attribute(pageLayout, QStringLiteral("fo:page-height"))), 297, 0.1);
    for (const char* side :
         {"fo:margin-left", "fo:margin-right", "fo:margin-top", "fo:margin-bottom"})
        EXPECT_NEAR(millimetres(attribute(pageLayout, QString::fromLatin1(side))), 25, 0.1) << side;
}

// LibreOffice Writer shows the images: turned into a PDF, the document holds them.
TEST_F(PicturesTest, LibreOfficeShowsTheSavedPictures) {
    calculate(womanWithEmptyTable);
    const QString path = folder.filePath(QStringLiteral("bericht.rtf"));
    saveAs(path);
    const QString pdf = convertedByLibreOffice(folder, path, QStringLiteral("pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfImageCount(pdf), 2);
    EXPECT_TRUE(printedLines(pdf).contains(QStringLiteral("Einstufung: Normalgewicht")));
}

TEST_F(PicturesTest, PrintoutDrawsThePicturesAfterTheTextWithinThePrintableWidth) {
#ifdef _WIN32
    GTEST_SKIP() << systemPrintDialog;
#endif
    const QStringList lines = calculate(manWithEightRows);
    const QString pdf = printToPdf(QStringLiteral("druck.pdf"));
    EXPECT_TRUE(errors.empty());

    const QStringList printed = printedLines(pdf);
    ASSERT_GT(printed.size(), withoutBlanks(lines).size());
    EXPECT_EQ(printed.mid(0, withoutBlanks(lines).size()), withoutBlanks(lines));
    const QString pictures = printed.mid(withoutBlanks(lines).size()).join(QLatin1Char('\n'));
    for (const char* label :
         {"Energiebilanz", "Gesamtumsatz: 14367,5 kJ (3431,6 kcal)", "Übrige Tätigkeiten: 287,2 kJ",
          "Ihr BMI: 31,0 (Fettleibigkeit Grad I)", "Normalbereich"})
        EXPECT_TRUE(pictures.contains(QString::fromUtf8(label))) << label;
    EXPECT_EQ(pdfImageCount(pdf), 0) << "drawn for the printer, no screen image";

    const QRegularExpression box(QStringLiteral("xMax=\"([0-9.]+)\""));
    const QString boxes = hostTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-bbox"), hostPath(pdf), QStringLiteral("-")});
    const double pageWidth = window.printer()->pageLayout().fullRect(QPageLayout::Point).width();
    for (const QRegularExpressionMatch& word : box.globalMatch(boxes))
        EXPECT_LE(word.captured(1).toDouble(), pageWidth + 0.1); // rounded to hundredths
}

TEST_F(PicturesTest, CopyingASelectionToTheEndTakesThePictures) {
    const QStringList lines = calculate(womanWithEmptyTable);

    window.erg->selectAll();
    trigger("Kopieren1");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(copied->html().count(QStringLiteral("<img src=\"data:image/png;base64,")), 2);
    EXPECT_TRUE(drawn(qvariant_cast<QImage>(copied->imageData())));

    QTextCursor part = window.erg->document()->find(QStringLiteral("6937 kJ"));
    window.erg->setTextCursor(part);
    trigger("Kopieren1");
    copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), QStringLiteral("6937 kJ"));
    EXPECT_FALSE(copied->html().contains(QStringLiteral("<img")));
    EXPECT_FALSE(copied->hasImage());
}

// ---------------------------------------------------------------------------------------------
// Datei › Als PDF speichern…

TEST_F(PicturesTest, AlsPdfProposesEnergiebedarfInTheDocumentsFolder) {
    window.menuBar();
    QMenu* datei = window.findChild<QMenu*>(QStringLiteral("Datei1"));
    ASSERT_NE(datei, nullptr);
    ASSERT_GE(datei->actions().size(), 2);
    EXPECT_EQ(datei->actions()[1]->objectName(), QStringLiteral("AlsPdf1"));
    EXPECT_EQ(datei->actions()[1]->text(), QStringLiteral("Als &PDF speichern…"));

    calculate(womanWithEmptyTable);
    QString proposed;
    whenOpen<QFileDialog>([&proposed](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("SavePdfDialog1"));
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    trigger("AlsPdf1");
    // The documents folder, or the home folder of a user who has none.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir expectedFolder(QDir(documents).exists() ? documents : QDir::homePath());
    EXPECT_EQ(QFileInfo(proposed).absoluteFilePath(),
              expectedFolder.absoluteFilePath(QStringLiteral("Energiebedarf.pdf")));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PicturesTest, PdfHoldsTheTextAsTextAndThePicturesAsDrawingsOnA4) {
    const QStringList lines = calculate(manWithEightRows);
    EXPECT_FALSE(saveAs(folder.filePath(QStringLiteral("bericht")), QMessageBox::Yes, "AlsPdf1",
                        "SavePdfDialog1"));
    const QString pdf = folder.filePath(QStringLiteral("bericht.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << "the dialog adds .pdf";
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Energiebedarfsberechnung"));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Creator")),
              QStringLiteral("Brennwerk ") + QString::fromLatin1(buildconfig::versionString));
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    const QStringList printed = printedLines(pdf);
    EXPECT_EQ(printed.mid(0, withoutBlanks(lines).size()), withoutBlanks(lines));
    EXPECT_TRUE(printed.contains(QStringLiteral("Energiebilanz")));
    EXPECT_EQ(pdfImageCount(pdf), 0);

    // 25 mm are 70.9 points.
    const QPointF start = firstWordPosition(pdf);
    EXPECT_NEAR(start.x(), 70.9, 1.0);
    EXPECT_GE(start.y(), 70.0);
    EXPECT_LT(start.y(), 80.0);

    const QStringList fonts = hostTool(QStringLiteral("pdffonts"), {hostPath(pdf)})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    // The pictures in the design font, which is found from whatever drive the program started.
    EXPECT_TRUE(fonts.join(QLatin1Char('\n')).contains(QStringLiteral("Tahoma")))
        << fonts.join(QLatin1Char('\n')).toStdString();
    for (const QString& font : fonts) { // name, type, encoding, emb, sub, uni, object, ID
        const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(columns.value(columns.size() - 5), QStringLiteral("yes")) << font.toStdString();
    }
}

// The pictures follow the text on its last page where they fit below it, else on a page of
// their own; a day's lines go whole onto the paper.
struct PagesCase {
    int rows;
    int pages;
    int picturesPage; // counted from 1
};

class PicturePagesTest : public PicturesTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(PicturePagesTest, PicturesGoToTheNextPageWhenTheyDoNotFitBelowTheText) {
    const PagesCase& test = GetParam();
    std::vector<TableRow> rows;
    for (int index = 0; index < test.rows; ++index)
        rows.push_back(row("Fahrradfahren 15 km/h", "1356,0"));
    const QStringList lines = calculate(day(Geschlecht::Mann, 80, 180, false, rows));
    saveAs(folder.filePath(QStringLiteral("tag.pdf")), QMessageBox::Yes, "AlsPdf1",
           "SavePdfDialog1");
    const QString pdf = folder.filePath(QStringLiteral("tag.pdf"));
    const QStringList pages = printedPages(pdf);
    ASSERT_EQ(pages.size(), test.pages);
    int picturesPage = 0;
    for (int page = 0; page < pages.size(); ++page)
        if (pages[page].contains(QStringLiteral("Energiebilanz")))
            picturesPage = page + 1;
    EXPECT_EQ(picturesPage, test.picturesPage);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Ihr BMI: 24,7 (Normalgewicht)")));
    // Each line whole: the usual line of the longest activity fits the paper's width.
    EXPECT_EQ(printedLines(pdf).mid(0, withoutBlanks(lines).size()), withoutBlanks(lines));
}

INSTANTIATE_TEST_SUITE_P(Days, PicturePagesTest,
                         ::testing::Values(PagesCase{1, 1, 1}, PagesCase{8, 1, 1},
                                           PagesCase{35, 1, 1}, PagesCase{45, 2, 2},
                                           PagesCase{80, 2, 2}, PagesCase{120, 3, 3},
                                           PagesCase{200, 4, 4}),
                         [](const ::testing::TestParamInfo<PagesCase>& test) {
                             return std::to_string(test.param.rows) + "Rows";
                         });

// A line longer than the paper's breaks between words, never inside a figure with its unit.
TEST_F(PicturesTest, ALongLineBreaksBetweenWordsOnly) {
    const QString name = QStringLiteral("Gehen ") + QString(40, QLatin1Char('x'));
    const QStringList lines = calculate(
        day(Geschlecht::Mann, 80, 180, false, {{name.toStdString(), "", "1440", "21024,0"}}));
    const QString pdf = folder.filePath(QStringLiteral("lang.pdf"));
    saveAs(pdf, QMessageBox::Yes, "AlsPdf1", "SavePdfDialog1");
    const QStringList printed = printedLines(pdf);
    const QString line =
        name + QStringLiteral(" (1440 Min) mit einem Energiebedarf von 21024,0 kJ (5021,5 kcal)");
    ASSERT_TRUE(lines.contains(line));
    qsizetype first = 0;
    while (first < printed.size() && !printed[first].startsWith(name))
        ++first;
    ASSERT_LT(first + 1, printed.size()) << printed.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(printed[first], line) << "a line longer than the paper";
    QString joined;
    for (qsizetype index = first; index < printed.size() && joined.size() < line.size(); ++index) {
        EXPECT_FALSE(printed[index].contains(QRegularExpression(QStringLiteral("^(kJ|kcal|Min)"))))
            << printed[index].toStdString();
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + printed[index].trimmed();
    }
    EXPECT_EQ(joined, line);
}

TEST_F(PicturesTest, PdfAsksBeforeReplacingAndReportsAnUnwritableFile) {
    calculate(womanWithEmptyTable);
    const QString existing = folder.filePath(QStringLiteral("alt.pdf"));
    writeBytes(existing, "alter Inhalt");
    EXPECT_TRUE(saveAs(existing, QMessageBox::No, "AlsPdf1", "SavePdfDialog1"));
    EXPECT_EQ(fileBytes(existing), "alter Inhalt");
    EXPECT_TRUE(saveAs(existing, QMessageBox::Yes, "AlsPdf1", "SavePdfDialog1"));
    EXPECT_TRUE(fileBytes(existing).startsWith("%PDF"));

    // A file that cannot be written is said in a message of its own: no general error box, no
    // bug report, and the report stays.
    const auto failedSave = [this](const QString& path) {
        ShownMessage shown;
        whenOpen<QFileDialog>([path](QFileDialog* dialog) {
            auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameField, nullptr);
            nameField->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's Save button does
        });
        whenOpen<QMessageBox>([&shown](QMessageBox* box) {
            shown = shownMessage(*box);
            box->button(QMessageBox::Ok)->click();
        });
        trigger("AlsPdf1");
        return shown;
    };
    const auto expectMessage = [](const ShownMessage& shown, const QString& path,
                                  const char* reason) {
        EXPECT_EQ(shown.title, "Fehler");
        EXPECT_EQ(shown.text.toStdString(),
                  writeFailure(platform::pathFromUtf8(path.toStdString()), reason));
    };
    const QString regularFile = folder.filePath(QStringLiteral("datei"));
    writeBytes(regularFile, "kein Ordner");
    const QString inFile = regularFile + QStringLiteral("/bericht.pdf");
    expectMessage(failedSave(inFile), inFile, fileInPathReason);
#ifndef _WIN32
    const QString locked = folder.filePath(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("gesperrt")));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString inLocked = locked + QStringLiteral("/bericht.pdf");
    {
        const AsOrdinaryUser ordinaryUser; // root may write everywhere
        expectMessage(failedSave(inLocked), inLocked, "Zugriff verweigert");
    }
    EXPECT_FALSE(QFile::exists(inLocked));
#endif
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(pictureCount(), 2);
}

} // namespace
