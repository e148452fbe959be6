// The result window driven through its menu and the real dialogs: the saved RTF is read back with
// unrtf, the printout is a PDF read back with pdftotext and pdfinfo (the Linux programs, also
// for the Windows build under Wine).
#include "resultwindowtesting.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace {

// ---------------------------------------------------------------------------------------------
// The window as it starts

TEST_F(ErgebnisformTest, StartsHiddenWithOneEmptyEditableRichTextLine) {
    EXPECT_EQ(window.objectName(), QStringLiteral("Ergebnisform"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ergebnis"));
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(window.centralWidget(), window.erg);
    EXPECT_EQ(window.erg->objectName(), QStringLiteral("erg"));
    EXPECT_TRUE(window.erg->acceptRichText());
    EXPECT_FALSE(window.erg->isReadOnly());
    EXPECT_EQ(window.erg->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(paragraphs(*window.erg->document()), QStringList{QString()});

    window.showResult();
    EXPECT_EQ(window.erg->size(), QSize(506, 264));
}

// The report's columns need a fixed-pitch face, whichever family stands in for Lucida Console.
TEST_F(ErgebnisformTest, TheReportFontHasFixedPitch) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows test programs under Wine see no system fonts";
#endif
    EXPECT_TRUE(QFontInfo(window.erg->font()).fixedPitch())
        << QFontInfo(window.erg->font()).family().toStdString();
}

TEST_F(ErgebnisformTest, MenusHoldTheirCommandsWithoutShortcuts) {
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<std::pair<const char*, const char*>> items;
    };
    const std::vector<Menu> menus = {
        {"Datei1",
         "&Datei",
         {{"Speichern1", "&Speichern"},
          {"AlsPdf1", "Als &PDF speichern…"},
          {"Drucken1", "&Drucken"},
          {"Druckereinrichtung1", "Drucker&einrichtung"},
          {"Seiteneinrichtung1", "Seiteneinrichtung"},
          {"Beenden1", "&Beenden"}}},
        {"Bearbeiten1", "&Bearbeiten", {{"Kopieren1", "&Kopieren"}}},
        {"Ansicht1",
         "&Ansicht",
         {{"Diagramme1", "&Diagramme"}, {"Vergleichswerte1", "&Vergleichswerte"}}},
    };
    EXPECT_EQ(window.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    ASSERT_EQ(window.menuBar()->actions().size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t index = 0; index < menus.size(); ++index) {
        const Menu& expected = menus[index];
        QMenu* menu = window.menuBar()->actions()[static_cast<qsizetype>(index)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(menu->title(), QString::fromLatin1(expected.caption));
        ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(expected.items.size()));
        for (std::size_t item = 0; item < expected.items.size(); ++item) {
            const QAction* action = menu->actions()[static_cast<qsizetype>(item)];
            EXPECT_EQ(action->objectName(), QString::fromLatin1(expected.items[item].first));
            EXPECT_EQ(action->text(), QString::fromUtf8(expected.items[item].second));
            EXPECT_TRUE(action->shortcut().isEmpty()) << expected.items[item].first;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Writing the report

struct ReportCase {
    const char* name;
    QStringList earlierReport; // empty: the window as it starts
    QStringList lines;
    QStringList expected;
};

class ReportTest : public ErgebnisformTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, EachLineBecomesOneParagraph) {
    const ReportCase& test = GetParam();
    if (!test.earlierReport.isEmpty())
        writeReport(test.earlierReport);
    writeReport(test.lines);

    // Complete at once, before the window gets back to its event loop, and after.
    EXPECT_EQ(paragraphs(*window.erg->document()), test.expected);
    QApplication::processEvents();
    EXPECT_EQ(paragraphs(*window.erg->document()), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReportTest,
    ::testing::Values(ReportCase{"IntoTheStartingText", {}, {"a", "b"}, {"a", "b"}},
                      ReportCase{"NothingLeavesOneEmptyLine", {}, {}, {""}},
                      ReportCase{"BlankLineFirst", {}, {"", "a"}, {"", "a"}},
                      ReportCase{"BlankLineLast", {}, {"a", ""}, {"a", ""}},
                      ReportCase{"ReplacesTheEarlierReport", {"alt 1", "alt 2"}, {"neu"}, {"neu"}},
                      ReportCase{"EarlierReportEmptied", {"alt"}, {}, {""}}),
    [](const ::testing::TestParamInfo<ReportCase>& test) { return test.param.name; });

// The user pastes formatted text at the end of a report, then calculates again: the new report
// is plain again on screen, in the saved file and in print.
TEST_F(ErgebnisformTest, NewReportTakesNoFormattingFromPastedText) {
    writeReport({QStringLiteral("alt")});
    window.show();
    window.erg->moveCursor(QTextCursor::End);
    auto* pasted = new QMimeData;
    pasted->setHtml(QStringLiteral(
        "<p style='font-size:24pt; color:#ff0000; font-weight:bold; text-align:center'>"
        "<i><u>eingefügt</u></i></p>"));
    QApplication::clipboard()->setMimeData(pasted);
    window.erg->paste();
    ASSERT_TRUE(window.erg->textCursor().charFormat().font().bold()) << "the paste took effect";

    const QStringList report = {QStringLiteral("Grundumsatz"), QString(),
                                QStringLiteral("Grundumsatz: 6913,8 kJ (1651,3 kcal)")};
    writeReport(report);

    const QFont plain = window.erg->font();
    for (QTextBlock block = window.erg->document()->begin(); block.isValid();
         block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignLeft) << block.text().toStdString();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_EQ(format.font(), plain) << fragment.fragment().text().toStdString();
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
        }
    }
    // What the user types next is plain too.
    window.erg->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.erg, QStringLiteral("x"));
    EXPECT_EQ(window.erg->textCursor().charFormat().font(), plain);

    const QString path = folder.filePath(QStringLiteral("bericht.rtf"));
    saveAs(path);
    const auto readBack = readRtf(path);
    for (const QString& line : {report.front(), report.back()}) {
        const QTextCharFormat format = readBack->find(line).charFormat();
        EXPECT_LT(format.fontWeight(), QFont::Bold) << line.toStdString();
        EXPECT_FALSE(format.fontItalic() || format.fontUnderline()) << line.toStdString();
        EXPECT_NE(format.foreground().color(), QColor(Qt::red)) << line.toStdString();
        EXPECT_NE(format.fontPointSize(), 24) << line.toStdString();
    }
    QStringList typedOn = report;
    typedOn.back() += QLatin1Char('x');
    typedOn.removeAll(QString()); // blank lines leave no text in print
    EXPECT_TRUE(errors.empty());
#ifdef _WIN32
    GTEST_SKIP() << "printed: " << systemPrintDialog;
#endif
    EXPECT_EQ(printedLines(printToPdf(QStringLiteral("bericht.pdf"))), typedOn);
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------------------------------------
// Datei › Speichern

const QStringList umlautReport = {
    QStringLiteral("Grundumsatz"), QString(),
    QStringLiteral("Gehen 4 km/h (60 Min) mit einem Energiebedarf von 1051,2 kJ (251,1 kcal)"),
    QStringLiteral("Größe, Gewicht: äöüÄÖÜß € „zitiert“ – mehr… → Ende"),
    QStringLiteral("Klammern {x} und \\Backslash\\")};

TEST_F(ErgebnisformTest, SavesRtfUnderTheNameAsTypedWithEveryCharacter) {
    writeReport(umlautReport);
    const QString path = folder.filePath(QStringLiteral("bericht.txt"));

    EXPECT_FALSE(saveAs(path));

    EXPECT_TRUE(fileBytes(path).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("bericht.txt")});
    EXPECT_EQ(textOfRtf(path), umlautReport.join(QLatin1Char('\n')));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ErgebnisformTest, SavesAnEmptyTextAsDocumentWithoutText) {
    window.setReport({});
    const QString path = folder.filePath(QStringLiteral("leer.rtf"));
    saveAs(path);
    EXPECT_TRUE(fileBytes(path).startsWith("{\\rtf1"));
    EXPECT_EQ(textOfRtf(path), QString());
}

TEST_F(ErgebnisformTest, SavesTheFormattingTheUserGaveTheText) {
    struct Formatting {
        const char* word;
        std::function<void(QTextCharFormat&)> apply;
        std::function<bool(const QTextCharFormat&)> survived;
    };
    const std::vector<Formatting> formattings = {
        {"fett", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"kursiv", [](QTextCharFormat& f) { f.setFontItalic(true); },
         [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"unterstrichen", [](QTextCharFormat& f) { f.setFontUnderline(true); },
         [](const QTextCharFormat& f) { return f.fontUnderline(); }},
        {"durchgestrichen", [](QTextCharFormat& f) { f.setFontStrikeOut(true); },
         [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
        {"rot", [](QTextCharFormat& f) { f.setForeground(QColor(Qt::red)); },
         [](const QTextCharFormat& f) { return f.foreground().color() == QColor(Qt::red); }},
        {"gross", [](QTextCharFormat& f) { f.setFontPointSize(20); },
         [](const QTextCharFormat& f) { return f.fontPointSize() == 20; }},
        {"serif", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Serif")}); },
         [](const QTextCharFormat& f) {
             return f.fontFamilies().toStringList().value(0) == QStringLiteral("DejaVu Serif");
         }},
    };
    QStringList words;
    for (const Formatting& formatting : formattings)
        words << QString::fromLatin1(formatting.word);
    writeReport({QStringLiteral("Ohne Format"), words.join(QLatin1Char(' '))});
    for (const Formatting& formatting : formattings) {
        QTextCursor word = window.erg->document()->find(QString::fromLatin1(formatting.word));
        QTextCharFormat format;
        formatting.apply(format);
        word.mergeCharFormat(format);
    }
    const QString path = folder.filePath(QStringLiteral("format.rtf"));
    saveAs(path);

    const auto readBack = readRtf(path);
    for (const Formatting& formatting : formattings) {
        const QTextCursor word = readBack->find(QString::fromLatin1(formatting.word));
        ASSERT_FALSE(word.isNull()) << formatting.word;
        EXPECT_TRUE(formatting.survived(word.charFormat())) << formatting.word;
    }
    const QTextCharFormat plain = readBack->find(QStringLiteral("Format")).charFormat();
    EXPECT_LT(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_NE(plain.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}

TEST_F(ErgebnisformTest, CancelledSaveWritesNothing) {
    writeReport(umlautReport);
    whenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    trigger("Speichern1");
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ErgebnisformTest, AsksBeforeReplacingAnExistingFile) {
    struct Answer {
        QMessageBox::StandardButton button;
        bool replaced;
    };
    for (const Answer answer : {Answer{QMessageBox::No, false}, Answer{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(answer.replaced ? "Ja" : "Nein");
        const QString path = folder.filePath(QStringLiteral("vorhanden.rtf"));
        writeBytes(path, "alter Inhalt");
        writeReport({QStringLiteral("neu")});

        EXPECT_TRUE(saveAs(path, answer.button));

        EXPECT_EQ(fileBytes(path).startsWith("{\\rtf1"), answer.replaced);
        EXPECT_EQ(fileBytes(path) == "alter Inhalt", !answer.replaced);
    }
}

// The dialog gives the name with forward slashes; the message names it as the system does (on
// Windows with backslashes).
TEST_F(ErgebnisformTest, UnwritableFileGoesToTheErrorHandlerAndTheTextStays) {
    writeReport(umlautReport);
    window.showResult();
    const QString regularFile = folder.filePath(QStringLiteral("datei"));
    writeBytes(regularFile, "kein Ordner");
    const QString path = regularFile + QStringLiteral("/bericht.rtf");

    saveAs(path);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kann nicht geschrieben werden"), std::string::npos) << errors[0];
    const QString shown = QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
    EXPECT_NE(errors[0].find(shown.toStdString()), std::string::npos) << errors[0];
    EXPECT_EQ(paragraphs(*window.erg->document()), umlautReport);
    EXPECT_TRUE(window.isVisible());
}

#ifdef _WIN32
// The saved report open in a word processor that shares it with nobody: the save waits a moment
// for it, then the error says who is in the way, and the old report stays alone in its folder.
TEST_F(ErgebnisformTest, AReportHeldByAnotherProgramStaysAndTheErrorSaysWhy) {
    writeReport(umlautReport);
    const QString path = folder.filePath(QStringLiteral("bericht.rtf"));
    writeBytes(path, "alter Bericht");
    const HANDLE hold = CreateFileW(path.toStdWString().c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);

    saveAs(path);
    CloseHandle(hold);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sie wird von einem anderen Programm verwendet"), std::string::npos)
        << errors[0];
    EXPECT_EQ(fileBytes(path), "alter Bericht");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("bericht.rtf")});
}
#endif

// ---------------------------------------------------------------------------------------------
// Datei › Drucken, Druckereinrichtung, Seiteneinrichtung

QStringList numberedReport(int lines) {
    QStringList report;
    for (int line = 1; line <= lines; ++line)
        report << QStringLiteral("Zeile %1: Größe € → Ende").arg(line, 3, 10, QLatin1Char('0'));
    return report;
}

TEST_F(ErgebnisformPrintTest, PrintsTheWholeReportAsOneNamedJob) {
    const QStringList report = numberedReport(300);
    writeReport(report);

    const QString pdf = printToPdf(QStringLiteral("bericht.pdf"));

    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(printedLines(pdf), report);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Energiebedarfsberechnung"));
    EXPECT_GT(pdfPages(pdf), 1);
}

TEST_F(ErgebnisformPrintTest, EmptyTextPrintsOneEmptyPage) {
    window.setReport({});
    const QString pdf = printToPdf(QStringLiteral("leer.pdf"));
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(printedLines(pdf).isEmpty());
}

// The page setup opens with margins of 25 mm; the printout keeps to the margins set there.
class PrintMarginsTest : public ErgebnisformPrintTest,
                         public ::testing::WithParamInterface<double> {};

TEST_P(PrintMarginsTest, PrintKeepsToThePageSetupsMargins) {
    const double millimetres = GetParam();
    writeReport(numberedReport(3));
    window.printer()->setOutputFormat(QPrinter::PdfFormat);
    whenOpen<QPageSetupDialog>([millimetres](QPageSetupDialog* dialog) {
        auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
        ASSERT_NE(units, nullptr);
        units->setCurrentIndex(QPageLayout::Millimeter);
        for (const char* side : {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}) {
            auto* margin = dialog->findChild<QDoubleSpinBox*>(QString::fromLatin1(side));
            ASSERT_NE(margin, nullptr) << side;
            EXPECT_NEAR(margin->value(), 25, 0.01) << side;
            margin->setValue(millimetres);
        }
        dialog->accept();
    });
    trigger("Seiteneinrichtung1");

    const QString pdf = printToPdf(QStringLiteral("rand.pdf"));
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    const QPointF start = firstWordPosition(pdf);
    const double points = millimetres * 72 / 25.4;
    EXPECT_NEAR(start.x(), points, 0.5);
    EXPECT_NEAR(start.y(), points, 1.0);

    // The saved report declares the same page.
    const QString rtf = folder.filePath(QStringLiteral("rand.rtf"));
    saveAs(rtf);
    const QByteArray twips = QByteArray::number(qRound(millimetres * 1440 / 25.4));
    EXPECT_TRUE(fileBytes(rtf).contains("\\paperw11906\\paperh16838\\margl" + twips + "\\margr" +
                                        twips + "\\margt" + twips + "\\margb" + twips))
        << fileBytes(rtf).left(300).toStdString();
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Margins, PrintMarginsTest, ::testing::Values(25.0, 30.0));

TEST_F(ErgebnisformPrintTest, PrintsTheCopiesChosen) {
    writeReport(numberedReport(300));
    const QStringList single = printedPages(printToPdf(QStringLiteral("einmal.pdf")));
    ASSERT_GT(single.size(), 1);
    QStringList eachPageTwice;
    for (const QString& page : single)
        eachPageTwice << page << page;

    struct Copies {
        bool collate;
        QStringList expected;
    };
    for (const Copies& copies : {Copies{true, single + single}, Copies{false, eachPageTwice}}) {
        SCOPED_TRACE(copies.collate ? "sortiert" : "nicht sortiert");
        window.printer()->setCopyCount(2);
        window.printer()->setCollateCopies(copies.collate);

        const QString pdf = printToPdf(copies.collate ? QStringLiteral("sortiert.pdf")
                                                      : QStringLiteral("einzeln.pdf"));

        EXPECT_EQ(printedPages(pdf), copies.expected);
    }
}

TEST_F(ErgebnisformPrintTest, CancelledPrintPrintsNothing) {
    writeReport(numberedReport(3));
    const QString pdf = folder.filePath(QStringLiteral("nie.pdf"));
    window.printer()->setOutputFormat(QPrinter::PdfFormat);
    window.printer()->setOutputFileName(pdf);
    whenOpen<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    trigger("Drucken1");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ErgebnisformPrintTest, PrinterThatCannotStartGoesToTheErrorHandlerAndTheTextStays) {
    const QStringList report = numberedReport(3);
    writeReport(report);
    const QString regularFile = folder.filePath(QStringLiteral("datei"));
    writeBytes(regularFile, "kein Ordner");

    printToPdf(QStringLiteral("datei/druck.pdf"));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Der Drucker konnte nicht gestartet werden.");
    EXPECT_EQ(paragraphs(*window.erg->document()), report);
}

TEST_F(ErgebnisformPrintTest, PrinterSetupStaysForLaterPrints) {
    const QStringList report = numberedReport(1);
    writeReport(report);
    whenOpen<QPrintDialog>([](QPrintDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PrinterSetupDialog1"));
        QSpinBox* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr);
        copies->setValue(3);
        dialog->accept();
    });
    trigger("Druckereinrichtung1");

    const QString pdf = printToPdf(QStringLiteral("drei.pdf"));

    EXPECT_EQ(printedLines(pdf), report + report + report);
}

TEST_F(ErgebnisformPrintTest, PageSetupOrientationAppliesToLaterPrints) {
    writeReport(numberedReport(3));
    window.printer()->setOutputFormat(QPrinter::PdfFormat);
    whenOpen<QPageSetupDialog>([](QPageSetupDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PageSetupDialog1"));
        QRadioButton* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        dialog->accept();
    });
    trigger("Seiteneinrichtung1");

    const QString pdf = printToPdf(QStringLiteral("quer.pdf"));

    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"))
            .match(pdfInfo(pdf, QStringLiteral("Page size")));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

// ---------------------------------------------------------------------------------------------
// Bearbeiten › Kopieren, Datei › Beenden

TEST_F(ErgebnisformTest, CopiesTheSelectionOnly) {
    writeReport({QStringLiteral("Grundumsatz: 6720 kJ"), QStringLiteral("zweite Zeile")});

    trigger("Kopieren1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));

    QTextCursor selection = window.erg->document()->find(QStringLiteral("6720 kJ"));
    window.erg->setTextCursor(selection);
    trigger("Kopieren1");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QStringLiteral("6720 kJ"));
    EXPECT_TRUE(copied->hasHtml());
}

TEST_F(ErgebnisformTest, ClosingOnlyHidesAndTheTextStays) {
    const QStringList report = numberedReport(3);
    QPointer<TErgebnisform> alive(&window);
    for (const char* way : {"Beenden", "Schließfeld"}) {
        SCOPED_TRACE(way);
        writeReport(report);
        window.showResult();
        ASSERT_TRUE(window.isVisible());

        if (std::string(way) == "Beenden")
            trigger("Beenden1");
        else
            window.close();
        QApplication::processEvents();

        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(window.isVisible());
        window.showResult();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(paragraphs(*window.erg->document()), report);
    }
}

} // namespace
