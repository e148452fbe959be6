// Appends the report line by line to a text edit. A report of thousands of lines must not cost
// a layout pass per line, so the lines go into one edit of the document that stays open until
// control returns to the event loop; the text itself is complete after every call.
#pragma once

#include <QObject>
#include <QTextCursor>

class QTextEdit;

class LineAppender : public QObject {
    Q_OBJECT
public:
    explicit LineAppender(QTextEdit* edit);

    // Empties the text; the next line goes into the one empty paragraph that remains.
    void clear();
    // An empty line appends a blank line.
    void append(const QString& line);
    // Lays out and announces what was appended so far; called before anyone looks at the text.
    void finish();
    // Finishes and stops watching the text edit (before the edit is destroyed).
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openEdit();

    QTextEdit* edit;
    QTextCursor end;
    bool editOpen = false;
    bool nextLineFillsEmptyText = true;
};
