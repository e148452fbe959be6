// The result window's printing through Qt's print system and dialogs.
#include "documentprinter.h"
#include "reportprinting.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr const char* printJobName = "Energiebedarfsberechnung";
const QMarginsF presetPageMargins(25, 25, 25, 25);

class ReportPrinter final : public ReportPrinting {
public:
    QPrinter* printer() override {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                presetPageMargins, QPageLayout::Millimeter));
        }
        return printer_.get();
    }

    void printWithDialog(const QTextDocument& document, const PaperPictures* pictures,
                         const QTextDocument* comparison, QWidget* window) override {
        QPrintDialog dialog(printer(), window);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false); // always the whole report
        if (dialog.exec() != QDialog::Accepted)
            return;
        printer()->setDocName(QString::fromLatin1(printJobName));
        printDocument(document, pictures, comparison, *printer());
    }

    std::string pdfOf(const QTextDocument& document, const PaperPictures* pictures,
                      const QTextDocument* comparison) override {
        return documentAsPdf(document, pictures, comparison, QString::fromLatin1(printJobName));
    }

    void setUpPrinter(QWidget* window) override {
        QPrintDialog dialog(printer(), window);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
        dialog.exec();
    }

    void setUpPage(QWidget* window) override {
        QPageSetupDialog dialog(printer(), window);
        dialog.setObjectName(QStringLiteral("PageSetupDialog1"));
        dialog.exec();
    }

    QMarginsF pageMargins() override {
        return printer()->pageLayout().margins(QPageLayout::Millimeter);
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

std::unique_ptr<ReportPrinting> createReportPrinting() {
    return std::make_unique<ReportPrinter>();
}
