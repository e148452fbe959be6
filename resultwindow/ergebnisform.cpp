#include "ergebnisform.h"

#include "comparisondocument.h"
#include "comparisonview.h"
#include "reportedit.h"
#include "reportpictures.h"
#include "reportprinting.h"
#include "rtfwriter.h"

#include "controls/designfont.h"
#include "controls/designunits.h"
#include "controls/errorhandling.h"
#include "controls/fileerrorbox.h"
#include "controls/ownedwindow.h"
#include "platform/atomicfile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <vector>

namespace {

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
    auto* edit = new ReportEdit(parent);
    edit->setObjectName(QStringLiteral("erg"));
    edit->setFont(reportFont());
    edit->setAcceptRichText(true);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    // The pictures after the text reach below the window's first size: a scroll bar shows
    // there is more. It stays, without a handle while everything fits: one that came and went
    // would change the text's width, and a long report would be laid out twice.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return edit;
}

// The "Diagramme" and "Vergleichswerte" choices in the result window's own settings section.
constexpr const char* diagrammeKey = "Diagramme1";
constexpr const char* vergleichswerteKey = "Vergleichswerte1";

// The images in the RTF file: sharp in print, as wide as an A4 page's text between its margins.
constexpr int rtfDotsPerInch = 300;
constexpr qreal twipsPerInch = 1440;

std::vector<RtfPicture> rtfPictures(const ReportPictures* pictures, const RtfPage& page) {
    std::vector<RtfPicture> images;
    if (!pictures)
        return images;
    const qreal textWidth = a4WidthMillimetres - page.left - page.right;
    for (const PictureKind kind : pictures->kinds()) {
        const QImage image = pictureImage(*pictures, kind, textWidth, rtfDotsPerInch);
        const auto twips = [](int pixels) {
            return qRound(pixels * twipsPerInch / rtfDotsPerInch);
        };
        images.push_back({pngOf(image).toStdString(), image.width(), image.height(),
                          twips(image.width()), twips(image.height())});
    }
    return images;
}

// The documents folder, or the home folder of a user who has none.
QString proposedPdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

TErgebnisform::TErgebnisform(QWidget* parent)
    : QMainWindow(parent, ui::ownedWindowFlags()), erg(createReportEdit(this)) {
    setObjectName(QStringLiteral("Ergebnisform"));
    setWindowTitle(QStringLiteral("Ergebnis"));
    setFont(ui::windowFont());
    setCentralWidget(erg);
    createCommands();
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
    comparison_.reset();
    reportEdit().clearPictures();
    QTextCursor cursor = erg->textCursor();
    cursor.clearSelection();
    erg->setTextCursor(cursor);
    erg->setCurrentCharFormat(QTextCharFormat());
    erg->setPlainText(text);
}

void TErgebnisform::setPictures(const ReportFigures& figures) {
    reportEdit().setPicturesShown(diagramme_->wanted());
    reportEdit().setPictures(ReportPictures(figures));
}

void TErgebnisform::setComparison(const ComparisonSection& section) {
    comparison_ = section;
    showComparison();
}

void TErgebnisform::showComparison() {
    if (comparison_ && vergleichswerte_->wanted())
        reportEdit().showComparison(*comparison_);
    else
        reportEdit().hideComparison();
}

std::unique_ptr<QTextDocument> TErgebnisform::paperComparison() const {
    if (const ComparisonView* comparison = reportEdit().comparison())
        return comparisonDocument(comparison->section(), paperPictureFont());
    return nullptr;
}

