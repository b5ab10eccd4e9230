// The output settings sheet: each page shows the composer's values, refuses values outside its
// ranges when it is left or on OK, and writes back on OK only what the pages that were shown
// hold; colours and the header's numbers reach the composer at once, Cancel or not, and mark it
// for a new composition when they change it. The table-layout grid reads widths at two decimals
// below the page width. Settings that leave no room for text are refused by the sheet and
// compose no pages.

#include "RecordingMessages.h"
#include "ScriptedColors.h"

#include "output/CChartLayoutGrid.h"
#include "output/CDocumentComposition.h"
#include "output/CLayoutPages.h"
#include "output/CLayoutSheet.h"
#include "output/CPainterDevice.h"
#include "output/CPrintDoc.h"

#include "database/CDBAusgabe.h"
#include "database/CDataBase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// The values double as tab indexes: GetPage, tabRect and the comparisons with currentIndex use
// them directly, and loops run up to Drawing. The order must therefore match the tabs of the
// sheet, and Drawing must stay last.
enum ETab { Layout, Header, Footer, Tables, Drawing };

// The bounds come in as text because the message is compared character by character: "0.1" is
// expected with a point, even where the user may type a comma.
const std::string RealRange(const char* low, const char* high)
{
    return std::string("Geben Sie eine Zahl zwischen ") + low + " und " + high + " ein.";
}

// The composer outlives each sheet opened on it, so values stored by one sheet are what the next
// one shows. The sheet is declared last and therefore destroyed first, while the composer it
// writes to still exists.
class CLayoutSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { Reopen(); }

    // A new sheet on the composer's values, shown and active, so that the focus moves.
    void Reopen(ETab first = Layout)
    {
        // The composer is not reset here. A test that needs other starting values sets them in doc
        // first and then reopens, since a page takes its values when it is first shown.
        sheet = std::make_unique<CLayoutSheet>(doc, nullptr, first);
        sheet->show();
        sheet->activateWindow();
        // Without an active window the focus would not move, and the checks of focusWidget and of
        // numbers written on leaving a field would fail. A failed assertion here ends only this
        // helper when a test body calls it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    }

    CLayoutPage& Page(ETab tab) { return *sheet->GetPage(tab); }
    QLineEdit& Edit(ETab tab, int id) { return *Page(tab).GetEdit(id); }
    // Clicks the tab as the user does.
    void Open(ETab tab)
    {
        // The click may be refused by the page being left, so callers that depend on the change
        // check currentIndex afterwards.
        QTabBar* bar = sheet->GetTabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    void Type(ETab tab, int id, const QString& text)
    {
        QLineEdit& edit = Edit(tab, id);
        // Taking the focus also takes it from the field edited before, which on the header page is
        // what writes that field's number into the composer.
        edit.setFocus(Qt::MouseFocusReason);
        edit.selectAll();
        // Clearing is a step of its own so that typing "" leaves an empty field; keyClicks alone
        // would send no key and the old text would stay.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }
    void Click(const char* button)
    {
        // Buttons are found by object name, which here is the German caption, "OK" or "Abbrechen".
        auto* found = sheet->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr);
        QTest::mouseClick(found, Qt::LeftButton);
    }
    void ClickSwatch(ETab tab, int id)
    {
        // The search starts at the page and not at the sheet because ids repeat: 1000 is a swatch
        // on the layout, footer and tables pages.
        auto* swatch = Page(tab).findChild<CColorSwatch*>(QStringLiteral("Swatch%1").arg(id));
        ASSERT_NE(swatch, nullptr);
        QTest::mouseClick(swatch, Qt::LeftButton);
    }
    QComboBox& FontList(ETab tab, int id) { return *Page(tab).findChild<QComboBox*>(QStringLiteral("Combo%1").arg(id)); }
    // Both conditions count: a refused OK leaves the sheet visible, while Cancel hides it with the
    // result Rejected.
    bool Accepted() const { return !sheet->isVisible() && sheet->result() == QDialog::Accepted; }

    CRecordingMessages messages;
    // Each answer serves one colour dialog. When no answer is left, the dialog counts as
    // cancelled, which several tests use on purpose.
    CScriptedColors colors;
    CPrintDoc doc;
    std::unique_ptr<CLayoutSheet> sheet;
};

TEST_F(CLayoutSheetTest, TheLineSpacingIsShownAndTypedAsTheGapBetweenLines)
{
    EXPECT_EQ(Edit(Layout, 1067).text(), QStringLiteral("0.5")) << "1.5 - 1";
    // The bounds 0.1 to 3 apply to the gap as typed, not to the stored factor: "3" is taken and
    // stored as 3 + 1 = 4, while "3.1" is refused and 1.5 remains.
    const struct { const char* typed; double stored; bool taken; } cases[] = {
        {"3", 4.0, true}, {"0,1", 1.1, true}, {"3.1", 1.5, false}, {"0.09", 1.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        // An accepted case has changed the spacing, so each case starts again from 1.5; the sheet
        // is reopened afterwards to show it.
        doc.PageLayout.LineSpacing = 1.5;
        Reopen();
        Type(Layout, 1067, QString::fromLatin1(c.typed));
        Click("OK");
        EXPECT_EQ(Accepted(), c.taken);
        EXPECT_DOUBLE_EQ(doc.PageLayout.LineSpacing, c.stored);
        if (!c.taken) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{RealRange("0.1", "3")});
        }
    }
}

