// The preview of an output protocol's document: the table of contents beside the shown page,
// what a refresh composes, page clicks and keys, the pages shown after a cancelled settings
// sheet, the layout rule, and the look of the grid.

#include "output/CContentGrid.h"
#include "output/CDocumentComposition.h"
#include "output/CEMFCtrl.h"
#include "output/CLayoutPages.h"
#include "output/CLayoutSheet.h"
#include "output/CPrintDoc.h"
#include "output/CPrintDocPreview.h"
#include "output/TitleColors.h"

#include "RecordingMessages.h"
#include "ScriptedColors.h"
#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDataBase.h"
#include "geometry/TextFormat.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The composer's chapters of a new project, without the two that others write.
const std::vector<int> OwnChapters{2204, 2206, 2207, 2211, 2213, 2219, 2220, 2227, 2228};
// Page settings, frame, header and footer: the 23.5 cm print area of the default settings.
const std::vector<int> Bands{2200, 2201, 2202, 2203};
const QColor Highlight(150, 255, 255);

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.SetComposer(&doc);
        preview.resize(900, 500);
        preview.show();
    }
    void TearDown() override { store.SetComposer(nullptr); }

    void AddSections(int n)
    {
        for (int k = 1; k <= n; ++k) {
            CDBEinzelquerschnitt section;
            section.SetName(FormatPrintf("TQ %d", {k}));
            ASSERT_TRUE(store.SetObject(-1, &section));
        }
    }

    static void SetFlags(CDBAusgabe& protocol, const std::vector<int>& printed, const std::vector<int>& newPage)
    {
        const auto holds = [](const std::vector<int>& keys, int key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        for (CPrintDocPoint& entry : protocol.Outline) {
            entry.SetPrint(entry.Group == 0 && (holds(Bands, entry.Key) || holds(printed, entry.Key)));
            entry.SetNewPage(entry.Group == 0 && holds(newPage, entry.Key));
        }
    }

    // Appends a protocol that prints the bands and the chapters, those in newPage on a page of
    // their own; it becomes the current record. Returns its index.
    int AddProtocol(const std::vector<int>& printed, const std::vector<int>& newPage = {})
    {
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        SetFlags(protocol, printed, newPage);
        EXPECT_TRUE(store.SetObject(-1, &protocol));
        return store.GetCurrentIndex();
    }

    // Changes the current protocol's flags through the store, as the chapter table does.
    void ChangeProtocol(const std::vector<int>& printed, const std::vector<int>& newPage = {})
    {
        CDBAusgabe copy(*dynamic_cast<CDBAusgabe*>(store.GetCurrentObject()));
        SetFlags(copy, printed, newPage);
        store.BeginChange();
        store.SetObject(store.GetCurrentIndex(), &copy);
        store.EndChange();
    }

    // The composition rewrites the header text every time it runs, so a stamp there tells
    // whether it ran since.
    void StampComposer() { doc.HeaderLayout.Text = "stamp"; }
    bool Recomposed() const { return doc.HeaderLayout.Text != "stamp"; }

    CContentGrid& Grid() { return preview.GetContentGrid(); }
    CContentModel& Model() { return Grid().GetModel(); }
    QString Cell(int row, int column) { return Model().index(row, column).data().toString(); }
    std::vector<QString> Column(int column)
    {
        std::vector<QString> texts;
        for (int r = 0; r < Model().rowCount(); ++r)
            texts.push_back(Cell(r, column));
        return texts;
    }
    int PageCellRow(int p)
    {
        for (int r = 0; r < Model().rowCount(); ++r) {
            if (Cell(r, CContentModel::PageColumn) == QString::number(p))
                return r;
        }
        return -1;
    }
    void ClickCell(int row, int column)
    {
        Grid().scrollTo(Model().index(row, column));
        const QRect cell = Grid().visualRect(Model().index(row, column));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
    }
    void ClickPage(int p)
    {
        const int row = PageCellRow(p);
        ASSERT_GE(row, 0) << p;
        ClickCell(row, CContentModel::PageColumn);
    }
    // The colour of page p's cell on the screen.
    QColor PageCellColour(int p)
    {
        const QRect cell = Grid().visualRect(Model().index(PageCellRow(p), 0));
        const QPoint at = Grid().viewport()->mapTo(&preview, QPoint(cell.left() + 4, cell.center().y()));
        return preview.grab().toImage().pixelColor(at * preview.devicePixelRatio());
    }
    void ExpectShown(int p)
    {
        EXPECT_EQ(Grid().GetCurrentPage(), p);
        EXPECT_EQ(preview.GetPageCtrl().GetPage(), p);
        EXPECT_EQ(Model().GetHighlightedPage(), p);
    }

    CRecordingMessages messages;
    CDataBase store;
    CPrintDoc doc;
    CPrintDocPreview preview{store, doc};
};

} // namespace

