// The result window's printing: the printer of all later prints and the commands that print and
// set it up. It lives apart from the window: on Linux in a library of its own, loaded with the
// first print command (see platform/latelibrary.h).
#pragma once

#include <QMarginsF>

#include <memory>
#include <string>

class PaperPictures;
class QPrinter;
class QTextDocument;
class QWidget;

class ReportPrinting {
public:
    virtual ~ReportPrinting() = default;

    // The printer of all later prints, created on first use.
    virtual QPrinter* printer() = 0;
    // The print dialog for the whole report; prints the document, the pictures after its text
    // and the comparison section after them (none: null) when the user says OK.
    virtual void printWithDialog(const QTextDocument& document, const PaperPictures* pictures,
                                 const QTextDocument* comparison, QWidget* window) = 0;
    // The bytes of a PDF file of the same: A4 with margins of 25 mm.
    virtual std::string pdfOf(const QTextDocument& document, const PaperPictures* pictures,
                              const QTextDocument* comparison) = 0;
    // The dialog writes the chosen printer and its settings into the printer of later prints.
    virtual void setUpPrinter(QWidget* window) = 0;
    // The page setup dialog, opened with the printer's paper and margins (at first A4 with
    // margins of 25 mm); what is chosen there applies to later prints of the run.
    virtual void setUpPage(QWidget* window) = 0;
    // The page margins of later prints, in millimetres.
    virtual QMarginsF pageMargins() = 0;
};

// The program's printing: linked into the program, or loaded from its library, which raises
// platform::Error when the library is missing.
std::unique_ptr<ReportPrinting> openReportPrinting();

// The printing itself, in the library that holds it.
std::unique_ptr<ReportPrinting> createReportPrinting();