TEST_F(CLayoutSheetTest, OnlyTheIndentTakesLengthsBelowOneMillimetre)
{
    // The indent's lower bound is 0; every other length's is 0.1 cm.
    Type(Layout, 1068, QStringLiteral("0.0"));
    // The stored indent of exactly 0 shows that the bound itself is accepted, not only values
    // above it.
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.Inset[1], 0.0);

    // The same id means a different field on another tab: 1066 goes up to 1 on the layout page but
    // up to 8 on the header page. The table therefore names both tab and id.
    const struct { ETab tab; int id; const char* high; } lengths[] = {
        {Layout, 1060, "8"}, {Layout, 1061, "8"}, {Layout, 1062, "8"}, {Layout, 1063, "8"},
        {Layout, 1065, "1"}, {Layout, 1066, "1"}, {Header, 1066, "8"}, {Header, 1062, "21"},
        {Header, 1063, "21"}, {Header, 1065, "1"}, {Footer, 1060, "8"}, {Footer, 1061, "1"},
        {Footer, 1062, "8"}, {Footer, 1063, "16"}, {Footer, 1064, "8"}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " edit " << c.id);
        // These are copies taken before the attempt, so the comparison after the refused OK shows
        // that nothing was written in between.
        const StcPageLayout page = doc.PageLayout;
        const double footerLine = doc.FooterLayout.LineHeight;
        // A fresh sheet discards the refused text of the previous case, which would otherwise
        // block the next OK. Opening directly on the tab under test means no other page has to be
        // passed first.
        Reopen(c.tab);
        messages.Clear();
        Type(c.tab, c.id, QStringLiteral("0.09"));
        Click("OK");
        EXPECT_FALSE(Accepted());
        EXPECT_EQ(messages.Texts().back(), RealRange("0.1", c.high));
        EXPECT_EQ(sheet->focusWidget(), &Edit(c.tab, c.id)) << "the refused field takes the focus";
        EXPECT_EQ(doc.PageLayout.MarginLeft, page.MarginLeft);
        EXPECT_EQ(doc.FooterLayout.LineHeight, footerLine);
    }
}

