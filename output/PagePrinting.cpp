#include "PagePrinting.h"

#include "CPageTextRuns.h"
#include "CPrintDoc.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr double CmPerInch = 2.54;

// The A4 page in device pixels at the resolution, from the corner of a sheet of the size (mm):
// at its own scale on A4 and larger paper; on a sheet smaller in either direction, scaled down
// evenly so that the whole page fits, lest its footer fall off the sheet.
QRectF PageOnSheet(const QSizeF& resolution, const QSizeF& sheet)
{
    constexpr double MmPerCm = 10.0;
    const double scale = std::min({1.0, sheet.width() / (CPrintDoc::PageWidth * MmPerCm),
                                   sheet.height() / (CPrintDoc::PageHeight * MmPerCm)});
    return {0.0, 0.0, std::trunc(resolution.width() * CPrintDoc::PageWidth / CmPerInch) * scale,
            std::trunc(resolution.height() * CPrintDoc::PageHeight / CmPerInch) * scale};
}

// Qt's PDF writer, which also feeds the system's printers, takes two buffers of 16 MB and the
// compressor's state for every page it compresses and frees them again, all inside its own
// call for the page, so no allocation of ours comes between to hold them. With them on top
// of its heap, glibc hands the memory back to the system after each page and faults it in
// anew for the next: some 130 page faults a page, which made printing 300 pages more than
// twice as slow. Kept in the heap, they are reused. glibc's thresholds cannot be read back,
// nor given back their adaptive default once set, so the setting holds for the whole process
// from the first print job on; other C libraries keep their own ways.
void KeepPageBuffersInHeap()
{
#if defined(__GLIBC__)
    constexpr int MappedFromBytes = 32 << 20; // the largest threshold glibc takes
    constexpr int TrimmedFromBytes = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, MappedFromBytes);
    mallopt(M_TRIM_THRESHOLD, TrimmedFromBytes);
#endif
}

// A PDF file has no pixels of its own: at this resolution a device pixel is the page's unit
// of 0.01 mm, so pages are written unscaled and their coordinates as the whole numbers they are.
constexpr int PdfDotsPerInch = 2540;

} // namespace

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
    KeepPageBuffersInHeap();
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        m_printer.setResolution(PdfDotsPerInch);
    m_printer.setFullPage(true);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer) || IsFailed())
        return nullptr;
    return m_painter.get();
}

QSizeF CPrinterSink::GetResolution() const
{
    if (m_printer.resolution() <= 0)
        return {};
    return QSizeF(m_printer.logicalDpiX(), m_printer.logicalDpiY());
}

QSizeF CPrinterSink::GetSheetSize() const
{
    return m_printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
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
    const QSizeF resolution = sink.GetResolution();
    if (resolution.isEmpty()) {
        sink.AbortJob();
        return {EPlayStep::Resolution};
    }
    const QRectF page = PageOnSheet(resolution, sink.GetSheetSize());
    CShapedTexts shaped;
    for (int n = first; n <= last; ++n) {
        if (n > first && !sink.StartPage()) {
            sink.AbortJob();
            return {EPlayStep::StartPage, n};
        }
        if (const CEMFDrawing* drawing = doc.GetPageDrawing(n))
            drawing->Play(*painter, page, shaped);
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
