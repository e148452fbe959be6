#include "ergebnisform.h"

#include "documentprinter.h"
#include "rtfwriter.h"

#include "controls/designfont.h"
#include "controls/designunits.h"
#include "controls/errorhandling.h"
#include "platform/atomicfile.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr const char* printJobName = "Energiebedarfsberechnung";

// The report is printed and saved as RTF as well as shown, so its font is sized in points, which
// mean the same on screen, on paper and in the file (pixels would shrink on a printer's finer
// grid): its 18 pixels at 120 pixels per inch.
constexpr qreal reportPoints = 18 * 72.0 / 120.0;

// Lucida Console is missing on most systems outside Windows; the report's columns need a
// fixed-pitch face, so well-known ones follow it in the list. Naming them is far cheaper at
// start-up than searching the font database.
QFont reportFont() {
    QFont font;
    font.setPointSizeF(reportPoints);
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Noto Mono"),
                      QStringLiteral("Courier New")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QTextEdit* createReportEdit(QWidget* parent) {
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(QStringLiteral("erg"));
    edit->setFont(reportFont());
    edit->setAcceptRichText(true);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return edit;
}

} // namespace

TErgebnisform::TErgebnisform(QWidget* parent) : QMainWindow(parent), erg(createReportEdit(this)) {
    setObjectName(QStringLiteral("Ergebnisform"));
    setWindowTitle(QStringLiteral("Ergebnis"));
    setFont(ui::windowFont());
    setCentralWidget(erg);
    createMenus();
    resize(designUnits(633), designUnits(330) + menuBar()->sizeHint().height());
}

TErgebnisform::~TErgebnisform() = default;

void TErgebnisform::setReport(const QStringList& lines) {
    setReportText(lines.join(QLatin1Char('\n')));
}

// The text edit would carry the character format at its cursor (say, of text the user pasted)
// over into new text; the report starts from the window's plain format instead: without a
// selection, the cursor's format is the one new text takes. The text goes in through the edit
// itself, which lays out only what is shown (the document set directly would be laid out whole,
// line by line, before the window shows it).
void TErgebnisform::setReportText(const QString& text) {
    QTextCursor cursor = erg->textCursor();
    cursor.clearSelection();
    erg->setTextCursor(cursor);
    erg->setCurrentCharFormat(QTextCharFormat());
    erg->setPlainText(text);
}

void TErgebnisform::showResult() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

QPrinter* TErgebnisform::printer() {
    if (!currentPrinter_)
        currentPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return currentPrinter_.get();
}

void TErgebnisform::createMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei1"));
    addMenuItem(datei, "Speichern1", QStringLiteral("&Speichern"), &TErgebnisform::Speichern1Click);
    addMenuItem(datei, "Drucken1", QStringLiteral("&Drucken"), &TErgebnisform::Drucken1Click);
    addMenuItem(datei, "Druckereinrichtung1", QStringLiteral("Drucker&einrichtung"),
                &TErgebnisform::Druckereinrichtung1Click);
    addMenuItem(datei, "Seiteneinrichtung1", QStringLiteral("Seiteneinrichtung"),
                &TErgebnisform::Seiteneinrichtung1Click);
    addMenuItem(datei, "Beenden1", QStringLiteral("&Beenden"), &TErgebnisform::Beenden1Click);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    addMenuItem(bearbeiten, "Kopieren1", QStringLiteral("&Kopieren"),
                &TErgebnisform::Kopieren1Click);
}

void TErgebnisform::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                void (TErgebnisform::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, handler);
}

// A failing command goes to the general error handler; the window and its text stay as they were.
void TErgebnisform::Speichern1Click() {
    ui::guarded([this] { saveToChosenFile(); });
}

void TErgebnisform::Drucken1Click() {
    ui::guarded([this] { printOnChosenPrinter(); });
}

void TErgebnisform::Druckereinrichtung1Click() {
    ui::guarded([this] { setUpPrinter(); });
}

void TErgebnisform::Seiteneinrichtung1Click() {
    ui::guarded([this] { setUpPage(); });
}

void TErgebnisform::Beenden1Click() {
    ui::guarded([this] { close(); });
}

void TErgebnisform::Kopieren1Click() {
    ui::guarded([this] {
        if (erg->textCursor().hasSelection())
            erg->copy();
    });
}

// The name is taken as typed: a name ending in .txt still gets RTF. The dialog asks before it
// replaces an existing file.
void TErgebnisform::saveToChosenFile() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveTextFileDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    platform::writeFileAtomically(platform::pathFromUtf8(fileName.toStdString()),
                                  documentToRtf(*erg->document()));
}

void TErgebnisform::printOnChosenPrinter() {
    QPrintDialog dialog(printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false); // always the whole report
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer()->setDocName(QString::fromLatin1(printJobName));
    printDocument(*erg->document(), *printer());
}

// The dialog writes the chosen printer and its settings into the printer of later prints.
void TErgebnisform::setUpPrinter() {
    QPrintDialog dialog(printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.exec();
}

// Paper and orientation chosen here apply to later prints; its margins do not.
void TErgebnisform::setUpPage() {
    QPageSetupDialog dialog(printer(), this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog1"));
    dialog.exec();
}