// 100 single cross-sections: the list starts on page 2 after its two headings (41 rows of
// 0.525 cm in 23.5 - 1.5 cm), fills page 3 (44 rows) and ends on page 4.
TEST_F(PreviewTest, ARowSpanningPagesIsListedUnderEachOfThem)
{
    AddSections(100);
    AddProtocol({2204, 2206, 2207}, {2206});
    preview.Refresh();
    ASSERT_EQ(doc.PageCount, 4);
    ASSERT_EQ(doc.Toc.size(), 3u);
    ASSERT_EQ(doc.Toc[2].FirstPage, 2);
    ASSERT_EQ(doc.Toc[2].LastPage, 4);

    const QString list = QStringLiteral("2.1 Liste Einzelquerschnitte");
    EXPECT_EQ(Column(CContentModel::ContentColumn),
              (std::vector<QString>{"1 Inhaltsverzeichnis", "2 Einzelquerschnitte", list, list, list}));
    EXPECT_EQ(Column(CContentModel::PageColumn), (std::vector<QString>{"1", "2", "", "3", "4"}));
    const std::vector<int> spans{1, 2, 1, 1, 1};
    for (int r : {0, 1, 3, 4})
        EXPECT_EQ(Grid().rowSpan(r, CContentModel::PageColumn), spans[static_cast<std::size_t>(r)]) << r;

    // Page 1 is shown and its cell highlighted; the other cells keep the button colour.
    ExpectShown(1);
    const QColor button = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), Highlight);
    EXPECT_EQ(Model().index(3, 0).data(Qt::BackgroundRole).value<QColor>(), button);
    EXPECT_EQ(Model().index(3, 1).data(Qt::BackgroundRole).value<QColor>(), button);
    const QFont font = Model().index(2, 1).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), 8);
}

TEST_F(PreviewTest, TheCurrentPageIsLoweredToTheNewPageCount)
{
    AddProtocol(OwnChapters, OwnChapters);
    preview.Refresh();
    ASSERT_EQ(doc.PageCount, 9);
    ClickPage(7);
    ExpectShown(7);

    // Each list chapter back on the page of its heading: five pages.
    ChangeProtocol(OwnChapters, {2206, 2211, 2219, 2227});
    preview.Refresh();
    ASSERT_EQ(doc.PageCount, 5);
    ExpectShown(5);
}

TEST_F(PreviewTest, NoPagesShowTheBlankPageAndTheNextDocumentItsFirst)
{
    AddProtocol({});
    preview.Refresh();
    EXPECT_EQ(doc.PageCount, 0);
    EXPECT_EQ(Model().rowCount(), 0);
    ExpectShown(0);

    ChangeProtocol({2204});
    preview.Refresh();
    ASSERT_EQ(doc.PageCount, 1);
    ExpectShown(1);
}

TEST_F(PreviewTest, ComposesOnlyAfterAChangeOrForAnotherProtocol)
{
    const int a = AddProtocol({2204});
    const int b = AddProtocol({2204, 2206});
    store.SetCurrentIndex(a);
    preview.Refresh();
    EXPECT_EQ(Model().rowCount(), 1);

    StampComposer();
    preview.Refresh();
    EXPECT_FALSE(Recomposed());

    store.SetCurrentIndex(b);
    preview.Refresh();
    EXPECT_TRUE(Recomposed());
    EXPECT_EQ(Model().rowCount(), 2);

    StampComposer();
    store.SetCurrentIndex(a);
    preview.Refresh();
    EXPECT_TRUE(Recomposed());
    EXPECT_EQ(Model().rowCount(), 1);

    StampComposer();
    doc.SetModified(true);
    preview.Refresh();
    EXPECT_TRUE(Recomposed());
}

