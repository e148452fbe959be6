// The questions before rows of the table could be lost. Each has the answer that keeps the rows
// as its default (Enter) and on Escape, so that a key pressed without reading loses nothing.
#pragma once

class QString;
class QWidget;

enum class DayAnswer { ja, nein, abbrechen };

// Before an open replaces rows not saved: "&Ja" (replace them) or "&Nein", which keeps them.
bool confirmReplacingRows(QWidget* owner);

// Before the program ends with rows not saved: "&Ja" (save first), "&Nein" (end without them)
// or "Abbrechen" (the program stays), which keeps them.
DayAnswer askSavingBeforeEnd(QWidget* owner);

// A recovery copy found at the start: "&Ja" (fill the table with it), which keeps the rows, or
// "&Nein" (remove it).
bool confirmRestoring(QWidget* owner, const QString& text);
