// Composition of an output protocol: chapter numbers, the table of contents with the pages of
// the measuring pass, footers with page x of n, list chapters that run on over a page break,
// and the bands of every page. The text is read back from a PDF of the composed pages.

#include "PdfText.h"
#include "PictureRecorder.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "geometry/TextFormat.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Picture y (0.01 mm, downward) of a page y in cm.
double PictureY(double cm)
{
    return 29700.0 - 1000.0 * cm;
}

struct CCompositionFixture : ::testing::Test
{
    // Appends single cross-sections "TQ 1" ... "TQ n".
    void AddSections(int n)
    {
        for (int k = 1; k <= n; ++k) {
            CDBEinzelquerschnitt section;
            section.SetName(FormatPrintf("TQ %d", {k}));
            ASSERT_TRUE(store.SetObject(-1, &section));
        }
    }

    // Prints exactly the entries whose keys are listed (record entries are group 1-4 keys).
    void PrintOnly(std::initializer_list<int> chapterKeys)
    {
        for (CPrintDocPoint& entry : protocol.Outline)
            entry.SetPrint(entry.Group == 0 && std::find(chapterKeys.begin(), chapterKeys.end(), entry.Key) != chapterKeys.end());
    }

    // The default outline without the two chapters that others write (project data and the
    // bar-bundle graphic), so that the pages hold only what the composition draws itself.
    void BuildOwnOutline()
    {
        protocol.BuildDefaultOutline(store);
        protocol.Outline[protocol.FindChapterEntry(2205)].SetPrint(0);
        protocol.Outline[protocol.FindChapterEntry(2212)].SetPrint(0);
    }

    void Compose()
    {
        CDocumentComposition composition(protocol, store, doc);
        composition.ComposeDocument();
    }

    std::vector<std::string> TocNumbers() const
    {
        std::vector<std::string> numbers;
        for (const StcContent& row : doc.Toc)
            numbers.push_back(CDocumentComposition::FormatChapterNumber(row));
        return numbers;
    }

    QString WritePdf()
    {
        const QString path = dir.filePath("document.pdf");
        EXPECT_TRUE(WritePagesToPdf(doc, path));
        return path;
    }

    CDataBase store;
    CDBAusgabe protocol;
    CPrintDoc doc;
    QTemporaryDir dir;
};

const std::string Today = [] {
    const QDate today = QDate::currentDate();
    return FormatPrintf("%02d.%02d.%4d", {today.day(), today.month(), today.year()});
}();

} // namespace

TEST(CDocumentComposition, FormatsChapterNumbersOfUpToThreeLevels)
{
    const struct { std::array<int, 3> number; const char* text; } cases[] = {
        {{3, 0, 0}, "3"}, {{3, 2, 0}, "3.2"}, {{3, 2, 1}, "3.2.1"}, {{3, 0, 5}, "3"}};
    for (const auto& c : cases) {
        StcContent row;
        row.Number = c.number;
        EXPECT_EQ(CDocumentComposition::FormatChapterNumber(row), c.text);
    }
}

TEST_F(CCompositionFixture, PrintAreaLosesTheBandsThatArePrinted)
{
    protocol.BuildDefaultOutline(store);
    // Margins 2.0 / 0.5 / 0.5 / 0.5, header band 3.0, footer band 2.2.
    const struct { bool header; bool footer; double bottom; double top; } cases[] = {
        {true, true, 2.7, 26.2}, {false, true, 2.7, 29.2}, {true, false, 0.5, 26.2}, {false, false, 0.5, 29.2}};
    for (const auto& c : cases) {
        protocol.Outline[protocol.FindChapterEntry(2202)].SetPrint(c.header);
        protocol.Outline[protocol.FindChapterEntry(2203)].SetPrint(c.footer);
        CVkPunkt lowerLeft;
        CVkPunkt upperRight;
        CDocumentComposition(protocol, store, doc).GetPrintArea(lowerLeft, upperRight);
        EXPECT_DOUBLE_EQ(lowerLeft.x, 2.0);
        EXPECT_DOUBLE_EQ(upperRight.x, 20.5);
        EXPECT_DOUBLE_EQ(lowerLeft.y, c.bottom);
        EXPECT_DOUBLE_EQ(upperRight.y, c.top);
    }
}

