// The result window: holds the report of the last calculation and saves it as RTF, prints it
// and copies parts of it. Created hidden at start; closing it only hides it.
#pragma once

#include <QMainWindow>

#include <memory>

class QMenu;
class QPrinter;
class QTextEdit;

class TErgebnisform : public QMainWindow {
    Q_OBJECT
public:
    explicit TErgebnisform(QWidget* parent = nullptr);
    ~TErgebnisform() override; // where QPrinter is complete

    // Replaces the whole text and its formatting by the report, one line per paragraph, in the
    // window's font.
    void setReport(const QStringList& lines);
    // The same for the report's lines in one text, separated by line feeds: it goes into the
    // window as it is, without a copy on the way.
    void setReportText(const QString& text);
    void showResult(); // not modal; brings the window to the front

    // The printer of all later prints, created on first use.
    QPrinter* printer();

    QTextEdit* erg;

public slots:
    void Speichern1Click();
    void Drucken1Click();
    void Druckereinrichtung1Click();
    void Seiteneinrichtung1Click();
    void Beenden1Click();
    void Kopieren1Click();

private:
    void createMenus();
    void addMenuItem(QMenu* menu, const char* name, const QString& caption,
                     void (TErgebnisform::*handler)());

    void saveToChosenFile();
    void printOnChosenPrinter();
    void setUpPrinter();
    void setUpPage();

    std::unique_ptr<QPrinter> currentPrinter_;
};
