#include "lineappender.h"

#include <QTextDocument>
#include <QTextEdit>

LineAppender::LineAppender(QTextEdit* textEdit)
    : QObject(textEdit), edit(textEdit), end(textEdit->document()) {
    // Painting or typing must never meet a document whose layout has not seen the new lines.
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
}

void LineAppender::clear() {
    openEdit();
    // Clearing inside the open edit lets the document lay out the new text as a whole, lazily,
    // as setPlainText does.
    edit->document()->clear();
    nextLineFillsEmptyText = true;
}

void LineAppender::append(const QString& line) {
    openEdit();
    end.movePosition(QTextCursor::End);
    if (!(nextLineFillsEmptyText && edit->document()->isEmpty()))
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    nextLineFillsEmptyText = false;
    // The report's lines carry no formatting of their own, whatever the user left at the end.
    end.insertText(line, QTextCharFormat());
}

void LineAppender::finish() {
    if (!editOpen)
        return;
    editOpen = false;
    end.endEditBlock();
    edit->document()->setUndoRedoEnabled(true);
}

void LineAppender::detach() {
    finish();
    edit->removeEventFilter(this);
    edit->viewport()->removeEventFilter(this);
}

bool LineAppender::eventFilter(QObject* watched, QEvent* event) {
    finish();
    return QObject::eventFilter(watched, event);
}

void LineAppender::openEdit() {
    if (editOpen)
        return;
    editOpen = true;
    // A new report is not an edit of the user's that Undo could take back.
    edit->document()->setUndoRedoEnabled(false);
    end.beginEditBlock();
    QMetaObject::invokeMethod(this, &LineAppender::finish, Qt::QueuedConnection);
}
