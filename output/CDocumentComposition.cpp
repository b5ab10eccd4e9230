/*
 * Turns the printed entries of a protocol's outline into pages, in two passes through the same
 * code. The measuring pass numbers the chapters, notes their pages in the document's Toc and
 * yields the page count; the recording pass draws a range of pages from those results. ComposePass
 * drives both, and MeasurePass decides whether a step only reserves height or also draws. Both
 * passes share the document's cursor, page number and Toc row, so they have to reserve the same
 * heights in the same order, or the printed page numbers would not fit the pages. Recording needs
 * a measured document, since a page count of 0 makes it return at once.
 */
#include "CDocumentComposition.h"

#include "CPrintDoc.h"

#include "analysis/CProtocolWriter.h"
#include "analysis/CStabbuendel.h"
#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBImage.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <QDate>

#include <algorithm>
#include <span>
#include <vector>

namespace {

constexpr int KeyBundlePage = 2212;
constexpr int LogoResource = 910;
constexpr int NoPrintAreaText = 2041;

constexpr int HeaderText = 2278;
constexpr int StoreyHeightTitle = 2279;

const std::string& OkText(bool ok)
{
    return GetText(ok ? 2646 : 2647);
}

// Column widths and titles of a list table.
struct StcListTable
{
    // A view of the widths held in the layout, not a copy, so the layout has to outlive the table.
    std::span<const double> widths;
    std::vector<std::string> titles;
};

// The titles have to match the cells of GetListRow in number and order, for instance six for group
// 2. Any group other than 1 to 3 gets the combination table.
StcListTable GetListTable(int group, const StcTableLayout& layout)
{
    switch (group) {
    case 1: return {layout.SectionListWidth, {GetText(2640), GetText(2641), GetText(2642)}};
    case 2:
        return {layout.BundleListWidth,
                {GetText(2640), GetText(2641), GetText(StoreyHeightTitle), "n", GetText(2642), GetText(2643)}};
    case 3:
        return {layout.LoadCaseListWidth, {GetText(2640), GetText(2641), GetText(2644), GetText(2645), GetText(2642)}};
    default: return {layout.CombinationListWidth, {GetText(2640), GetText(2641), GetText(2642)}};
    }
}

// The record's class, not the chapter's group, picks the cells after number and name. A record of
// none of the four classes gets those two cells only.
std::vector<std::string> GetListRow(const CDBObject& record, int r)
{
    std::vector<std::string> cells{FormatPrintf(" %d", {r}),
                                   FormatPrintf(" %s", {record.GetName()})};
    if (const auto* section = dynamic_cast<const CDBEinzelquerschnitt*>(&record)) {
        cells.push_back(FormatPrintf(" %s", {OkText(section->section.valid != 0)}));
    } else if (const auto* bundle = dynamic_cast<const CDBQuerbuendel*>(&record)) {
        const bool valid = bundle->section.valid != 0;
        cells.push_back(FormatPrintf(" %.3lf", {bundle->storeyHeight}));
        cells.push_back(FormatPrintf(" %d", {bundle->storeyCount}));
        cells.push_back(FormatPrintf(" %s", {OkText(valid)}));
        const auto tew = bundle->GetTEw();
        // Without a valid section or a value the cell stays empty but is still added, so the row
        // keeps its six cells.
        cells.push_back(valid && tew ? FormatPrintf(" %.1lf", {RoundDecimals(*tew, 1)})
                                     : std::string());
    } else if (const auto* loadCase = dynamic_cast<const CDBLastfall*>(&record)) {
        cells.push_back(FormatPrintf(" %.3lf", {loadCase->factor}));
        cells.push_back(FormatPrintf(" %s", {loadCase->selfWeight ? "X" : "-"}));
        cells.push_back(FormatPrintf(" %s", {OkText(loadCase->bundle.calculated != 0)}));
    } else if (const auto* combination = dynamic_cast<const CDBLastkombi*>(&record)) {
        cells.push_back(FormatPrintf(" %s", {OkText(combination->bundle.calculated != 0)}));
    }
    return cells;
}

} // namespace

