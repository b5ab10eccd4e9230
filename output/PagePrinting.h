#pragma once
// Plays the composed pages onto a printer, one A4 page per sheet from the sheet's corner: the
// page keeps its size on A4 and larger paper and is scaled down evenly to fit a smaller sheet.

#include <QSizeF>
#include <QString>

#include <memory>

class CPrintDoc;
class QPainter;
class QPrinter;

// The device a print job plays its pages onto: a printer, or a stand-in.
class CPageSink
{
public:
    virtual ~CPageSink() = default;

    // Starts the job with its first page; nullptr when the device cannot start.
    virtual QPainter* BeginJob() = 0;
    // The device's resolution in dots per inch across and down, its origin at the sheet's
    // corner; empty when the device reports none.
    virtual QSizeF GetResolution() const = 0;
    // The sheet's width and height in millimetres.
    virtual QSizeF GetSheetSize() const = 0;
    // Starts the next page; false when the device cannot.
    virtual bool StartPage() = 0;
    // Ends the job; false when the device reports a failure.
    virtual bool EndJob() = 0;
    // Drops a started job.
    virtual void AbortJob() = 0;
};

// A printer in full-page mode, so that the sheet's corner is the origin; its page size and
// resolution are the printer's own.
class CPrinterSink final : public CPageSink
{
public:
    explicit CPrinterSink(QPrinter& printer);
    ~CPrinterSink() override;

    QPainter* BeginJob() override;
    QSizeF GetResolution() const override;
    QSizeF GetSheetSize() const override;
    bool StartPage() override;
    bool EndJob() override;
    void AbortJob() override;

private:
    bool IsFailed() const;

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
};

// The step at which a playback stopped.
enum class EPlayStep { Done, StartJob, Resolution, StartPage, EndJob };

struct StcPlayResult
{
    EPlayStep failed = EPlayStep::Done;
    int page = 0; // the page that could not be started

    bool Succeeded() const { return failed == EPlayStep::Done; }
};

// Pages first to last (1-based, both included) of the composed document. A range outside the
// document starts no job and fails at the start; a started job that fails is aborted, except
// at its end. A page whose recording failed leaves its sheet blank.
StcPlayResult PlayPages(const CPrintDoc& doc, CPageSink& sink, int first, int last);

// Every composed page into an A4 PDF file.
bool WritePagesToPdf(const CPrintDoc& doc, const QString& path);
