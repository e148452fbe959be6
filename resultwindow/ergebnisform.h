// The result window: holds the report of the last calculation, with its pictures after the text
// while "Diagramme" is checked and the comparison with the references after them while
// "Vergleichswerte" is, and saves it as RTF or PDF, prints it and copies parts of it.
// Created hidden at start; closing it only hides it.
#pragma once

#include "viewchoice.h"

#include "model/comparison.h"

#include <QMainWindow>

#include <initializer_list>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPrinter;
class ReportEdit;
class ReportPrinting;
class QTextDocument;
class QTextEdit;
struct ReportFigures;
struct RtfPage;

class TErgebnisform : public QMainWindow {
    Q_OBJECT
public:
    explicit TErgebnisform(QWidget* parent = nullptr);
    ~TErgebnisform() override; // where ReportPrinting is complete

    // Replaces the whole text and its formatting by the report, one line per paragraph, in the
    // window's font, without pictures.
    void setReport(const QStringList& lines);
    // The same for the report's lines in one text, separated by line feeds: it goes into the
    // window as it is, without a copy on the way.
    void setReportText(const QString& text);
    // The pictures of the report just set, after its text.
    void setPictures(const ReportFigures& figures);
    // The comparison section of the report just set, after its pictures.
    void setComparison(const ComparisonSection& section);
    void showResult(); // not modal; brings the window to the front

    // The printer of all later prints, created on first use.
    QPrinter* printer();

    // The menu bar with its three menus, built when first needed (at the latest when the window is
    // first shown): building a menu bar loads the image readers for its extension button's icon,
    // which a run that never shows a result does not need. The commands exist from the start.
    QMenuBar* menuBar();

    void setVisible(bool visible) override;

    QTextEdit* erg;

public slots:
    void Speichern1Click();
    void AlsPdf1Click();
    void Drucken1Click();
    void Druckereinrichtung1Click();
    void Seiteneinrichtung1Click();
    void Beenden1Click();
    void Kopieren1Click();
    void Diagramme1Click();
    void Vergleichswerte1Click();

private:
    // After a dialog of the window: the focus back here (also after the box of a failure).
    void takeFocusBack();
    void createCommands();
    QAction* addCommand(const char* name, const QString& caption, void (TErgebnisform::*handler)());
    void createMenus();
    QMenu* addMenu(const char* name, const QString& caption,
                   std::initializer_list<QAction*> commands);

    void saveToChosenFile();
    void savePdfToChosenFile();
    ReportEdit& reportEdit() const;
    void showComparison();
    // The comparison on paper (printout and PDF) while it is shown, else null.
    std::unique_ptr<QTextDocument> paperComparison() const;
    RtfPage rtfPage() const;
    // The printing and its printer, opened with the first print command.
    ReportPrinting& printing();

    struct Commands {
        QAction* speichern;
        QAction* alsPdf;
        QAction* drucken;
        QAction* druckereinrichtung;
        QAction* seiteneinrichtung;
        QAction* beenden;
        QAction* kopieren;
        QAction* diagramme;
        QAction* vergleichswerte;
    } commands_;
    std::optional<ViewChoice> diagramme_;
    std::optional<ViewChoice> vergleichswerte_;
    std::optional<ComparisonSection> comparison_;
    QMenuBar* menus_ = nullptr;
    std::unique_ptr<ReportPrinting> printing_;
};