CDocumentComposition::CDocumentComposition(CDBAusgabe& protocol, CDataBase& store,
                                           CPrintDoc& doc)
    : m_protocol(protocol), m_store(store), m_doc(doc)
{
}

// Stops at the first zero below the top level: {2, 0, 0} gives "2", {2, 1, 0} gives "2.1" and {2,
// 1, 3} gives "2.1.3".
std::string CDocumentComposition::FormatChapterNumber(const StcContent& row)
{
    std::string text = FormatPrintf("%d", {row.Number[0]});
    if (row.Number[1] != 0) {
        text = FormatPrintf("%s.%d", {text, row.Number[1]});
        if (row.Number[2] != 0)
            text = FormatPrintf("%s.%d", {text, row.Number[2]});
    }
    return text;
}

// Height over width, so a sheet in portrait format gives more than 1.
double CDocumentComposition::GetPageAspectRatio()
{
    return CPrintDoc::PageHeight / CPrintDoc::PageWidth;
}

// An entry that the outline does not hold counts as not printed.
bool CDocumentComposition::IsEntryPrinted(int key) const
{
    const int i = m_protocol.FindChapterEntry(key);
    return i >= 0 && m_protocol.Outline[i].IsPrinted();
}

// Both differences have to be above zero: margins that add up to exactly the page width leave no
// area.
bool CDocumentComposition::HasPrintArea(const StcPageLayout& page, double headerHeight, double footerHeight)
{
    return CPrintDoc::PageWidth - page.MarginLeft - page.MarginRight > 0.0 &&
           CPrintDoc::PageHeight - page.MarginTop - page.MarginBottom - headerHeight - footerHeight > 0.0;
}

// Header and footer take height only when their entries are printed. The corners are set even when
// the result is false, and y grows upwards from the lower edge of the sheet.
bool CDocumentComposition::GetPrintArea(CVkPunkt& lowerLeft, CVkPunkt& upperRight) const
{
    const StcPageLayout& page = m_doc.PageLayout;
    const double footer = IsEntryPrinted(CDBAusgabe::KeyFooter) ? m_doc.FooterLayout.LineHeight : 0.0;
    const double header = IsEntryPrinted(CDBAusgabe::KeyHeader) ? m_doc.HeaderLayout.LineHeight : 0.0;
    lowerLeft.Set(page.MarginLeft, page.MarginBottom + footer, 0.0);
    upperRight.Set(CPrintDoc::PageWidth - page.MarginRight, CPrintDoc::PageHeight - page.MarginTop - header, 0.0);
    return HasPrintArea(page, header, footer);
}

void CDocumentComposition::ComposeDocument()
{
    if (MeasureDocument())
        RecordPages(1, m_doc.PageCount);
}

int CDocumentComposition::FindTocEntry() const
{
    return m_protocol.FindChapterEntry(CDBAusgabe::KeyToc);
}

// Copies the size from the document's stored print area, so MeasureDocument may call it only after
// GetPrintArea has set the corners. RecordPages calls it again and so does not rely on sizes kept
// from an earlier call.
void CDocumentComposition::TakePrintArea()
{
    m_areaHeight = m_doc.GetPrintAreaHeight();
    m_areaWidth = m_doc.GetPrintAreaWidth();
}

