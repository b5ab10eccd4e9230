#pragma once
// The print job of an output protocol: the document is composed anew, so that the printout
// shows the project as it stands; the user chooses printer and page range; the pages are
// played one A4 page per sheet. A job that fails says so in a plain message box.

#include <QString>

class CDataBase;
class CDBAusgabe;
class CPageSink;
class CPrintDoc;
class QPrinter;

// The print dialog as the job needs it; the running program shows the real one, tests answer
// from a script.
class CPrintDialogService
{
public:
    virtual ~CPrintDialogService() = default;

    // The printer comes set up for A4 pages under the document's name; the range is preset to
    // every page 1 to pageCount, which are also its bounds. On OK the printer holds the user's
    // choice (a printer or a PDF file) and first and last the pages to print; false on cancel.
    virtual bool ExecPrintDialog(QPrinter& printer, int pageCount, int& first, int& last) = 0;
};

// Composes the protocol, asks for printer and range, and prints. A document without pages
// starts no job; cancel ends the job silently.
void PrintProtocol(CDBAusgabe& protocol, CDataBase& store, CPrintDoc& doc, const QString& documentName,
                   CPrintDialogService& dialog);

// Plays pages first to last onto the sink; a failed step shows its message. True when every
// page was played and the job ended.
bool PlayPrintJob(const CPrintDoc& doc, CPageSink& sink, int first, int last);
