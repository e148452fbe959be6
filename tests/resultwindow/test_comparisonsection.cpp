// "Vergleich mit Referenzwerten" in the real result window, from the model's own section: after
// the pictures (after the text without them) and within the window's width, read by a screen
// reader as a table, switched by Ansicht › Vergleichswerte, gone with a failed calculation, and
// with the report in the saved RTF (unrtf, LibreOffice), the PDF and the printout (poppler's
// tools) and on the clipboard.
#include "reportdays.h"
#include "resultwindowtesting.h"

#include "controls/designfont.h"
#include "model/comparison.h"
#include "model/report.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "settings/featuresettings.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextFrame>

namespace {

const ReportInput manWithTwoRows =
    day(Geschlecht::Mann, 95, 175, false, {row("Gehen", "900,0"), row("Laufen", "1800,0")});

constexpr const char* dgeRow = "DGE 2015 (Müller et al. 2004)";

class ComparisonSectionTest : public ReportWindowTest {
protected:
    // The report as "Berechnen" puts it into the window: lines, pictures, comparison.
    QStringList calculate(const ReportInput& input) { return fill(input, true); }

    // The section while it is shown (the window keeps its widgets for the next one).
    QWidget* section() const {
        QWidget* shown = window.erg->findChild<QWidget*>(QStringLiteral("Vergleichswerte"));
        return shown && !shown->isHidden() ? shown : nullptr;
    }
    QTableWidget* restingTable() const {
        QWidget* shown = section();
        return shown ? shown->findChild<QTableWidget*>() : nullptr;
    }

    void scrollToTheEnd() {
        window.erg->verticalScrollBar()->setValue(window.erg->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }

    // Where the section stands in the view's coordinates.
    QRect sectionInView() const {
        QWidget* shown = section();
        return QRect(shown->mapTo(window.erg, QPoint(0, 0)) - window.erg->viewport()->pos(),
                     shown->size());
    }

    int textEnd() const {
        const QTextDocument& document = *window.erg->document();
        const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
        return qRound(last.bottom()) - window.erg->verticalScrollBar()->value();
    }

    void toggle(const char* command, bool checked) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr);
        if (action->isChecked() != checked)
            action->trigger();
        ASSERT_EQ(action->isChecked(), checked);
    }

