#pragma once
// Reading a PDF back as pdftotext lays it out, for tests of printed pages.

#include <QString>

#include <vector>

// One word as pdftotext finds it: its page (1-based), its text, and its box in millimetres from
// the page's upper-left corner.
struct StcPdfWord
{
    int page = 0;
    QString text;
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

// The text of page n; every page for n = 0.
QString PdfPageText(const QString& pdf, int n = 0);
// The page count pdfinfo reports; 0 when it cannot read the file.
int PdfPageCount(const QString& pdf);
// Whether a line of the text matches the pattern (a multi-line regular expression).
bool HasLine(const QString& text, const QString& pattern);
// Every word of every page, in the order pdftotext reads them.
std::vector<StcPdfWord> PdfWords(const QString& pdf);
// Renders page n (1-based) in grey at the given dots per inch into a file in the folder; its
// path (a PGM image), empty when the page could not be rendered.
QString RenderPdfPage(const QString& pdf, int n, int dotsPerInch, const QString& folder);