TEST_F(CCompositionFixture, NumbersTheChaptersOfTheDefaultOutline)
{
    AddSections(1);
    protocol.BuildDefaultOutline(store);
    Compose();
    const std::vector<std::string> expected{"1", "2", "3", "3.1", "3.2", "3.2.1", "3.2.2", "3.2.3",
                                            "4", "4.1", "4.2", "5", "5.1", "6", "6.1"};
    EXPECT_EQ(TocNumbers(), expected);
    EXPECT_FALSE(doc.IsModified());
}

// A new project fits on one page: headings 9 x 0.75 cm and a table of contents of
// 9 x 0.525 cm make 11.5 cm of the 23.5 cm print area.
TEST_F(CCompositionFixture, NewProjectMakesOnePageWithItsFooterAndTableOfContents)
{
    BuildOwnOutline();
    Compose();
    EXPECT_EQ(doc.PageCount, 1);
    ASSERT_EQ(doc.Toc.size(), 9u);
    for (const StcContent& row : doc.Toc) {
        EXPECT_EQ(row.FirstPage, 1);
        EXPECT_EQ(row.LastPage, 1);
    }

    const QString text = PdfPageText(WritePdf(), 1);
    EXPECT_TRUE(HasLine(text, R"(^\s*1 Inhaltsverzeichnis\s*$)")) << text.toStdString();
    EXPECT_TRUE(HasLine(text, R"(^\s*1\s+Inhaltsverzeichnis\s+1\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(^\s*5\.1\s+Liste Lastfallkombinationen\s+1\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(^\s*5\.1 Liste Lastfallkombinationen\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(Projekt:\s+Projekt)"));
    EXPECT_TRUE(HasLine(text, QString(R"(Datum:\s+%1)").arg(QString::fromStdString(Today))));
    EXPECT_TRUE(HasLine(text, R"(Programm:\s+TARVEL V 1\.09\s+S 1/1)"));
    EXPECT_TRUE(text.contains("Berechnungsprotokoll"));
}

