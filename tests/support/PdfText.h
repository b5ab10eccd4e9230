#pragma once
// Reading a PDF back as pdftotext lays it out, for tests of printed pages.

#include <QString>

// The text of page n; every page for n = 0.
QString PdfPageText(const QString& pdf, int n = 0);
// The page count pdfinfo reports; 0 when it cannot read the file.
int PdfPageCount(const QString& pdf);
// Whether a line of the text matches the pattern (a multi-line regular expression).
bool HasLine(const QString& text, const QString& pattern);