TEST_F(CLayoutSheetTest, NumbersTakeTheDecimalCommaAndRefuseWhatIsNoNumber)
{
    // "nan" and "inf" are listed because common number parsers accept them; here they get the same
    // message as letters. "2abc" and "1,5 cm" show that a valid start does not make up for what
    // follows it.
    const struct { const char* typed; const char* message; } refused[] = {
        {"nan", "Geben Sie eine Zahl ein."}, {"inf", "Geben Sie eine Zahl ein."}, {"", "Geben Sie eine Zahl ein."},
        {"2abc", "Geben Sie eine Zahl ein."}, {"1,5 cm", "Geben Sie eine Zahl ein."}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        // All refusals run on one sheet, since a refused OK leaves it open. The valid number typed
        // after the loop shows that the sheet can still be accepted.
        Type(Layout, 1060, QString::fromLatin1(c.typed));
        Click("OK");
        EXPECT_FALSE(Accepted());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
    Type(Layout, 1060, QStringLiteral("2,5"));
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.MarginLeft, 2.5);
}

TEST_F(CLayoutSheetTest, APageWithRefusedValuesCannotBeLeft)
{
    // 9 lies above the upper bound of 8 for this margin, so the click on the next tab has to be
    // turned down.
    Type(Layout, 1063, QStringLiteral("9"));
    Open(Header);
    EXPECT_EQ(sheet->GetTabs().currentIndex(), Layout);
    EXPECT_FALSE(Page(Header).IsInitialized()) << "the page not reached is not filled";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{RealRange("0.1", "8")});
    EXPECT_EQ(sheet->focusWidget(), &Edit(Layout, 1063));

    // Once the value is in range, the same click goes through, and the header page is filled only
    // now, with the line height of 3 from the composer.
    Type(Layout, 1063, QStringLiteral("1.5"));
    Open(Header);
    EXPECT_EQ(sheet->GetTabs().currentIndex(), Header);
    EXPECT_EQ(Edit(Header, 1066).text(), QStringLiteral("3"));
}

TEST_F(CLayoutSheetTest, HeadingAndBodyFacesAndTheFooterFaceAreStoredApart)
{
    QComboBox& heading = FontList(Layout, 1040);
    QComboBox& body = FontList(Layout, 1041);
    // The test needs two different faces to tell the heading's field from the body's, so it is
    // skipped on a system that cannot offer them.
    if (heading.count() < 2)
        GTEST_SKIP() << "fewer than two installed font families";
    EXPECT_LE(heading.count(), CLayoutPage::MaxFontFamilies);
    QStringList sorted;
    for (int i = 0; i < heading.count(); ++i)
        sorted.push_back(heading.itemText(i));
    // Sorting a copy again and comparing it proves the list was already in case-insensitive order,
    // whatever fonts are installed.
    QStringList resorted = sorted;
    resorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted, resorted);

    heading.setCurrentIndex(0);
    body.setCurrentIndex(1);
    Open(Footer);
    QComboBox& footer = FontList(Footer, 1040);
    // The footer gets the same face as the body text, yet it is stored in its own field.
    footer.setCurrentIndex(1);
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.Font[0], sorted[0].toStdString());
    EXPECT_EQ(doc.PageLayout.Font[1], sorted[1].toStdString());
    EXPECT_EQ(doc.FooterLayout.Font, sorted[1].toStdString());
    EXPECT_EQ(doc.HeaderLayout.Font, "Arial") << "the header page was never shown";
}

TEST_F(CLayoutSheetTest, AFaceThatIsNotListedLeavesNoSelectionAndIsKept)
{
    doc.PageLayout.Font[0] = "Keine solche Schrift";
    Reopen();
    // With no selection the list has no text to offer. OK must then leave the stored name alone
    // instead of overwriting it with an empty one.
    EXPECT_EQ(FontList(Layout, 1040).currentIndex(), -1);
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.Font[0], "Keine solche Schrift");
}