TEST_F(PreviewTest, ShowingThePreviewBringsItUpToDate)
{
    preview.hide();
    AddProtocol({2204});
    EXPECT_EQ(Model().rowCount(), 0);
    preview.show();
    EXPECT_EQ(Model().rowCount(), 1);
    ExpectShown(1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewTest, WithoutACurrentProtocolARefreshDoesNothing)
{
    AddProtocol({2204});
    store.SetCurrentIndex(1); // a folder
    preview.Refresh();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.PageCount, 0);
    EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(PreviewTest, APageClickShowsThatPageWithoutRecomposing)
{
    AddProtocol(OwnChapters, OwnChapters);
    preview.Refresh();
    StampComposer();

    ClickPage(3);
    ExpectShown(3);
    EXPECT_FALSE(Recomposed());

    // The shown page's cell and any content cell change nothing.
    ClickPage(3);
    ClickCell(PageCellRow(5), CContentModel::ContentColumn);
    ExpectShown(3);
    EXPECT_FALSE(Recomposed());
}

TEST_F(PreviewTest, RecordsEachPageWhenItIsFirstShown)
{
    AddProtocol(OwnChapters, OwnChapters);
    preview.Refresh();
    ASSERT_EQ(doc.PageCount, 9);
    const auto recorded = [&] {
        std::vector<int> pages;
        for (int n = 1; n <= doc.PageCount; ++n)
            if (doc.IsPageRecorded(n))
                pages.push_back(n);
        return pages;
    };
    EXPECT_EQ(recorded(), std::vector<int>{1});

    ClickPage(6);
    ClickPage(3);
    ClickPage(6);
    EXPECT_EQ(recorded(), (std::vector<int>{1, 3, 6}));

    // A change composes the document anew: only the shown page is recorded again.
    doc.SetModified(true);
    preview.Refresh();
    ExpectShown(6);
    EXPECT_EQ(recorded(), std::vector<int>{6});
}

// The page list takes the focus with a click; then the arrow keys show the page before or after,
// Home and End the first and the last page, and Page Up and Down the page a screen away, each as
// a click on its cell does, with the cell scrolled into view. Nine pages of one row each, of
// which a few rows are in view.
TEST_F(PreviewTest, KeysInThePageListShowAnotherPage)
{
    AddProtocol(OwnChapters, OwnChapters);
    preview.resize(700, 220);
    preview.Refresh();
    QApplication::processEvents();
    ASSERT_EQ(doc.PageCount, 9);
    ASSERT_EQ(Model().rowCount(), 9);
    ClickCell(0, CContentModel::ContentColumn);
    EXPECT_TRUE(Grid().hasFocus());
    StampComposer();

    // Page Up and Down go to the page of the row a screen (the viewport's height V) above the
    // top or below the bottom of the shown page's cell; with rows h high, the row under y lies
    // y / h rows from the top of the list, so from page 1 the row under h - 1 + V and from page
    // 9 (top at 8h) the one under 8h - V.
    const int h = Grid().rowHeight(0);
    const int screen = Grid().viewport()->height();
    const int screenBelowFirst = (h - 1 + screen) / h + 1;
    const int screenAboveLast = (8 * h - screen) / h + 1;
    ASSERT_LT(screenBelowFirst, 9) << "more pages than a screen holds";
    ASSERT_GT(screenAboveLast, 1);
    const struct
    {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_Down, 2},
                 {Qt::Key_Right, 3},
                 {Qt::Key_Up, 2},
                 {Qt::Key_Left, 1},
                 {Qt::Key_Up, 1}, // the first page stays
                 {Qt::Key_PageUp, 1},
                 {Qt::Key_PageDown, screenBelowFirst},
                 {Qt::Key_Home, 1},
                 {Qt::Key_End, 9},
                 {Qt::Key_Down, 9}, // the last page stays
                 {Qt::Key_PageDown, 9},
                 {Qt::Key_PageUp, screenAboveLast},
                 {Qt::Key_A, screenAboveLast}}; // other keys choose no page
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(&Grid(), step.key);
        ExpectShown(step.page);
        const QRect cell = Grid().visualRect(Model().index(PageCellRow(step.page), CContentModel::PageColumn));
        EXPECT_TRUE(Grid().viewport()->rect().contains(cell)) << "in view";
    }
    EXPECT_FALSE(Recomposed());

    // A screen below the page a screen above the last is the last page again.
    QTest::keyClick(&Grid(), Qt::Key_PageDown);
    ExpectShown(9);

    // A change with the list chapters back on the pages of their headings: the key chooses page
    // 8 of the rows in view, but the document composed anew has five pages, and the last is shown.
    ChangeProtocol(OwnChapters, {2206, 2211, 2219, 2227});
    QTest::keyClick(&Grid(), Qt::Key_Up);
    ExpectShown(5);
    EXPECT_TRUE(Grid().viewport()->rect().contains(
        Grid().visualRect(Model().index(PageCellRow(5), CContentModel::PageColumn))));
    ChangeProtocol(OwnChapters, OwnChapters);
    preview.Refresh();

    // The screenshot: a page chosen by the keys below those that were in view at first.
    QTest::keyClick(&Grid(), Qt::Key_Home);
    QTest::keyClick(&Grid(), Qt::Key_PageDown);
    QTest::keyClick(&Grid(), Qt::Key_Down);
    ExpectShown(screenBelowFirst + 1);
    QApplication::processEvents();
    EXPECT_TRUE(Grid().hasFocus());
    EXPECT_EQ(PageCellColour(screenBelowFirst + 1), Highlight) << "no focus frame over the highlight";
    EXPECT_TRUE(preview.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_preview_keys.png")));
}

