#pragma once
// Reading the lines a PDF file strokes, for tests of printed pages: every stroke of every page
// with the width it has on the page, from the pages' content streams as Qt's PDF writer leaves
// them (one content stream per page, compressed or not).

#include <QString>

#include <vector>

// One stroke: its page (1-based) and its line width in millimetres on the page, the width set
// by the last "w" scaled by the transformation current at the stroke; 0 for a hairline.
struct StcPdfStroke
{
    int page = 0;
    double widthMm = 0.0;
    // The lengths of its dashes and gaps in millimetres on the page; empty for a solid line.
    std::vector<double> dashesMm;
};

// Every stroke of every page in page order; empty when the file cannot be read.
std::vector<StcPdfStroke> PdfStrokes(const QString& pdf);