// "Arial", the composer's face, is served by another family here: each font list shows the
// family that prints, and OK keeps "Arial" until another face is chosen.
TEST_F(CLayoutSheetTest, AFontListShowsTheFamilyThatPrintsAndStoresOnlyAChosenFace)
{
    // QFontInfo reports the family that the system really uses for the font, which may differ from
    // the requested "Arial". The lists have to show that family.
    const QString printed = QFontInfo(MakeDeviceFont(StcVkFont{.face = "Arial"}, 12)).family();
    const struct { ETab tab; int id; } lists[] = {{Layout, 1040}, {Layout, 1041}, {Header, 1040}, {Footer, 1040}};
    for (const auto& c : lists) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " list " << c.id);
        Open(c.tab);
        EXPECT_EQ(FontList(c.tab, c.id).currentText(), printed);
    }
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.Font, (std::array<std::string, 2>{"Arial", "Arial"}));
    EXPECT_EQ(doc.HeaderLayout.Font, "Arial");
    EXPECT_EQ(doc.FooterLayout.Font, "Arial");

    Reopen(Footer);
    QComboBox& footer = FontList(Footer, 1040);
    ASSERT_GE(footer.count(), 2) << "another face to choose";
    // Picking an index other than the current one makes this a real choice on any system;
    // selecting the entry already shown would not change the list.
    footer.setCurrentIndex(footer.currentIndex() == 0 ? 1 : 0);
    const std::string chosen = footer.currentText().toStdString();
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.FooterLayout.Font, chosen);
    // The second sheet was opened on the footer page, so the layout page was not shown and its two
    // faces stay as they were.
    EXPECT_EQ(doc.PageLayout.Font, (std::array<std::string, 2>{"Arial", "Arial"}));
}

TEST_F(CLayoutSheetTest, PagesNeverShownStoreNothing)
{
    // Values that the other pages would refuse or round, had they been shown.
    doc.HeaderLayout.TextHeight = 5.0;
    // 0.05 lies below the lower bound of 0.1, as 5.0 above lies over the limit of 1. The width
    // 1.234 would come back as 1.23 from a grid that rounds to two decimals.
    doc.FooterLayout.LineHeight = 0.05;
    doc.TableLayout.TocWidth[0] = 1.234;
    doc.OutputDrawing.Settings().BaseTextHeight[0] = 0.0;
    Reopen();
    Type(Layout, 1060, QStringLiteral("3"));
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.PageLayout.MarginLeft, 3.0);
    EXPECT_EQ(doc.HeaderLayout.TextHeight, 5.0);
    EXPECT_EQ(doc.FooterLayout.LineHeight, 0.05);
    EXPECT_EQ(doc.TableLayout.TocWidth[0], 1.234);
    EXPECT_EQ(doc.OutputDrawing.Settings().BaseTextHeight[0], 0.0);
    // Besides the unchanged values, this checks the cause: none of the pages after the first was
    // ever filled.
    for (int tab = Header; tab <= Drawing; ++tab)
        EXPECT_FALSE(sheet->GetPage(tab)->IsInitialized()) << tab;
}

TEST_F(CLayoutSheetTest, ColoursAndTheHeaderNumbersReachTheComposerBeforeOk)
{
    Open(Header);
    EXPECT_FALSE(Page(Header).findChild<QWidget*>(QStringLiteral("Edit1064"))->isEnabled())
        << "the header text cannot be changed";
    colors.answers = {0x0000ff};
    ClickSwatch(Header, 1002);
    EXPECT_EQ(doc.HeaderLayout.Color, 0x0000ffu);

    // A number left by the focus goes into the header at once.
    Type(Header, 1066, QStringLiteral("4"));
    // Moving the focus to another field is the trigger; no OK and no change of tab is involved.
    Edit(Header, 1065).setFocus(Qt::TabFocusReason);
    EXPECT_EQ(doc.HeaderLayout.LineHeight, 4.0);
    // Cancel does not undo what is already in the composer, so the colour and the line height of 4
    // feed the composition below.
    Click("Abbrechen");
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_EQ(doc.HeaderLayout.Color, 0x0000ffu);

    // The next composition: the print area lies below a header band of 4 cm under the 0.5 cm
    // margin, 29.7 - 0.5 - 4.0 = 25.2.
    CDataBase store;
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    EXPECT_DOUBLE_EQ(doc.PrintAreaUpperRight.y, 25.2);
    EXPECT_GT(doc.PageCount, 0);
}