namespace {

// What the user changes in the settings sheet before Cancel; each of these reaches the
// composer at once and stays there.
struct StcSheetChange
{
    const char* name;
    std::function<void(CLayoutSheet&, CScriptedColors&)> make;
    int pageCount; // of the document composed with the change
};

void TypeAndLeave(CLayoutSheet& sheet, int tab, int id, const QString& text)
{
    sheet.GetTabs().setCurrentIndex(tab);
    QLineEdit* edit = sheet.GetPage(tab)->GetEdit(id);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void ChooseColour(CLayoutSheet& sheet, CScriptedColors& colors, int tab, int swatch, std::uint32_t colour)
{
    sheet.GetTabs().setCurrentIndex(tab);
    colors.answers = {colour};
    QTest::mouseClick(sheet.GetPage(tab)->findChild<CColorSwatch*>(QStringLiteral("Swatch%1").arg(swatch)),
                      Qt::LeftButton);
}

class PreviewAfterCancelledSheetTest : public PreviewTest, public ::testing::WithParamInterface<StcSheetChange>
{
protected:
    // Opens the settings sheet, makes the change and closes the sheet with Cancel.
    void CancelSheet()
    {
        CLayoutSheet sheet(doc);
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        GetParam().make(sheet, colors);
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("Abbrechen")), Qt::LeftButton);
        ASSERT_EQ(sheet.result(), QDialog::Rejected);
    }
    // The recorded page p played onto a white A4 image, as the page view plays it.
    QImage PlayPage(int p)
    {
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::white);
        const CEMFDrawing* page = doc.GetPageDrawing(p);
        EXPECT_NE(page, nullptr) << "page " << p << " recorded";
        if (page) {
            QPainter painter(&image);
            page->Play(painter, image.rect());
        }
        return image;
    }

    CScriptedColors colors;
};

} // namespace

