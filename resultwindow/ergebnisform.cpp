#include "ergebnisform.h"

#include "documentprinter.h"
#include "lineappender.h"
#include "rtfwriter.h"

#include "controls/designunits.h"
#include "controls/errorhandling.h"
#include "platform/atomicfile.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

namespace {

constexpr const char* printJobName = "Energiebedarfsberechnung";

// Font heights in the window description are pixels at 120 pixels per inch.
qreal designPoints(int pixels) {
    return pixels * 72.0 / 120.0;
}

QFont designFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPointSizeF(designPoints(pixels));
    return font;
}

// Lucida Console is missing on most systems outside Windows; the report's columns need a
// fixed-pitch face, so well-known ones follow it in the list. Naming them is far cheaper at
// start-up than searching the font database.
QFont reportFont() {
    QFont font = designFont(QStringLiteral("Lucida Console"), 18);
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

TErgebnisform::TErgebnisform(QWidget* parent)
    : QMainWindow(parent), erg(createReportEdit(this)), appender(new LineAppender(erg)) {
    setObjectName(QStringLiteral("Ergebnisform"));
    setWindowTitle(QStringLiteral("Ergebnis"));
    setFont(designFont(QStringLiteral("Tahoma"), 13));
    setCentralWidget(erg);
    createMenus();
    resize(designUnits(633), designUnits(330) + menuBar()->sizeHint().height());
}

// The appender watches the text edit's events; it must stop before the edit is torn down.
TErgebnisform::~TErgebnisform() {
    appender->detach();
}

void TErgebnisform::clearText() {
    appender->clear();
}

void TErgebnisform::appendLine(const QString& line) {
    appender->append(line);
}

void TErgebnisform::setReport(const QStringList& lines) {
    appender->finish();
    erg->setPlainText(lines.join(QLatin1Char('\n')));
}

void TErgebnisform::showResult() {
    appender->finish();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

QPrinter* TErgebnisform::printer() {
    if (!currentPrinter)
        currentPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return currentPrinter.get();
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

// Every command sees the whole report, and a failure goes to the general error handler; the
// window and its text stay as they were.
template <class Command> void TErgebnisform::runCommand(Command command) {
    appender->finish();
    ui::guarded(command);
}

void TErgebnisform::Speichern1Click() {
    runCommand([this] { saveToChosenFile(); });
}

void TErgebnisform::Drucken1Click() {
    runCommand([this] { printOnChosenPrinter(); });
}

void TErgebnisform::Druckereinrichtung1Click() {
    runCommand([this] { setUpPrinter(); });
}

void TErgebnisform::Seiteneinrichtung1Click() {
    runCommand([this] { setUpPage(); });
}

void TErgebnisform::Beenden1Click() {
    runCommand([this] { close(); });
}

void TErgebnisform::Kopieren1Click() {
    runCommand([this] {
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