// What reaches the composer at once stays after Cancel, so it marks the composer for a new
// composition; a number left as it was, the same colour chosen again or a colour dialog
// cancelled marks nothing.
TEST_F(CLayoutSheetTest, WritesThatOutlastCancelMarkTheComposer)
{
    // The focus has to go to a field other than the one typed into: 1065 hands it to 1066, and the
    // others hand it to 1065.
    const auto leave = [this](int id, const char* typed) {
        Type(Header, id, QString::fromLatin1(typed));
        Edit(Header, id == 1065 ? 1066 : 1065).setFocus(Qt::TabFocusReason);
    };
    const auto choose = [this](ETab tab, int swatch, std::deque<std::uint32_t> answers) {
        colors.answers = std::move(answers);
        ClickSwatch(tab, swatch);
    };
    // The cases build on each other, because the composer keeps every write. "Left as it was" must
    // come before the line height turns 4, and the colour 0x000000 counts as unchanged only before
    // 0x0000ff is chosen.
    const struct
    {
        const char* name;
        ETab tab;
        std::function<void()> change;
        bool marks;
    } cases[] = {
        {"line height left as it was", Header, [&] { leave(1066, "3"); }, false},
        {"line height changed", Header, [&] { leave(1066, "4"); }, true},
        {"text height changed", Header, [&] { leave(1065, "0.6"); }, true},
        {"picture width changed", Header, [&] { leave(1062, "2.5"); }, true},
        {"header colour chosen again", Header, [&] { choose(Header, 1002, {0x000000}); }, false},
        {"header colour changed", Header, [&] { choose(Header, 1002, {0x0000ff}); }, true},
        {"colour dialog cancelled", Header, [&] { choose(Header, 1002, {}); }, false},
        {"frame colour changed", Layout, [&] { choose(Layout, 1000, {0x00ff00}); }, true},
        {"footer colour changed", Footer, [&] { choose(Footer, 1000, {0xff0000}); }, true},
        {"table frame colour changed", Tables, [&] { choose(Tables, 1000, {0x00ffff}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(c.tab);
        // The mark is cleared after reopening and just before the change, so that it can come only
        // from the case itself and not from an earlier one.
        doc.SetModified(false);
        c.change();
        EXPECT_EQ(doc.IsModified(), c.marks);
        Click("Abbrechen");
        // The second check shows that Cancel neither sets the mark nor removes it.
        EXPECT_EQ(doc.IsModified(), c.marks);
    }
}

TEST_F(CLayoutSheetTest, LeavingTheHeaderPageTakesItsNumbersOnceValidated)
{
    Open(Header);
    // 0 is below the bound of 0.1, so the tab stays, and the picture width in the composer keeps
    // its 3.0.
    Type(Header, 1063, QStringLiteral("0"));
    Open(Tables);
    EXPECT_EQ(sheet->GetTabs().currentIndex(), Header);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{RealRange("0.1", "21")}) << "one message";
    EXPECT_EQ(doc.HeaderLayout.PictureWidth[1], 3.0);

    Type(Header, 1063, QStringLiteral("2,5"));
    Open(Tables);
    EXPECT_EQ(sheet->GetTabs().currentIndex(), Tables);
    // Leaving the page has already passed 2.5 on to the composer, so Cancel comes too late to hold
    // it back.
    Click("Abbrechen");
    EXPECT_EQ(doc.HeaderLayout.PictureWidth[1], 2.5);
}

TEST_F(CLayoutSheetTest, TheHeaderColourWaitsForValidNumbers)
{
    Open(Header);
    Type(Header, 1065, QStringLiteral("1.5"));
    colors.answers = {0x00ff00};
    ClickSwatch(Header, 1002);
    // The dialog is not even opened while 1.5 exceeds the limit of 1 for the text height; the
    // prepared answer stays unused.
    EXPECT_EQ(colors.calls, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{RealRange("0.1", "1")});
    EXPECT_EQ(doc.HeaderLayout.Color, 0u);
    EXPECT_EQ(doc.HeaderLayout.TextHeight, 0.5);
}

TEST_F(CLayoutSheetTest, ColoursOfEveryPageAreWrittenWhenChosen)
{
    // Pointers into the composer name the field each swatch must write. The colour rises by one
    // per swatch, from 0x102031 to 0x102035, so a value left by an earlier swatch cannot pass for
    // the new one.
    const struct { ETab tab; int id; std::uint32_t* field; } swatches[] = {
        {Layout, 1000, &doc.PageLayout.FrameColor}, {Layout, 1001, &doc.PageLayout.Color[0]},
        {Layout, 1002, &doc.PageLayout.Color[1]},   {Footer, 1000, &doc.FooterLayout.Color},
        {Tables, 1000, &doc.TableLayout.FrameColor}};
    std::uint32_t color = 0x102030;
    for (const auto& c : swatches) {
        Open(c.tab);
        colors.answers = {++color};
        ClickSwatch(c.tab, c.id);
        EXPECT_EQ(*c.field, color) << c.tab << " " << c.id;
    }
    // A cancelled dialog keeps the colour.
    ClickSwatch(Tables, 1000);
    EXPECT_EQ(doc.TableLayout.FrameColor, color);
}

TEST_F(CLayoutSheetTest, SettingsWithoutRoomForTextAreRefusedOnOk)
{
    // 29.7 - 8 - 8 - 8 - 8 < 0.
    Type(Layout, 1062, QStringLiteral("8"));
    // Each 8 is within its own field's range, so every page can be left. Only the sum, checked on
    // OK, is too large: 29.7 - 32 = -2.3.
    Type(Layout, 1063, QStringLiteral("8"));
    Open(Header);
    Type(Header, 1066, QStringLiteral("8"));
    Open(Footer);
    Type(Footer, 1060, QStringLiteral("8"));
    Click("OK");
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Die Ränder, Kopf- und Fußzeilen lassen keinen Platz für den Text."});
    // A refusal by the sheet leaves the margins and the footer unwritten, although their pages had
    // accepted the values.
    EXPECT_EQ(doc.PageLayout.MarginTop, 0.5);
    EXPECT_EQ(doc.FooterLayout.LineHeight, 2.2);

    // A footer of 5.6 cm leaves 0.1 cm: taken.
    messages.Clear();
    Type(Footer, 1060, QStringLiteral("5.6"));
    Click("OK");
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CLayoutSheetTest, GraphicsSettingsGoToTheDocumentsDrawing)
{
    Open(Drawing);
    EXPECT_EQ(Edit(Drawing, 1073).text(), QStringLiteral("10"));
    Type(Drawing, 1060, QStringLiteral("0,25"));
    // This field takes whole numbers from 2 to 999, so 1000 is the first value too high, and 999
    // below is the last one taken.
    Type(Drawing, 1074, QStringLiteral("1000"));
    Click("OK");
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Geben Sie eine ganze Zahl zwischen 2 und 999 ein."});
    Type(Drawing, 1074, QStringLiteral("999"));
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.OutputDrawing.Settings().BaseTextHeight[0], 0.25);
    EXPECT_EQ(doc.OutputDrawing.Settings().WallDivision[1], 999);
}

TEST_F(CLayoutSheetTest, AWidthTypedIntoTheGridIsStoredOnOk)
{
    Open(Tables);
    // Row 2 is the first width of the table of contents, TocWidth[0]. Scrolling to the top brings
    // it into view, and the click goes to the viewport because visualItemRect uses its
    // coordinates.
    CChartLayoutGrid& grid = sheet->GetTablePage().GetGrid();
    grid.scrollToTop();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(2, 1)).center());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(grid.isAncestorOf(editor)) << "a click opens the cell's editor";
    // Selecting everything makes the typed text replace the old width instead of being inserted
    // into it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("2,5"));
    // Enter ends the edit only; the sheet stays open.
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt hands the edited text to the cell through a queued call, so the event loop has to run
    // before the cell is read.
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible());
    // The cell keeps the text as typed, with its comma; it becomes the number 2.5 when OK reads
    // the grid.
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("2,5"));
    EXPECT_EQ(doc.TableLayout.TocWidth[0], 1.5) << "nothing before OK";
    Click("OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(doc.TableLayout.TocWidth[0], 2.5);
}