bool CDocumentComposition::MeasureDocument()
{
    // The logo lives in this library's resources, which a static link must register itself.
    Q_INIT_RESOURCE(bitmaps);
    m_doc.SetModified(false);
    m_doc.DropPages();

    StcHeaderLayout& header = m_doc.HeaderLayout;
    // Each measuring sets these header values anew: the second picture is off, the first is the
    // logo and the text comes from the string table.
    header.PictureOn[1] = 0;
    header.Picture[0]->LoadFromResource(LogoResource);
    header.Text = GetText(HeaderText);

    const int tocEntry = FindTocEntry();
    // The Toc gets its full number of rows before the pass, because the table of contents reserves
    // a line per row while the chapters after it are still unnumbered. The row count also limits
    // how many entries ComposePass handles. Without a contents entry there are no rows and no
    // chapters.
    m_doc.Toc.assign(tocEntry < 0 ? 0 : m_protocol.CountTocRows(), StcContent());

    m_doc.PreviousLevel = 0;
    if (!GetPrintArea(m_doc.PrintAreaLowerLeft, m_doc.PrintAreaUpperRight)) {
        // Every block would break a page of negative height: no document at all.
        m_doc.Toc.clear();
        m_doc.PageNumber = 0;
        m_doc.PageCount = 0;
        Messages().ShowStop(GetText(NoPrintAreaText));
        return false;
    }
    TakePrintArea();
    // The first argument selects the pass: 1 measures, 0 in RecordPages records.
    m_doc.BeginPass(1, m_areaHeight);
    if (tocEntry >= 0)
        ComposePass(tocEntry);
    m_doc.EndPass();
    // After the pass the page number is that of the last page, which makes it the page count.
    m_doc.PageCount = m_doc.PageNumber;
    return true;
}

// Draws the pages first to last of a measured document. A range wholly outside the document does
// nothing, while one that only overlaps it goes on: pages 3 to 5 of 4 pass the check.
void CDocumentComposition::RecordPages(int first, int last)
{
    if (first > last || last < 1 || first > m_doc.PageCount)
        return;
    TakePrintArea();
    const QDate today = QDate::currentDate();
    // Taken once per recording, so all pages of a run carry the same date even past midnight. The
    // fifth of March 2024 gives "05.03.2024".
    m_date = FormatPrintf("%02d.%02d.%4d", {today.day(), today.month(), today.year()});
    // The callback holds this object's address, so it is removed after the pass; the document may
    // live longer than the composer.
    m_doc.PageFrame = [this](const CDBAusgabe&, CEMFDrawing& page) { DrawPageFrame(page); };
    m_doc.BeginPass(0, m_areaHeight, first, last);
    const int tocEntry = FindTocEntry();
    // The pass starts at the contents entry even when the first wanted page is a later one,
    // because where a page begins follows from the heights of everything before it.
    if (tocEntry >= 0)
        ComposePass(tocEntry);
    m_doc.EndPass();
    m_doc.PageFrame = nullptr;
}