// The page setup's margins once the printing is open; before, the ones it starts with.
RtfPage TErgebnisform::rtfPage() const {
    if (!printing_)
        return {};
    const QMarginsF margins = printing_->pageMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

ReportEdit& TErgebnisform::reportEdit() const {
    return *static_cast<ReportEdit*>(erg);
}

void TErgebnisform::showResult() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

QPrinter* TErgebnisform::printer() {
    return printing().printer();
}

ReportPrinting& TErgebnisform::printing() {
    if (!printing_)
        printing_ = openReportPrinting();
    return *printing_;
}

void TErgebnisform::createCommands() {
    commands_ = {
        addCommand("Speichern1", QStringLiteral("&Speichern"), &TErgebnisform::Speichern1Click),
        addCommand("AlsPdf1", QStringLiteral("Als &PDF speichern…"), &TErgebnisform::AlsPdf1Click),
        addCommand("Drucken1", QStringLiteral("&Drucken"), &TErgebnisform::Drucken1Click),
        addCommand("Druckereinrichtung1", QStringLiteral("Drucker&einrichtung"),
                   &TErgebnisform::Druckereinrichtung1Click),
        addCommand("Seiteneinrichtung1", QStringLiteral("Seiteneinrichtung"),
                   &TErgebnisform::Seiteneinrichtung1Click),
        addCommand("Beenden1", QStringLiteral("&Beenden"), &TErgebnisform::Beenden1Click),
        addCommand("Kopieren1", QStringLiteral("&Kopieren"), &TErgebnisform::Kopieren1Click),
        addCommand("Diagramme1", QStringLiteral("&Diagramme"), &TErgebnisform::Diagramme1Click),
        addCommand("Vergleichswerte1", QStringLiteral("&Vergleichswerte"),
                   &TErgebnisform::Vergleichswerte1Click)};
    diagramme_.emplace(commands_.diagramme, diagrammeKey);
    vergleichswerte_.emplace(commands_.vergleichswerte, vergleichswerteKey);
}

QAction* TErgebnisform::addCommand(const char* name, const QString& caption,
                                   void (TErgebnisform::*handler)()) {
    auto* command = new QAction(caption, this);
    command->setObjectName(QString::fromLatin1(name));
    connect(command, &QAction::triggered, this, handler);
    return command;
}

QMenuBar* TErgebnisform::menuBar() {
    if (!menus_)
        createMenus();
    return menus_;
}

void TErgebnisform::createMenus() {
    menus_ = QMainWindow::menuBar();
    menus_->setObjectName(QStringLiteral("MainMenu1"));
    addMenu("Datei1", QStringLiteral("&Datei"),
            {commands_.speichern, commands_.alsPdf, commands_.drucken, commands_.druckereinrichtung,
             commands_.seiteneinrichtung, commands_.beenden});
    addMenu("Bearbeiten1", QStringLiteral("&Bearbeiten"), {commands_.kopieren});
    QMenu* view = addMenu("Ansicht1", QStringLiteral("&Ansicht"),
                          {commands_.diagramme, commands_.vergleichswerte});
    connect(view, &QMenu::aboutToShow, this, [this] {
        diagramme_->wanted();
        vergleichswerte_->wanted();
    });
    // The report's area keeps its designed size below the menu bar.
    resize(designUnits(633), designUnits(330) + menus_->sizeHint().height());
}

QMenu* TErgebnisform::addMenu(const char* name, const QString& caption,
                              std::initializer_list<QAction*> commands) {
    QMenu* menu = menus_->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    for (QAction* command : commands)
        menu->addAction(command);
    return menu;
}

void TErgebnisform::setVisible(bool visible) {
    if (visible) {
        menuBar();
        ui::ownedWindowShown(*this);
    }
    QMainWindow::setVisible(visible);
}

// A failing command goes to the general error handler; the window and its text stay as they were.
void TErgebnisform::Speichern1Click() {
    ui::guarded([this] { saveToChosenFile(); });
    takeFocusBack();
}

void TErgebnisform::AlsPdf1Click() {
    ui::guarded([this] { savePdfToChosenFile(); });
    takeFocusBack();
}

void TErgebnisform::Drucken1Click() {
    ui::guarded([this] {
        printing().printWithDialog(*erg->document(), reportEdit().shownPictures(),
                                   paperComparison().get(), this);
    });
    takeFocusBack();
}

void TErgebnisform::Druckereinrichtung1Click() {
    ui::guarded([this] { printing().setUpPrinter(this); });
    takeFocusBack();
}

void TErgebnisform::Seiteneinrichtung1Click() {
    ui::guarded([this] { printing().setUpPage(this); });
    takeFocusBack();
}

// A window manager that gives the focus to the top window when a dialog closes would hand it
// to the main window, which the result window belongs to: the user goes on here.
void TErgebnisform::takeFocusBack() {
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void TErgebnisform::Beenden1Click() {
    ui::guarded([this] { close(); });
}

void TErgebnisform::Diagramme1Click() {
    ui::guarded([this] { reportEdit().setPicturesShown(diagramme_->clicked()); });
}

void TErgebnisform::Vergleichswerte1Click() {
    ui::guarded([this] {
        vergleichswerte_->clicked();
        showComparison();
    });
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
    const ComparisonView* comparison = reportEdit().comparison();
    const RtfPage page = rtfPage();
    platform::writeFileAtomically(
        platform::pathFromUtf8(fileName.toStdString()),
        documentToRtf(
            *erg->document(), rtfPictures(reportEdit().shownPictures(), page), page,
            comparison ? comparisonRtf(comparison->section(), qRound(erg->font().pointSizeF() * 2))
                       : std::string()));
}

// The dialog adds ".pdf" to a name without extension and asks before it replaces a file.
void TErgebnisform::savePdfToChosenFile() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SavePdfDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF-Dokumente (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(proposedPdfFolder());
    dialog.selectFile(QStringLiteral("Energiebedarf.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    const std::string pdf =
        printing().pdfOf(*erg->document(), reportEdit().shownPictures(), paperComparison().get());
    // A file that cannot be written is said in a box of its own, as for the day files.
    ui::reportingFileErrors(this, [&] {
        platform::writeFileAtomically(platform::pathFromUtf8(fileName.toStdString()), pdf);
    });
}
