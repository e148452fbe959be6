// The result window: holds the report of the last calculation and saves it as RTF, prints it
// and copies parts of it. Created hidden at start; closing it only hides it.
#pragma once

#include <QMainWindow>

#include <memory>

class LineAppender;
class QMenu;
class QPrinter;
class QTextEdit;

class TErgebnisform : public QMainWindow {
    Q_OBJECT
public:
    explicit TErgebnisform(QWidget* parent = nullptr);
    ~TErgebnisform() override;

    // What the calculation writes with.
    void clearText();
    void appendLine(const QString& line); // an empty line appends a blank line
    // The whole report at once, one line per paragraph: the fast way for a finished report.
    void setReport(const QStringList& lines);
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
    template <class Command> void runCommand(Command command);

    void saveToChosenFile();
    void printOnChosenPrinter();
    void setUpPrinter();
    void setUpPage();

    LineAppender* appender;
    std::unique_ptr<QPrinter> currentPrinter;
};
