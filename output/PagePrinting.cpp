#include "PagePrinting.h"

#include "CPrintDoc.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

CPrinterSink::CPrinterSink(QPrinter& printer) : m_printer(printer) {}

CPrinterSink::~CPrinterSink()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool CPrinterSink::IsFailed() const
{
    return m_printer.printerState() == QPrinter::Error;
}

QPainter* CPrinterSink::BeginJob()
{
    m_printer.setFullPage(true);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer) || IsFailed())
        return nullptr;
    return m_painter.get();
}

QRectF CPrinterSink::GetSheetRect() const
{
    if (m_printer.resolution() <= 0)
        return {};
    return {QPointF(0.0, 0.0), m_printer.paperRect(QPrinter::DevicePixel).size()};
}

bool CPrinterSink::StartPage()
{
    return m_printer.newPage() && !IsFailed();
}

bool CPrinterSink::EndJob()
{
    return m_painter->end() && !IsFailed();
}

void CPrinterSink::AbortJob()
{
    m_printer.abort();
    m_painter->end();
}

StcPlayResult PlayPages(const CPrintDoc& doc, CPageSink& sink, int first, int last)
{
    if (first < 1 || first > last || last > doc.PageCount)
        return {EPlayStep::StartJob};
    QPainter* painter = sink.BeginJob();
    if (!painter)
        return {EPlayStep::StartJob};
    const QRectF sheet = sink.GetSheetRect();
    if (sheet.isEmpty()) {
        sink.AbortJob();
        return {EPlayStep::Resolution};
    }
    for (int n = first; n <= last; ++n) {
        if (n > first && !sink.StartPage()) {
            sink.AbortJob();
            return {EPlayStep::StartPage, n};
        }
        if (const CEMFDrawing* page = doc.GetPageDrawing(n))
            page->Play(*painter, sheet);
    }
    if (!sink.EndJob())
        return {EPlayStep::EndJob};
    return {};
}

bool WritePagesToPdf(const CPrintDoc& doc, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    CPrinterSink sink(printer);
    return PlayPages(doc, sink, 1, doc.PageCount).Succeeded();
}
