#pragma once
// Composes one output protocol into the composer's numbered pages: a measuring pass that only
// reserves space, counts pages and fills the table of contents, then a drawing pass that
// records the pages with numbered headings, header, footer and frame, the table of contents,
// the list chapters, and the chapters that the records write themselves.

#include <array>
#include <string>

class CDataBase;
class CDBAusgabe;
class CDBObject;
class CEMFDrawing;
class CPrintDoc;
class CVkPunkt;
struct StcChapterClass;
struct StcContent;
struct StcPageLayout;

class CDocumentComposition
{
public:
    CDocumentComposition(CDBAusgabe& protocol, CDataBase& store, CPrintDoc& doc);

    // Composes the document with every page recorded.
    void ComposeDocument();
    // Composes the document without recording its pages: the measuring pass, which counts the
    // pages and fills the table of contents. Drops the pages recorded before; false when the
    // page settings leave no room for text.
    bool MeasureDocument();
    // Records pages first to last (1-based) of the document measured before, unchanged since.
    void RecordPages(int first, int last);
    // The print area of the protocol on the A4 page: inside the margins, less the header and
    // footer bands when the protocol prints them. False when that leaves no room for text.
    bool GetPrintArea(CVkPunkt& lowerLeft, CVkPunkt& upperRight) const;
    // Whether a page with these margins and bands leaves room for text.
    static bool HasPrintArea(const StcPageLayout& page, double headerHeight, double footerHeight);
    // Header, footer and frame of a new page.
    void DrawPageFrame(CEMFDrawing& page) const;
    // The list table of all records of a chapter's class.
    void PrintObjectList(const StcChapterClass& chapter);

    // Height over width of the page.
    static double GetPageAspectRatio();
    // "3", "3.2" or "3.2.1".
    static std::string FormatChapterNumber(const StcContent& row);

private:
    bool IsEntryPrinted(int key) const;
    // The outline entry of the table of contents; from it on, the entries are composed.
    int FindTocEntry() const;
    // The print area's size from the composer's print area.
    void TakePrintArea();
    void ComposePass(int tocEntry);
    void PrintEntryContent(int i);
    void PrintTableOfContents();

    CDBAusgabe& m_protocol;
    CDataBase& m_store;
    CPrintDoc& m_doc;
    double m_areaHeight = 0.0;
    double m_areaWidth = 0.0;
    std::string m_date; // the footer's date, the same on every page
    // The record of the last printed record entry of each group 1 to 4 in this pass.
    std::array<CDBObject*, 5> m_current{};
};