// Walks the outline from the contents entry on and gives each printed entry a heading, its content
// and one Toc row. Entries before the contents entry are not visited.
void CDocumentComposition::ComposePass(int tocEntry)
{
    CPrintDoc& doc = m_doc;
    const StcPageLayout& layout = doc.PageLayout;
    const double headingHeight = layout.GetHeadingLineHeight();
    std::array<int, 3> numbers{};
    // Each pass finds its records afresh, so that both passes print the same ones.
    m_current.fill(nullptr);

    const int count = static_cast<int>(m_protocol.Outline.size());
    // Ends with the outline, with the last Toc row or once the recorded range is passed. The
    // second condition also keeps the access to doc.Toc below within bounds.
    for (int i = tocEntry; i < count && doc.TocRow < static_cast<int>(doc.Toc.size()) && !doc.IsPastRecordedPages();
         ++i) {
        const CPrintDocPoint& entry = m_protocol.Outline[i];
        if (!entry.IsPrinted())
            continue;
        // A cursor at the full height leaves no room on the page, so the reservation that follows
        // moves the heading to a new one.
        if (entry.IsNewPage())
            doc.Cursor = m_areaHeight;
        doc.ReserveHeight(m_protocol, m_areaHeight, headingHeight);

        StcContent& row = doc.Toc[doc.TocRow];
        if (doc.MeasurePass != 0) {
            // Going up a level clears the counters below it. Levels 0, 1, 1, 2, 0 give 1, 1.1,
            // 1.2, 1.2.1 and 2; without the clearing the last would become 2.2.1. Levels outside 0
            // to 2 are clamped, as there are three counters.
            const int level = std::clamp(entry.Level, 0, 2);
            if (level < doc.PreviousLevel)
                for (int l = level + 1; l < 3; ++l)
                    numbers[l] = 0;
            doc.PreviousLevel = level;
            ++numbers[level];
            row.Entry = i;
            row.Number = numbers;
            // Read after the height is reserved, so it is the page the heading lands on and not
            // the one it may just have left.
            row.FirstPage = row.LastPage = doc.PageNumber;
        } else if (CEMFDrawing* page = doc.CurrentPage) {
            page->SetFont(layout.Font[0], 0.0, layout.Height[0]);
            if (page->IsRecording()) {
                const std::string text =
                    FormatPrintf("%s %s", {FormatChapterNumber(row), m_protocol.GetEntryText(i, m_store)});
                // The cursor counts down from the top of the print area and already includes the
                // reserved heading, so y is the lower edge of the text box. The number comes from
                // the row filled while measuring.
                page->DrawTextBox(text,
                                  CVkPunkt(doc.PrintAreaLowerLeft.x + layout.Inset[0],
                                           doc.PrintAreaUpperRight.y - doc.Cursor, 0.0),
                                  m_areaWidth, headingHeight, layout.Color[0], TextLeft, TextTop);
            }
        }
        // Runs in both passes, since the content's height has to be counted as well as drawn.
        // TocRow moves on only afterwards and so still names this entry's row while its content is
        // printed.
        PrintEntryContent(i);
        ++doc.TocRow;
    }
}

// Picks the content by the entry's group first and then by its key. An entry that matches nothing
// has its heading only.
void CDocumentComposition::PrintEntryContent(int i)
{
    const CPrintDocPoint& entry = m_protocol.Outline[i];
    // A record entry prints nothing itself; it sets the current record of its group, which the
    // sub-entries after it print. The range check keeps the index within the four groups.
    if (entry.Group != 0) {
        if (entry.Group >= 1 && entry.Group <= 4)
            m_current[entry.Group] = m_store.GetObjectAt(entry.Key);
        return;
    }
    if (entry.Key == CDBAusgabe::KeyToc) {
        PrintTableOfContents();
        return;
    }
    if (entry.Key == CDBAusgabe::KeyProject) {
        if (CDBObject* project = m_store.GetObjectAt(CDataBase::ProjectIndex))
            project->Print(m_protocol, m_doc, 0);
        return;
    }
    if (entry.Key == KeyBundlePage) {
        CStabbuendel::DrawBundlePage(m_protocol, m_doc, &m_store);
        return;
    }
    for (const StcChapterClass& chapter : ChapterClasses) {
        if (entry.Key == chapter.GetListKey()) {
            PrintObjectList(chapter);
            return;
        }
        // The distance from the chapter key tells the record which of its parts to print.
        if (entry.Key >= chapter.GetFirstSubKey() && entry.Key <= chapter.GetLastSubKey()) {
            // A sub-entry without a printed record entry before it shows its heading only.
            if (CDBObject* record = m_current[chapter.group])
                record->Print(m_protocol, m_doc, entry.Key - chapter.chapterKey);
            return;
        }
    }
}

