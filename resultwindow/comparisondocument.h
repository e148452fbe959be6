// The comparison section ("Vergleich mit Referenzwerten" and "Rechenweg") as text for the readers
// outside the window: HTML for the clipboard and for the text document printed after the
// pictures, plain text with the tables' cells between tabs, and RTF with real RTF tables.
#pragma once

#include "model/comparison.h"

#include <QString>

#include <memory>
#include <string>

class QFont;
class QTextDocument;

QString comparisonHtml(const ComparisonSection& section);
QString comparisonPlainText(const ComparisonSection& section);
// Laid out in the font given (the pictures' paper font), for printing and the PDF.
std::unique_ptr<QTextDocument> comparisonDocument(const ComparisonSection& section,
                                                  const QFont& font);
// RTF paragraphs and tables for the body of an RTF document whose font table names the font
// as \f0; `halfPoints` is its size.
std::string comparisonRtf(const ComparisonSection& section, int halfPoints);