// 60 single cross-sections; printed are the chapters of the composition itself, not the
// records' entries nor the chapters the records write. Page 1: headings 2204, 2206, 2207
// (3 x 0.75) and 9 contents rows (4.725) leave 23.5 - 6.975 = 16.525 cm, room for 31 list
// rows of 0.525 cm (the header and TQ 1 to TQ 30); TQ 31 to TQ 60 and the remaining six
// headings fill 15.75 + 4.5 = 20.25 cm of page 2.
TEST_F(CCompositionFixture, ListChapterRunsOnOverThePageBreak)
{
    AddSections(60);
    protocol.BuildDefaultOutline(store);
    PrintOnly({2200, 2201, 2202, 2203, 2204, 2206, 2207, 2211, 2213, 2219, 2220, 2227, 2228});
    Compose();
    ASSERT_EQ(doc.PageCount, 2);
    const std::vector<std::array<int, 2>> pages{{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2},
                                                {2, 2}, {2, 2}, {2, 2}, {2, 2}};
    ASSERT_EQ(doc.Toc.size(), pages.size());
    for (std::size_t r = 0; r < pages.size(); ++r) {
        EXPECT_EQ(doc.Toc[r].FirstPage, pages[r][0]) << r;
        EXPECT_EQ(doc.Toc[r].LastPage, pages[r][1]) << r;
    }
    const std::vector<std::string> numbers{"1", "2", "2.1", "3", "3.1", "4", "4.1", "5", "5.1"};
    EXPECT_EQ(TocNumbers(), numbers);

    const QString pdf = WritePdf();
    const QString first = PdfPageText(pdf, 1);
    const QString second = PdfPageText(pdf, 2);
    EXPECT_TRUE(HasLine(first, R"(^\s*2\.1\s+Liste Einzelquerschnitte\s+1\s*-\s*2\s*$)")) << first.toStdString();
    EXPECT_TRUE(HasLine(first, R"(^\s*3\s+Querschnittsbündel\s+2\s*$)"));
    EXPECT_TRUE(HasLine(first, R"(^\s*Nr\.\s+Bezeichnung\s+Status\s*$)"));
    EXPECT_TRUE(HasLine(first, R"(^\s*30\s+TQ 30\s+NO\s*$)"));
    EXPECT_FALSE(HasLine(first, R"(TQ 31)"));
    EXPECT_TRUE(HasLine(first, R"(S 1/2)"));
    EXPECT_TRUE(HasLine(second, R"(^\s*31\s+TQ 31\s+NO\s*$)")) << second.toStdString();
    EXPECT_TRUE(HasLine(second, R"(^\s*60\s+TQ 60\s+NO\s*$)"));
    EXPECT_FALSE(HasLine(second, R"(Bezeichnung)")); // the header row is not repeated
    EXPECT_TRUE(HasLine(second, R"(^\s*5\.1 Liste Lastfallkombinationen\s*$)"));
    EXPECT_TRUE(HasLine(second, R"(S 2/2)"));

    // Page 2 begins with the row of TQ 31 at the top of the print area (26.2 cm): its frame's
    // upper side lies there, its lower side one row (0.525 cm) below.
    const StcRecordedPage page = RecordPicture(*doc.GetPage(2));
    const auto hasLine = [&](double x1, double y1, double x2, double y2) {
        return std::any_of(page.lines.begin(), page.lines.end(), [&](const StcRecordedLine& l) {
            return std::abs(l.line.x1() - x1) < 1.0 && std::abs(l.line.y1() - y1) < 1.0 &&
                   std::abs(l.line.x2() - x2) < 1.0 && std::abs(l.line.y2() - y2) < 1.0;
        });
    };
    // Row frame: from x = 2.0 + 1.0 over the widths 2 + 4 + 2 cm.
    EXPECT_TRUE(hasLine(11000, PictureY(26.2), 3000, PictureY(26.2)));
    EXPECT_TRUE(hasLine(3000, PictureY(25.675), 11000, PictureY(25.675)));
    // Page frame, margins and the print area's edges.
    EXPECT_TRUE(hasLine(0, PictureY(0.0), 21000, PictureY(0.0)));
    EXPECT_TRUE(hasLine(2000, PictureY(0.5), 20500, PictureY(0.5)));
    EXPECT_TRUE(hasLine(2000, PictureY(2.7), 20500, PictureY(2.7)));
    EXPECT_TRUE(hasLine(2000, PictureY(26.2), 20500, PictureY(26.2)));
}

TEST_F(CCompositionFixture, HeaderAndFooterTextsStayInTheirBands)
{
    BuildOwnOutline();
    Compose();
    const StcRecordedPage page = RecordPicture(*doc.GetPage(1));
    int header = 0;
    int footer = 0;
    for (const StcRecordedText& text : page.texts) {
        const double y = text.baseline.y();
        if (text.text == "Berechnungsprotokoll" || text.text.startsWith("Wandspannungen")) {
            ++header; // header band 26.2 to 29.2 cm
            EXPECT_GT(y, PictureY(29.2));
            EXPECT_LT(y, PictureY(26.2));
        }
        if (text.text == "Projekt:" || text.text == "Programm:" || text.text == "S 1/1") {
            ++footer; // footer band 0.5 to 2.7 cm
            EXPECT_GT(y, PictureY(2.7));
            EXPECT_LT(y, PictureY(0.5));
        }
    }
    EXPECT_EQ(header, 2);
    EXPECT_EQ(footer, 3);
    // The logo fills the left picture cell: 3.0 cm wide, the band's 3.0 cm high.
    EXPECT_EQ(page.images, 1);
    EXPECT_EQ(page.lastImageTarget, QRectF(2000, PictureY(29.2), 3000, 3000));
}

TEST_F(CCompositionFixture, TableOfContentsAloneMakesOneRow)
{
    protocol.BuildDefaultOutline(store);
    PrintOnly({2204});
    Compose();
    EXPECT_EQ(doc.PageCount, 1);
    ASSERT_EQ(doc.Toc.size(), 1u);
    EXPECT_EQ(TocNumbers(), std::vector<std::string>{"1"});
    // Without header and footer bands the print area is the margins' rectangle.
    EXPECT_DOUBLE_EQ(doc.PrintAreaUpperRight.y, 29.2);
    const QString text = PdfPageText(WritePdf(), 1);
    EXPECT_TRUE(HasLine(text, R"(^\s*1\s+Inhaltsverzeichnis\s+1\s*$)")) << text.toStdString();
    EXPECT_FALSE(text.contains("Projekt:"));
}