    QString pdfWords(const QString& pdf) {
        return runHostProgram(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), hostPath(pdf), QStringLiteral("-")});
    }

    // Every word lies within the page less the margin (in points; the boxes are rounded).
    void expectWordsWithin(const QString& pdf, const QRectF& area) {
        const QRegularExpression box(QStringLiteral(
            "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
        int words = 0;
        for (const QRegularExpressionMatch& word : box.globalMatch(pdfWords(pdf))) {
            const QRectF rect(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                              QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
            EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
                << rect.x() << "," << rect.y() << " " << rect.right() << "," << rect.bottom();
            ++words;
        }
        EXPECT_GT(words, 100);
    }
};

void expectSectionText(const QString& text) {
    for (const char* part :
         {"Vergleich mit Referenzwerten", "Grundumsatz (Ruheumsatz) je Tag",
          "Brennwerk (diese Berechnung)", dgeRow, "St Jeor 1990", "Henry (Oxford) 2005",
          "Harris–Benedict, rev. Roza und Shizgal 1984", "Gesamtumsatz",
          "postprandiale Thermogenese", "Referenzperson mit einem BMI von 22", "Quellen",
          "Rechenweg", "Henry CJK (2005)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

TEST_F(ComparisonSectionTest, FollowsThePicturesWithinTheWidthAndLeavesTheTextAsItWas) {
    const QStringList lines = calculate(manWithTwoRows);
    EXPECT_EQ(window.erg->toPlainText(), lines.join(QLatin1Char('\n')));
    ASSERT_NE(section(), nullptr);
    scrollToTheEnd();
    QWidget* bmi = window.erg->viewport()->findChild<QWidget*>(QStringLiteral("Bmi"));
    ASSERT_NE(bmi, nullptr);
    EXPECT_GT(sectionInView().top(), bmi->geometry().bottom());
    EXPECT_LE(sectionInView().right(), window.erg->viewport()->width());
    EXPECT_LE(sectionInView().bottom(), window.erg->viewport()->height() + 1)
        << "the view's end reaches the section's end";

    QTableWidget* table = restingTable();
    ASSERT_NE(table, nullptr);
    int columns = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        columns += table->columnWidth(column);
    EXPECT_LE(columns, table->viewport()->width()) << "every column within the table";
    for (int column = 1; column < table->columnCount() - 1; ++column) // whole numbers, no wrap
        EXPECT_GE(table->columnWidth(column),
                  table->fontMetrics().horizontalAdvance(table->item(1, column)->text()));

    toggle("Diagramme1", false);
    QApplication::processEvents();
    scrollToTheEnd();
    EXPECT_GE(sectionInView().top(), textEnd());
    EXPECT_LT(sectionInView().top(), textEnd() + 3 * window.erg->fontMetrics().height());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComparisonSectionTest, AScreenReaderReadsTheTableByRowAndColumn) {
    calculate(manWithTwoRows);
    QTableWidget* table = restingTable();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    EXPECT_EQ(accessible->text(QAccessible::Name),
              QStringLiteral("Grundumsatz (Ruheumsatz) je Tag"));
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 5);
    EXPECT_EQ(cells->columnCount(), 6);
    EXPECT_EQ(cells->columnDescription(0), QStringLiteral("Quelle"));
    QAccessibleInterface* cell = cells->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(dgeRow));
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(cells->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("2099"))
        << "the report's Grundumsatz in kcal";
}

TEST_F(ComparisonSectionTest, VergleichswerteSwitchesItOffAndOnAndKeepsTheChoice) {
    window.menuBar();
    QAction* command = window.findChild<QAction*>(QStringLiteral("Vergleichswerte1"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("&Vergleichswerte"));
    EXPECT_TRUE(command->isCheckable());
    EXPECT_TRUE(command->isChecked());

    calculate(manWithTwoRows);
    toggle("Vergleichswerte1", false);
    EXPECT_EQ(section(), nullptr);
    EXPECT_EQ(FeatureSetting("Ergebnisform", "Vergleichswerte1", "?"), "0");
    calculate(manWithTwoRows);
    EXPECT_EQ(section(), nullptr) << "the next report keeps the choice";

    toggle("Vergleichswerte1", true);
    EXPECT_NE(section(), nullptr);
    EXPECT_EQ(FeatureSetting("Ergebnisform", "Vergleichswerte1", "?"), "1");
    EXPECT_TRUE(errors.empty());
}

// The window keeps the section's widgets for the next report: each report shows its own figures,
// with as many rows as it has.
TEST_F(ComparisonSectionTest, EachReportShowsItsOwnFigures) {
    calculate(manWithTwoRows);
    calculate(day(Geschlecht::Frau, 60, 165, false));
    ASSERT_NE(restingTable(), nullptr);
    EXPECT_EQ(restingTable()->rowCount(), 5);
    EXPECT_EQ(restingTable()->item(0, 2)->text(), QStringLiteral("1447"));
    EXPECT_EQ(restingTable()->item(1, 2)->text(), QStringLiteral("1354"))
        << "DGE, woman 25 y 60 kg";
    calculate(day(Geschlecht::Keines, 60, 165, false));
    ASSERT_NE(restingTable(), nullptr);
    EXPECT_EQ(restingTable()->rowCount(), 1) << "no reference without a sex";
    calculate(manWithTwoRows);
    EXPECT_EQ(restingTable()->rowCount(), 5);
    EXPECT_EQ(restingTable()->item(0, 2)->text(), QStringLiteral("2099"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComparisonSectionTest, AFailedCalculationShowsNoSectionAndKeepsNoRoom) {
    calculate(manWithTwoRows);
    ASSERT_NE(section(), nullptr);
    writeReport({QStringLiteral("Grundumsatz"), QString()});
    EXPECT_EQ(section(), nullptr);
    EXPECT_EQ(window.erg->document()->rootFrame()->frameFormat().bottomMargin(),
              window.erg->document()->documentMargin());
}

TEST_F(ComparisonSectionTest, SavedRtfHoldsItAsTextAndATableAfterThePictures) {
    const QStringList lines = calculate(manWithTwoRows);
    const QString path = folder.filePath(QStringLiteral("vergleich.rtf"));
    saveAs(path);
    const QByteArray rtf = fileBytes(path);
    EXPECT_GT(rtf.indexOf("\\trowd"), rtf.lastIndexOf("\\pict"));
    EXPECT_EQ(rtf.count("\\row\n"), 5 + 1 + 2) << "header and five rows, the guiding value's two";

    const QString text = textOfRtf(path);
    EXPECT_TRUE(text.startsWith(lines.join(QLatin1Char('\n'))));
    expectSectionText(text);

    // LibreOffice Writer reads the table as a table.
    runHostProgram(QStringLiteral("libreoffice"),
                   {QStringLiteral("-env:UserInstallation=file://") +
                        hostPath(folder.filePath(QStringLiteral("office"))),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                    QStringLiteral("html"), QStringLiteral("--outdir"), hostPath(folder.path()),
                    hostPath(path)});
    const QByteArray html = fileBytes(folder.filePath(QStringLiteral("vergleich.html")));
    ASSERT_FALSE(html.isEmpty());
    QTextDocument office;
    office.setHtml(QString::fromUtf8(html));
    EXPECT_GE(html.count("<table"), 2);
    EXPECT_GE(html.count("<td"), 6 * 6 + 4 * 2);
    expectSectionText(office.toPlainText());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComparisonSectionTest, PdfHoldsItAsSearchableTextWithinThePage) {
    const QStringList lines = calculate(manWithTwoRows);
    saveAs(folder.filePath(QStringLiteral("vergleich.pdf")), QMessageBox::Yes, "AlsPdf1",
           "SavePdfDialog1");
    const QString pdf = folder.filePath(QStringLiteral("vergleich.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    expectSectionText(text);
    EXPECT_GT(text.indexOf(QStringLiteral("Vergleich mit Referenzwerten")),
              text.indexOf(QStringLiteral("Normalbereich")))
        << "after the pictures";
    // A4 is 595 × 842 points; the margins of 25 mm are 70.9.
    expectWordsWithin(pdf, QRectF(QPointF(70.9, 70.9), QPointF(595.3 - 70.9, 841.9 - 70.9)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComparisonSectionTest, PrintoutHoldsItWithinThePrintableArea) {
#ifdef _WIN32
    GTEST_SKIP() << systemPrintDialog;
#endif
    calculate(manWithTwoRows);
    const QString pdf = printToPdf(QStringLiteral("druck.pdf"));
    expectSectionText(pdfText(pdf));
    const QRectF paper = window.printer()->pageLayout().fullRect(QPageLayout::Point);
    expectWordsWithin(pdf, paper);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ComparisonSectionTest, CopyingASelectionToTheEndTakesItAsTextAndHtml) {
    const QStringList lines = calculate(manWithTwoRows);
    window.erg->selectAll();
    trigger("Kopieren1");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->text().startsWith(lines.join(QLatin1Char('\n')) +
                                          QStringLiteral("\n\nVergleich mit Referenzwerten\n")));
    EXPECT_TRUE(copied->text().contains(QString::fromUtf8(dgeRow) + QLatin1Char('\t')));
    expectSectionText(copied->text());
    EXPECT_EQ(copied->html().count(QStringLiteral("<table")), 2);
    EXPECT_GT(copied->html().indexOf(QStringLiteral("Rechenweg")),
              copied->html().lastIndexOf(QStringLiteral("<img")));

    window.erg->setTextCursor(window.erg->document()->find(QStringLiteral("Grundumsatz")));
    trigger("Kopieren1");
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), QStringLiteral("Grundumsatz"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<table")));
}

} // namespace
