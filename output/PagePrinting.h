#pragma once
// Plays the composed pages onto a printer, one A4 page per sheet, the page's corner on the
// sheet's corner.

#include <QString>

class CPrintDoc;
class QPainter;
class QPicture;
class QPrinter;
class QRectF;

// Plays a recorded page so that the whole A4 page fills the target rectangle (in the painter's
// device pixels).
void PlayPage(QPainter& painter, const QPicture& page, const QRectF& target);

// Pages first to last (1-based, both included) of the composed document; false when the
// printer could not be started or a page is missing.
bool PlayPages(const CPrintDoc& doc, QPrinter& printer, int first, int last);

// Every composed page into an A4 PDF file.
bool WritePagesToPdf(const CPrintDoc& doc, const QString& path);