// Pages 1 and 2 are shown before the sheet opens; page 3, the last page and pages 1 and 2 again
// after it. Each of them, and the page count, is as a new composition with the values kept
// makes it.
TEST_P(PreviewAfterCancelledSheetTest, ShowsThePagesOfOneCompositionWithTheValuesKept)
{
    AddSections(120);
    AddProtocol(OwnChapters, {2206});
    preview.Refresh();
    ClickPage(2);
    ASSERT_EQ(doc.PageCount, 4);
    CancelSheet();

    ClickPage(3);
    EXPECT_EQ(doc.PageCount, GetParam().pageCount);
    std::vector<std::pair<int, QImage>> shown{{3, PlayPage(3)}};
    for (const int p : {doc.PageCount, 1, 2}) {
        ClickPage(p);
        ExpectShown(p);
        shown.emplace_back(p, PlayPage(p));
    }

    CDocumentComposition(*preview.GetSelectedProtocol(), store, doc).ComposeDocument();
    EXPECT_EQ(doc.PageCount, GetParam().pageCount);
    for (const auto& [p, image] : shown)
        EXPECT_TRUE(image == PlayPage(p)) << "page " << p;
}

// The list of 120 sections has a heading row and 120 record rows of 0.525 cm, after the two
// headings of 0.75 cm on page 2; six more headings follow it. In the 23.5 cm print area of the
// default settings pages 2, 3 and 4 take 41, 44 and 44 rows (22.0 / 0.525, 23.5 / 0.525), so
// page 4 holds the last 36 rows (18.9 cm) and the six headings (4.5 cm): 4 pages. A 5 cm header
// band leaves 21.5 cm: 38, 40 and 40 rows, and 3 rows with the headings on page 5.
INSTANTIATE_TEST_SUITE_P(
    Changes, PreviewAfterCancelledSheetTest,
    ::testing::Values(
        StcSheetChange{"HeaderLineHeight",
                       [](CLayoutSheet& sheet, CScriptedColors&) { TypeAndLeave(sheet, 1, 1066, QStringLiteral("5")); },
                       5},
        StcSheetChange{"HeaderTextColour",
                       [](CLayoutSheet& sheet, CScriptedColors& colors) { ChooseColour(sheet, colors, 1, 1002, 0x0000ff); },
                       4},
        StcSheetChange{"BodyTextColour",
                       [](CLayoutSheet& sheet, CScriptedColors& colors) { ChooseColour(sheet, colors, 0, 1002, 0x00ff00); },
                       4},
        StcSheetChange{"TableFrameColour",
                       [](CLayoutSheet& sheet, CScriptedColors& colors) { ChooseColour(sheet, colors, 3, 1000, 0xff0000); },
                       4}),
    [](const ::testing::TestParamInfo<StcSheetChange>& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, ThePageColumnKeepsTheWidthOfAnA4PageOfTheFullHeight)
{
    AddProtocol({2204});
    preview.Refresh();
    const int scrollBar = Grid().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Grid());
    const struct
    {
        QSize size;
        bool shares; // 10 % and the rest leave room for the headings and the titles
    } cases[] = {{{900, 500}, true}, {{1400, 800}, true}, {{640, 480}, false}, {{500, 601}, false}};
    const QHeaderView& headings = *Grid().horizontalHeader();
    for (const auto& [size, shares] : cases) {
        preview.resize(size);
        QApplication::processEvents();
        // 21.0 / 29.7 of the height, truncated; the table of contents the rest.
        const int page = static_cast<int>(std::trunc(size.height() / 1.4142857142857141));
        EXPECT_EQ(preview.GetPageCell().width(), page) << size.width() << "x" << size.height();
        EXPECT_EQ(preview.GetPageCell().right(), size.width() - 1);
        EXPECT_EQ(preview.GetContentCell().width(), size.width() - page);
        // Its page column is 10 % of its width after the scroll bar; narrower, each column is
        // as wide as its heading and its texts.
        const int w = Grid().width() - scrollBar;
        if (shares) {
            EXPECT_EQ(Grid().columnWidth(0), static_cast<int>(std::trunc(w * 0.1)));
            EXPECT_EQ(Grid().columnWidth(0) + Grid().columnWidth(1), w);
        } else {
            EXPECT_EQ(Grid().columnWidth(0), headings.sectionSizeHint(0));
            EXPECT_GE(Grid().columnWidth(1), headings.sectionSizeHint(1));
            const QModelIndex title = Grid().model()->index(0, 1);
            const QFontMetrics metrics(qvariant_cast<QFont>(title.data(Qt::FontRole)));
            EXPECT_GT(Grid().columnWidth(1), metrics.horizontalAdvance(title.data().toString()));
        }
    }
    // Narrower than the page (600 / 1.4142857 = 424.2): no room is left for the contents.
    preview.resize(300, 600);
    EXPECT_EQ(preview.GetPageCell().width(), 424);
    EXPECT_EQ(preview.GetContentCell().width(), 0);
}