TEST_F(CLayoutSheetTest, Screenshots)
{
    // The names are indexed by tab and must follow the order of ETab.
    const char* names[] = {"seitenlayout", "kopfzeilen", "fusszeilen", "tabellen", "grafikeinstellungen"};
    for (int tab = Layout; tab <= Drawing; ++tab) {
        Open(static_cast<ETab>(tab));
        ASSERT_EQ(sheet->GetTabs().currentIndex(), tab);
        QApplication::processEvents();
        const QString path = QStringLiteral(TARVEL_BUILD_DIR "/dialog_ausgabe_%1.png").arg(QLatin1String(names[tab]));
        EXPECT_TRUE(sheet->grab().save(path));
    }
}

// The table-layout grid

TEST(CChartLayoutGrid, ReadsWidthsAtTwoDecimalsBelowThePageWidth)
{
    // The return value says whether the text is a number, not whether it was taken. "20.996" is a
    // number, but rounds to 21.00, which is not below the page width, so the result is true and
    // the old 7.0 stays.
    const struct { const char* text; double expected; bool number; } cases[] = {
        {"2,5", 2.5, true},    {"2.555", 2.56, true}, {"0", 0.0, true},   {"20.994", 20.99, true},
        {"21", 7.0, true},     {"20.996", 7.0, true}, {"-1", 7.0, true},  {"-0.001", 0.0, true},
        {"abc", 7.0, false},   {"", 7.0, false},      {"nan", 7.0, false},
        {"2abc", 7.0, false},  {" 2 ", 2.0, true},    {"2,5 ", 2.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 7.0;
        EXPECT_EQ(CChartLayoutGrid::ReadWidth(c.text, value), c.number);
        EXPECT_EQ(value, c.expected);
        // "-0.001" rounds to a negative zero, which compares equal to 0.0. Only the sign bit shows
        // that the result is a plain zero.
        EXPECT_FALSE(std::signbit(value));
    }
}

class CChartLayoutGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(400, 600);
        grid.show();
        // The rows must exist before ExchangeWidths can fill them. The argument 0 copies from the
        // composer into the cells, and 1 copies back.
        grid.BuildRows();
        grid.ExchangeWidths(0, doc);
        QApplication::processEvents();
    }
    // Cells without an item, such as those covered by a spanning heading, read as an empty string
    // instead of failing.
    QString Cell(int row, int column) const { return grid.item(row, column) ? grid.item(row, column)->text() : QString(); }

    CPrintDoc doc;
    CChartLayoutGrid grid;
};

