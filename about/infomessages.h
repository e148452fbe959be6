// The about dialog's message boxes, with the German titles and buttons of the desktop's own
// boxes whatever language the texts are in. A "\r" in a text breaks the line.
#pragma once

class QString;
class QWidget;

// "Bestätigen" with "&Ja" and "&Nein"; true only for Yes.
bool confirmYes(QWidget* owner, const QString& text);

// "Informationen" with "OK".
void showInformation(QWidget* owner, const QString& text);