// While measuring, the rows may still be empty and only their count matters. While recording they
// are complete, so chapters further back already have their numbers and pages.
void CDocumentComposition::PrintTableOfContents()
{
    CPrintDoc& doc = m_doc;
    const StcPageLayout& layout = doc.PageLayout;
    const double rowHeight = layout.GetBodyLineHeight();
    for (const StcContent& row : doc.Toc) {
        doc.ReserveHeight(m_protocol, m_areaHeight, rowHeight);
        // Goes on to the next row instead of leaving the loop, because each row has to reserve its
        // height and a later one may fall on a page that is drawn.
        if (doc.MeasurePass != 0 || !doc.CurrentPage)
            continue;
        CEMFDrawing& page = *doc.CurrentPage;
        page.SetFont(layout.Font[1], 0.0, layout.Height[1]);
        if (!page.IsRecording())
            continue;
        const double y = doc.PrintAreaUpperRight.y - doc.Cursor;
        double x = doc.PrintAreaLowerLeft.x + layout.Inset[1];
        const auto& widths = doc.TableLayout.TocWidth;
        page.DrawTextBox(FormatChapterNumber(row), CVkPunkt(x, y, 0.0), widths[0], rowHeight,
                         layout.Color[1], TextLeft, TextTop);
        x += widths[0];
        page.DrawTextBox(FormatPrintf("%s", {m_protocol.GetEntryText(row.Entry, m_store)}),
                         CVkPunkt(x, y, 0.0), widths[1], rowHeight, layout.Color[1], TextLeft, TextTop);
        x += widths[1];
        // A chapter on pages 3 to 5 shows "3 - 5", one on page 3 alone shows "3 ".
        const std::string pages = row.LastPage > row.FirstPage
                                      ? FormatPrintf("%d - %d", {row.FirstPage, row.LastPage})
                                      : FormatPrintf("%d ", {row.FirstPage});
        // The last column has no width of its own and takes what is left up to the right edge.
        page.DrawTextBox(pages, CVkPunkt(x, y, 0.0), doc.PrintAreaUpperRight.x - x, rowHeight,
                         layout.Color[1], TextLeft, TextTop);
    }
}

void CDocumentComposition::PrintObjectList(const StcChapterClass& chapter)
{
    std::vector<int> indices;
    // A chapter without records prints no table, not even the title row.
    if (m_store.CollectIndices(indices, chapter.mask) == 0)
        return;
    CPrintDoc& doc = m_doc;
    const StcListTable table = GetListTable(chapter.group, doc.TableLayout);
    CProtocolWriter writer(m_protocol, doc);
    if (doc.MeasurePass == 0 && doc.CurrentPage)
        writer.SetTableStyle(*doc.CurrentPage);
    // Row 0 holds the titles and row r the record at indices[r - 1]. The number printed is thus
    // the position in this list, counted from 1, and not the index in the store.
    for (int r = 0; r <= static_cast<int>(indices.size()); ++r) {
        writer.WriteTableRow(table.widths, [&] {
            const CDBObject* record = r > 0 ? m_store.GetObjectAt(indices[r - 1]) : nullptr;
            return record ? GetListRow(*record, r) : table.titles;
        }, r == 0);
    }
}

