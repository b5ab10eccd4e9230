/*
 * Composes the protocol into the document, lets the user choose printer and pages, and plays that
 * range through a sink. PlayPrintJob knows only the sink, not the printer, and turns the step at
 * which playing stopped into a message.
 */
#include "PrintJob.h"

#include "CDocumentComposition.h"
#include "CPrintDoc.h"
#include "PagePrinting.h"

#include "geometry/Messages.h"
#include "geometry/StringTable.h"

#include <QPageSize>
#include <QPrinter>

void PrintProtocol(CDBAusgabe& protocol, CDataBase& store, CPrintDoc& doc, const QString& documentName,
                   CPrintDialogService& dialog)
{
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    // Without this return the range would be 1 to 0, which PlayPages refuses as a failed start,
    // and the user would read of a printer fault.
    if (doc.PageCount < 1)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    int first = 1;
    int last = doc.PageCount;
    if (!dialog.ExecPrintDialog(printer, doc.PageCount, first, last))
        return;
    CPrinterSink sink(printer);
    PlayPrintJob(doc, sink, first, last);
}

bool PlayPrintJob(const CPrintDoc& doc, CPageSink& sink, int first, int last)
{
    switch (PlayPages(doc, sink, first, last).failed) {
    case EPlayStep::Done:
        return true;
    case EPlayStep::Resolution:
        Messages().ShowPlain(FixedText::NoResolutionInfo);
        break;
    case EPlayStep::StartPage:
        Messages().ShowPlain(FixedText::PageNotStarted);
        break;
    // PlayPages also reports StartJob for a range outside the document, so wrong bounds show this
    // message too.
    case EPlayStep::StartJob:
    case EPlayStep::EndJob:
        // A printer that did not take the job at its end has printed nothing either.
        Messages().ShowPlain(FixedText::PrinterNotInitialized);
        break;
    }
    return false;
}