TEST_F(CChartLayoutGridTest, ShowsTheGroupsWithTheDefaults)
{
    // Qt's tester checks the model's consistency when it is attached and on later changes; in this
    // mode a violation aborts the run.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid.rowCount(), 104);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Spaltenbreiten [cm]"));
    EXPECT_EQ(grid.columnSpan(0, 0), 2);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Inhaltsverzeichnis"));
    EXPECT_TRUE(grid.item(1, 0)->font().bold());
    EXPECT_EQ(Cell(2, 0), QStringLiteral("Kapitelnummer"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("11"));
    EXPECT_EQ(Cell(97, 0), QStringLiteral("Höhe Grafiken [cm]"));
    EXPECT_EQ(Cell(103, 0), QStringLiteral("Schnittkräfte"));
    // Graphics heights of kinds 0 to 4 and 7.
    const QStringList heights{"8", "8", "8", "4", "8", "4"};
    for (int k = 0; k < heights.size(); ++k)
        EXPECT_EQ(Cell(98 + k, 1), heights[k]) << k;
    EXPECT_TRUE(grid.item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(2, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(1, 0)->flags() & Qt::ItemIsEditable);
    const int width = grid.viewport()->width();
    // The first column takes 70 percent, truncated to whole pixels, and the second the rest less
    // one pixel: a viewport 380 wide gives 266 and 113.
    EXPECT_EQ(grid.columnWidth(0), static_cast<int>(width * 0.7));
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1), width - 1);
}

