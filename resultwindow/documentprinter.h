// Prints a text document with the pictures after its text and a second document after them (the
// comparison section), page after page, and writes the same as a PDF file.
#pragma once

#include <QString>

#include <string>

class PaperPictures;
class QPrinter;
class QTextDocument;

// Within the page margins of the printer's page layout (those of the page setup), no nearer to
// the edge than the printer can print; the text in the paper's font (as on the screen, smaller
// where a usual day's lines would not fit), a line that still does not fit broken between words,
// never inside a figure with its unit. Copies the printer cannot make itself are printed here.
// Raises platform::Error with a German message when the printer cannot start or fails. `pictures`
// and `after` may be null.
void printDocument(const QTextDocument& document, const PaperPictures* pictures,
                   const QTextDocument* after, QPrinter& printer);

// A4 with margins of 25 mm; the text as text with its fonts embedded, the pictures as drawings.
std::string documentAsPdf(const QTextDocument& document, const PaperPictures* pictures,
                          const QTextDocument* after, const QString& title);