TEST_F(CCompositionFixture, PageBreakFlagStartsANewPageButNotAnEmptyFirstOne)
{
    BuildOwnOutline();
    protocol.Outline[protocol.FindChapterEntry(2204)].SetNewPage(1);
    protocol.Outline[protocol.FindChapterEntry(2219)].SetNewPage(1);
    Compose();
    EXPECT_EQ(doc.PageCount, 2);
    EXPECT_EQ(doc.Toc[0].FirstPage, 1);
    const int loadCases = 5; // 2204 2206 2207 2211 2213 | 2219
    EXPECT_EQ(doc.Toc[loadCases].FirstPage, 2);
    EXPECT_EQ(doc.Toc[loadCases - 1].LastPage, 1);
}

TEST_F(CCompositionFixture, FooterPageCellFollowsTheDateAndPageSwitches)
{
    BuildOwnOutline();
    const struct { int dateOn; int pageOn; const char* pattern; bool datum; } cases[] = {
        {1, 1, R"(S 1/1)", true}, {0, 1, R"(Programm:\s+TARVEL V 1\.09\s+S 1/1)", false}, {0, 0, R"(TARVEL V 1\.09\s*$)", false}};
    for (const auto& c : cases) {
        doc.FooterLayout.DateOn = c.dateOn;
        doc.FooterLayout.PageNumberOn = c.pageOn;
        Compose();
        const QString text = PdfPageText(WritePdf(), 1);
        EXPECT_TRUE(HasLine(text, c.pattern)) << c.dateOn << c.pageOn << text.toStdString();
        EXPECT_EQ(text.contains("Datum:"), c.datum);
        EXPECT_EQ(text.contains(QString::fromStdString(Today)), c.datum);
    }
}

TEST_F(CCompositionFixture, ListTablesShowTheRecordsOfEachClass)
{
    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.storeyHeight = 3.2;
    bundle.storeyCount = 4;
    ASSERT_TRUE(store.SetObject(-1, &bundle));
    CDBLastfall loadCase;
    loadCase.SetName("LF 1");
    loadCase.factor = 1.35;
    loadCase.selfWeight = 1;
    ASSERT_TRUE(store.SetObject(-1, &loadCase));
    CDBLastkombi combination;
    combination.SetName("LK 1");
    ASSERT_TRUE(store.SetObject(-1, &combination));
    protocol.BuildDefaultOutline(store);
    PrintOnly({2204, 2211, 2213, 2219, 2220, 2227, 2228});
    Compose();

    const QString text = PdfPageText(WritePdf(), 0);
    EXPECT_TRUE(HasLine(text, R"(^\s*Nr\.\s+Bezeichnung\s+Höhe \[m\]\s+n\s+Status\s+TEw\s*$)")) << text.toStdString();
    // Nothing is calculated: every status is NO and the bundle has no torsion value.
    EXPECT_TRUE(HasLine(text, R"(^\s*1\s+QB 1\s+3\.200\s+4\s+NO\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(^\s*Nr\.\s+Bezeichnung\s+Faktor\s+EG\s+Status\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(^\s*1\s+LF 1\s+1\.350\s+X\s+NO\s*$)"));
    EXPECT_TRUE(HasLine(text, R"(^\s*1\s+LK 1\s+NO\s*$)"));
}

// The bar-bundle graphic is a block of the graphics height of its drawing kind (8.0 cm) with a
// gap of the body text height (0.35 cm) below: after the headings 2204 and 2212 (0.75 each)
// and two contents rows (0.525 each) the cursor stands at 10.9 cm.
TEST_F(CCompositionFixture, BarBundleGraphicTakesItsBlock)
{
    protocol.BuildDefaultOutline(store);
    PrintOnly({2204, 2212});
    Compose();
    EXPECT_EQ(doc.PageCount, 1);
    EXPECT_NEAR(doc.Cursor, 10.9, 1e-9);
    EXPECT_EQ(TocNumbers(), (std::vector<std::string>{"1", "1.1"}));
}