// Draws what surrounds the content of a page: header, footer and frame, each only when its outline
// entry is printed. It runs as the document's PageFrame callback and relies on m_date and
// PageCount being set before the recording starts.
void CDocumentComposition::DrawPageFrame(CEMFDrawing& page) const
{
    const CPrintDoc& doc = m_doc;
    const StcPageLayout& layout = doc.PageLayout;
    page.SetPen(VkPenSolid, 1, layout.FrameColor);

    if (IsEntryPrinted(CDBAusgabe::KeyHeader)) {
        const StcHeaderLayout& header = doc.HeaderLayout;
        // The header's lower edge is the upper edge of the print area, because GetPrintArea takes
        // off the same margin and line height.
        const double y0 = CPrintDoc::PageHeight - layout.MarginTop - header.LineHeight;
        CVkPunkt a(layout.MarginLeft, y0, 0.0);
        CVkPunkt b(CPrintDoc::PageWidth - layout.MarginRight, y0, 0.0);
        if (header.PictureOn[0]) {
            page.DrawImage(header.Picture[0].get(), a, header.PictureWidth[0], header.LineHeight,
                           header.PictureWidth[0], header.LineHeight);
            // Moved after drawing, as the left picture starts at the margin; the right picture
            // needs its corner moved before drawing. What remains between a and b is the width for
            // the text.
            a.x += header.PictureWidth[0];
        }
        if (header.PictureOn[1]) {
            b.x -= header.PictureWidth[1];
            page.DrawImage(header.Picture[1].get(), b, header.PictureWidth[1], header.LineHeight,
                           header.PictureWidth[1], header.LineHeight);
        }
        a.x += layout.Inset[0];
        page.SetFont(header.Font, 0.0, header.TextHeight);
        page.DrawMultilineText(header.Text, a, b.x - a.x, header.LineHeight, layout.LineSpacing,
                               header.Color, 0, TextLeft);
    }

    CVkPunkt lowerLeft;
    CVkPunkt upperRight;
    // The result can be ignored here, since the corners are filled in either case.
    GetPrintArea(lowerLeft, upperRight);
    if (IsEntryPrinted(CDBAusgabe::KeyFooter)) {
        const StcFooterLayout& footer = doc.FooterLayout;
        // GetPrintArea raised the lower edge by this line height, so the footer stands directly on
        // the bottom margin.
        const double y1 = lowerLeft.y - footer.LineHeight;
        const auto& widths = footer.ColumnWidth;
        page.SetFont(footer.Font, 0.0, footer.TextHeight);
        auto cell = [&](const std::string& text, double x, double width, int horizontal) {
            page.DrawMultilineText(text, CVkPunkt(x, y1, 0.0), width, footer.LineHeight,
                                   layout.LineSpacing, footer.Color, 0, horizontal);
        };
        cell(GetText(2679), lowerLeft.x + layout.Inset[0], widths[0], TextLeft);
        const CDBObject* project = m_store.GetObjectAt(CDataBase::ProjectIndex);
        // Without a project the name is empty, and the version keeps its place two lines below.
        cell(FormatPrintf("%s\r\n\r\nTARVEL V " TARVEL_VERSION, {project ? project->GetName() : std::string()}),
             lowerLeft.x + 2.0 * layout.Inset[0] + widths[0], widths[1], TextLeft);
        if (footer.DateOn)
            cell(GetText(2680), lowerLeft.x + widths[0] + widths[1], widths[2], TextLeft);
        // The width of the date label's column counts even when the date is off, so the right cell
        // stays in place.
        const double x = lowerLeft.x + widths[0] + widths[1] + widths[2];
        const std::string date = footer.DateOn ? m_date : std::string();
        // With date and page number both off the text is empty and no cell is drawn. The total is
        // known on the first page already, because measuring came before.
        const std::string text =
            footer.PageNumberOn ? FormatText(2681, date, doc.PageNumber, doc.PageCount)
                                : date;
        if (!text.empty())
            cell(text, x, upperRight.x - x - layout.Inset[0], TextRight);
    }

    if (IsEntryPrinted(CDBAusgabe::KeyFrame)) {
        page.DrawFrame(CVkPunkt(0.0, 0.0, 0.0), CPrintDoc::PageWidth, CPrintDoc::PageHeight, FrameAll);
        page.DrawFrame(CVkPunkt(layout.MarginLeft, layout.MarginBottom, 0.0),
                       CPrintDoc::PageWidth - layout.MarginLeft - layout.MarginRight,
                       CPrintDoc::PageHeight - layout.MarginTop - layout.MarginBottom, FrameAll);
        // These lines divide the content from footer and header. Where one of them is not printed,
        // its line falls on the margin frame.
        page.DrawLine(lowerLeft, CVkPunkt(upperRight.x, lowerLeft.y, 0.0));
        page.DrawLine(CVkPunkt(lowerLeft.x, upperRight.y, 0.0), upperRight);
    } else {
        // Nothing visible; the page still spans the whole sheet.
        page.SetPen(VkPenNull, 1, VkColorBlack);
        page.DrawFrame(CVkPunkt(0.0, 0.0, 0.0), CPrintDoc::PageWidth, CPrintDoc::PageHeight, FrameAll);
    }
}
