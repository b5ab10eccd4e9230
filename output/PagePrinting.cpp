#include "PagePrinting.h"

#include "CPrintDoc.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void PlayPage(QPainter& painter, const QPicture& page, const QRectF& target)
{
    // Playing a picture scales it by the device's resolution over the picture's own; the
    // page units are mapped onto the target net of that.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / CEMFDrawing::PageWidthUnits * page.logicalDpiX() / device->logicalDpiX(),
                  target.height() / CEMFDrawing::PageHeightUnits * page.logicalDpiY() / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

bool PlayPages(const CPrintDoc& doc, QPrinter& printer, int first, int last)
{
    printer.setFullPage(true);
    QPainter painter;
    if (first > last || !painter.begin(&printer))
        return false;
    const QRectF paper(QPointF(0.0, 0.0), printer.paperRect(QPrinter::DevicePixel).size());
    bool complete = true;
    for (int n = first; n <= last; ++n) {
        if (n > first)
            printer.newPage();
        const QPicture* page = doc.GetPage(n);
        if (!page) {
            complete = false;
            continue;
        }
        PlayPage(painter, *page, paper);
    }
    painter.end();
    return complete;
}

bool WritePagesToPdf(const CPrintDoc& doc, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return PlayPages(doc, printer, 1, doc.PageCount);
}