TEST_F(CChartLayoutGridTest, WritesEveryCellBackAndLeavesTheKindsWithoutARow)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        // The editable flag picks out the width cells and passes over the headings, so the loop
        // needs no list of row numbers.
        if (grid.item(row, 1) && (grid.item(row, 1)->flags() & Qt::ItemIsEditable))
            grid.item(row, 1)->setText(QStringLiteral("3,25"));
    }
    grid.item(3, 1)->setText(QStringLiteral("21"));
    // The two kinds without a row get values of their own after the grid was filled. They must
    // come through the write unchanged, between the 3.25 of their neighbours.
    doc.TableLayout.GraphicsHeight[5] = 6.0;
    doc.TableLayout.GraphicsHeight[6] = 7.0;
    grid.ExchangeWidths(1, doc);
    EXPECT_EQ(doc.TableLayout.TocWidth[0], 3.25);
    EXPECT_EQ(doc.TableLayout.TocWidth[1], 11.0) << "21 is refused";
    EXPECT_EQ(doc.TableLayout.StressWidth[8], 3.25);
    EXPECT_EQ(doc.TableLayout.CombinationEntryWidth[2], 3.25);
    const std::array<double, 8> heights{3.25, 3.25, 3.25, 3.25, 3.25, 6.0, 7.0, 3.25};
    EXPECT_EQ(doc.TableLayout.GraphicsHeight, heights);
}

// The composition without room for text

TEST(CDocumentCompositionWithoutPrintArea, ComposesNoPagesAndSaysSoOnce)
{
    CRecordingMessages messages;
    CDataBase store;
    CPrintDoc doc;
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    // Two margins and two bands of 8 cm need 32 cm on a page of 29.7 cm. The values are set
    // directly in the composer, so the sheet's own check plays no part here.
    doc.PageLayout.MarginTop = doc.PageLayout.MarginBottom = 8.0;
    doc.HeaderLayout.LineHeight = doc.FooterLayout.LineHeight = 8.0;
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    EXPECT_EQ(doc.PageCount, 0);
    EXPECT_TRUE(doc.Toc.empty());
    // Asking for the first page yields null rather than a leftover or empty page.
    EXPECT_EQ(doc.GetPage(1), nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Die Ränder, Kopf- und Fußzeilen lassen keinen Platz für den Text."});

    // Without header and footer the same margins leave 13.7 cm.
    messages.Clear();
    // The bands are switched off through the outline's print setting. Their heights stay at 8 in
    // the layout but no longer count against the print area.
    protocol.Outline[protocol.FindChapterEntry(2202)].SetPrint(0);
    protocol.Outline[protocol.FindChapterEntry(2203)].SetPrint(0);
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    EXPECT_GT(doc.PageCount, 0);
    EXPECT_TRUE(messages.Shown().empty());
}

} // namespace
