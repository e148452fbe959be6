// The result window as the tests drive it: through its menu and the real dialogs, with what it
// writes read back by real readers (unrtf for the RTF, pdftotext and pdfinfo for PDF files; the
// Linux programs, also for the Windows build under Wine).
#pragma once

#include "controls/designfont.h"
#include "controls/errorhandling.h"
#include "model/comparison.h"
#include "model/report.h"
#include "platform/regional.h"
#include "platform/settingsfolder.h"
#include "resultwindow/ergebnisform.h"

#include "filedialogs.h"
#include "hostprogram.h"
#include "nextmodal.h"
#include "qtprinters.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/windowsapi.h"
#endif

inline QStringList paragraphs(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next())
        texts << block.text();
    return texts;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The RTF file as unrtf reads it, turned into a document by Qt's HTML reader.
inline std::unique_ptr<QTextDocument> readRtf(const QString& path) {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(
        runHostProgram(QStringLiteral("unrtf"), {QStringLiteral("--html"), hostPath(path)}));
    return document;
}

// Each \par ends its paragraph, so the reader sees a line break after the last line too.
inline QString textOfRtf(const QString& path) {
    QString text = readRtf(path)->toPlainText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

inline QString pdfText(const QString& pdf) {
    return runHostProgram(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), hostPath(pdf), QStringLiteral("-")});
}

inline QStringList printedLines(const QString& pdf) {
    QStringList lines;
    for (QString line : pdfText(pdf).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// The text of every page, in print order.
inline QStringList printedPages(const QString& pdf) {
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    pages.removeLast(); // after the last page's form feed
    return pages;
}

inline QString pdfInfo(const QString& pdf, const QString& key) {
    const QRegularExpression field(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                   QRegularExpression::MultilineOption);
    return field.match(runHostProgram(QStringLiteral("pdfinfo"), {hostPath(pdf)}))
        .captured(1)
        .trimmed();
}

inline int pdfPages(const QString& pdf) {
    return pdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// Where the first printed word begins, in points from the paper's top left corner.
inline QPointF firstWordPosition(const QString& pdf) {
    const QString boxes = runHostProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), hostPath(pdf), QStringLiteral("-")});
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\""))
            .match(boxes);
    EXPECT_TRUE(word.hasMatch());
    return {word.captured(1).toDouble(), word.captured(2).toDouble()};
}

// On Windows the print and page setup dialogs are the system's own, which these tests cannot
// answer, and Wine has no printer to offer in them.
inline constexpr const char* systemPrintDialog = "the print dialog is the system's own on Windows";

class ErgebnisformTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        ASSERT_TRUE(folder.isValid());
        previousHandler =
            ui::setErrorHandler([this](const std::string& message) { errors.push_back(message); });
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
    }

    void TearDown() override {
        ui::setErrorHandler(previousHandler);
        answering.clear();
    }

    void trigger(const char* item) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    void writeReport(const QStringList& lines) { window.setReport(lines); }

    // Answers the next dialog of the kind Dialog, once shown, while the test runs.
    template <class Dialog> void whenOpen(std::function<void(Dialog*)> answer) {
        answering.push_back(
            std::make_shared<NextModalOf<Dialog>>(std::move(answer), nullptr, ModalReady::Shown));
    }

    // Saves through the file dialog of the command; an existing file brings the dialog's
    // question, answered with `replace`. Returns whether the question came.
    bool saveAs(const QString& path, QMessageBox::StandardButton replace = QMessageBox::Yes,
                const char* command = "Speichern1",
                const char* dialogName = "SaveTextFileDialog1") {
        bool asked = false;
        whenOpen<QFileDialog>([path, replace, dialogName, &asked](QFileDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(dialogName));
            asked = chooseFile(dialog, path, replace);
        });
        trigger(command);
        return asked;
    }

    void acceptPrintDialog(const char* name) {
        whenOpen<QPrintDialog>([name](QPrintDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(name));
            dialog->accept();
        });
    }

    QString printToPdf(const QString& name) {
        const QString pdf = folder.filePath(name);
        window.printer()->setOutputFormat(QPrinter::PdfFormat);
        window.printer()->setOutputFileName(pdf);
        acceptPrintDialog("PrintDialog1");
        trigger("Drucken1");
        return pdf;
    }

    TErgebnisform window;
    QTemporaryDir folder;
    std::vector<std::string> errors;
    ui::ErrorHandler previousHandler;
    std::vector<std::shared_ptr<void>> answering;
};

// The report's lines as the window gets them.
struct LineSink : ReportSink {
    QStringList lines;
    void clear() override { lines.clear(); }
    void appendLine(const std::string& line) override { lines << QString::fromStdString(line); }
};

// The result window with the program's fonts under German settings, filled as "Berechnen" fills
// it.
class ReportWindowTest : public ErgebnisformTest {
protected:
    void SetUp() override {
        ErgebnisformTest::SetUp();
        ui::loadDesignFont(); // the pictures' font, as the program loads it
        platform::initSettingsFolder();
        platform::setRegionalSettings(platform::germanSettings);
    }

    // The report of the input with its pictures, and its comparison when `withComparison`.
    QStringList fill(const ReportInput& input, bool withComparison) {
        LineSink sink;
        const ReportFigures figures = ::writeReport(input, sink);
        window.setReport(sink.lines);
        window.setPictures(figures);
        if (withComparison)
            window.setComparison(comparisonSection(input, figures));
        window.showResult();
        QApplication::processEvents();
        return sink.lines;
    }
};

class ErgebnisformPrintTest : public ErgebnisformTest {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << systemPrintDialog;
#endif
        ErgebnisformTest::SetUp();
    }
};
