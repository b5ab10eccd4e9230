#pragma once
// A print dialog for tests: notes what the job preset and answers from a script, either
// cancel or a page range printed into a PDF file, on the preset paper or another. Only test
// programs that link the output library include it.

#include "output/PrintJob.h"

#include <QPrinter>
#include <QString>

#include <optional>

class CScriptedPrintDialog final : public CPrintDialogService
{
public:
    // Confirms the dialog with the range first to last (0: keep the preset) into the file.
    void ScriptPdf(const QString& path, int first = 0, int last = 0)
    {
        m_accept = true;
        m_path = path;
        m_first = first;
        m_last = last;
    }
    void ScriptCancel() { m_accept = false; }
    // Chooses the paper of the next confirmed dialogs.
    void ScriptPaper(QPageSize::PageSizeId paper) { m_paper = paper; }

    bool ExecPrintDialog(QPrinter& printer, int pageCount, int& first, int& last) override
    {
        ++calls;
        shownPageCount = pageCount;
        shownFirst = first;
        shownLast = last;
        shownDocName = printer.docName();
        shownPageSize = printer.pageLayout().pageSize().id();
        if (!m_accept)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        if (m_paper)
            printer.setPageSize(QPageSize(*m_paper));
        if (m_first > 0) {
            first = m_first;
            last = m_last;
        }
        return true;
    }

    int calls = 0;
    int shownPageCount = 0;
    int shownFirst = 0;
    int shownLast = 0;
    QString shownDocName;
    QPageSize::PageSizeId shownPageSize = QPageSize::Custom;

private:
    bool m_accept = false;
    QString m_path;
    int m_first = 0;
    int m_last = 0;
    std::optional<QPageSize::PageSizeId> m_paper;
};