TEST_F(PreviewTest, ANarrowGridFitsItsWidestCellAmongThousandsOfRows)
{
    // Names of many lengths, with letter pairs that fonts kern, and one long name in the middle.
    const char* const stems[] = {"TQ", "AVAWA", "Wand To", "Kern LTYVA", "Treppenhaus Ost", "WW"};
    for (int k = 1; k <= 600; ++k) {
        CDBEinzelquerschnitt section;
        section.SetName(k == 317 ? std::string("Aufzugsschacht AVAVAVAVA WTWTWT 317")
                                 : FormatPrintf("%s %d", {stems[k % 6], k}));
        ASSERT_TRUE(store.SetObject(-1, &section));
    }
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    for (CPrintDocPoint& entry : protocol.Outline)
        entry.SetPrint(1);
    ASSERT_TRUE(store.SetObject(-1, &protocol));
    preview.Refresh();
    ASSERT_GT(Grid().model()->rowCount(), 2000);
    preview.resize(500, 601); // too narrow for the shares: each column as wide as it needs
    QApplication::processEvents();
    for (int column = 0; column < 2; ++column) {
        // Every cell as the view lays it out, and the grid line beside it.
        int widest = Grid().horizontalHeader()->sectionSizeHint(column);
        for (int r = 0; r < Grid().model()->rowCount(); ++r)
            widest = std::max(widest, Grid().sizeHintForIndex(Grid().model()->index(r, column)).width() + 1);
        EXPECT_EQ(Grid().columnWidth(column), widest) << column;
    }
}

TEST_F(PreviewTest, CaptionAndNamesOfThePanes)
{
    const auto* caption = preview.findChild<QLabel*>(QStringLiteral("PreviewCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Ausgabevorschau"));
    // The colours of an inactive table's title row.
    const StcTitleColors title = GetTitleColors(QApplication::palette(), false);
    EXPECT_EQ(caption->palette().color(QPalette::Window), title.background);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), title.text);
    const auto name = [](QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name); };
    EXPECT_EQ(name(Grid()), QStringLiteral("Inhaltsverzeichnis"));
    EXPECT_EQ(name(preview.GetPageCtrl()), QStringLiteral("Seitenvorschau"));
    EXPECT_EQ(Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Seite"));
    EXPECT_EQ(Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Inhalt"));
}

TEST_F(PreviewTest, TheContentModelPassesTheModelTester)
{
    QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    AddSections(100);
    AddProtocol({2204, 2206, 2207}, {2206});
    preview.Refresh();
    ClickPage(3);
    ChangeProtocol({});
    preview.Refresh();
    EXPECT_EQ(Model().rowCount(), 0);
}

// Screenshots of the preview in the build folder: page 1 beside the table of contents, then
// page 2 after a click; the highlighted page cell shows in the picture.
TEST_F(PreviewTest, Screenshots)
{
    AddSections(100);
    AddProtocol(OwnChapters, {2206});
    preview.resize(1000, 620);
    preview.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(PageCellColour(1), Highlight);
    EXPECT_TRUE(preview.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_preview.png")));

    ClickPage(2);
    QApplication::processEvents();
    EXPECT_EQ(PageCellColour(2), Highlight);
    EXPECT_NE(PageCellColour(1), Highlight);
    EXPECT_TRUE(preview.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_preview_page2.png")));
}
