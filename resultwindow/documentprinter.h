// Prints a text document over the printer's whole printable area, page after page.
#pragma once

class QPrinter;
class QTextDocument;

// No margins of our own: the page margins the user set up are not applied either, only what the
// printer cannot print on. Copies the printer cannot make itself are printed here. Raises
// platform::Error with a German message when the printer cannot start or fails.
void printDocument(const QTextDocument& document, QPrinter& printer);
