// The chapter table of an output protocol: a click on a box switches the printing of an entry
// with its subtree and ancestors, or a page break before one entry, as one undoable change of
// the protocol, and the preview follows.

#include "InputTableTestSupport.h"

#include "CGridView19.h"
#include "CMainFrame.h"

#include "database/CDBAusgabe.h"
#include "output/CPrintDoc.h"

#include <QAbstractItemModelTester>

namespace {

constexpr int kPrinted = 1;
constexpr int kPageBreak = 3;
constexpr int kFirstRow = 2;

class CGridView19Test : public CInputTableTest
{
protected:
    // A project with a single cross-section, two bundles, two load cases and a combination,
    // and a protocol of them, shown with its chapter table.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        QApplication::processEvents();
        for (const int folder : {1, 2, 2, 3, 3, 4})
            AddThroughCommand(folder);
        AddThroughCommand(ProtocolFolder);
        protocolIndex = Store().GetCurrentIndex();
        messages.Clear();
        tester = std::make_unique<QAbstractItemModelTester>(&Table(19).GetModel(),
                                                           QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    const CDBAusgabe& Protocol() { return dynamic_cast<const CDBAusgabe&>(*Store().GetObjectAt(protocolIndex)); }
    std::vector<CPrintDocPoint> Outline() { return Protocol().Outline; }
    int Chapter(int key) { return Protocol().FindChapterEntry(key); }
    // The outline index of the k-th record entry of a chapter (0-based).
    int RecordEntry(int key, int k)
    {
        const std::vector<CPrintDocPoint>& outline = Protocol().Outline;
        for (int i = Chapter(key) + 1; i < static_cast<int>(outline.size()) && outline[i].Level > 0; ++i) {
            if (outline[i].Group != 0 && k-- == 0)
                return i;
        }
        return -1;
    }
    bool Printed(int i) { return Protocol().Outline[static_cast<std::size_t>(i)].IsPrinted() != 0; }
    void ClickBox(int entry, int column) { Click(Open(19), kFirstRow + entry, column); }

    // Sets the printed flags of the whole outline in one change, as if typed earlier.
    void SetPrinted(const std::function<bool(int)>& printed)
    {
        auto copy = Store().GetObjectAt(protocolIndex)->Clone();
        auto& protocol = dynamic_cast<CDBAusgabe&>(*copy);
        for (int i = 0; i < static_cast<int>(protocol.Outline.size()); ++i)
            protocol.Outline[static_cast<std::size_t>(i)].SetPrint(printed(i));
        Store().BeginChange();
        Store().SetObject(protocolIndex, copy.get());
        Store().EndChange();
        Frame().UpdateViews(CMainFrame::UpdateTablesAndPreview);
    }

    // The entries whose printed flag differs between two outlines.
    static std::vector<int> Changed(const std::vector<CPrintDocPoint>& before, const std::vector<CPrintDocPoint>& after)
    {
        std::vector<int> changed;
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
            if (before[i].IsPrinted() != after[i].IsPrinted())
                changed.push_back(static_cast<int>(i));
        }
        return changed;
    }

    int protocolIndex = -1;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CGridView19Test, ShowsTheOutlineIndentedByLevel)
{
    const CGridView& table = Open(19);
    const CGridModel& model = table.GetModel();
    ASSERT_EQ(table.DataRowCount(), static_cast<int>(Outline().size()));
    EXPECT_EQ(model.GetText(0, 0), QStringLiteral("Tabelle Ausgabeeinstellungen"));
    EXPECT_EQ(model.GetText(1, 2), QStringLiteral("Kapitel"));
    EXPECT_EQ(model.GetText(1, 3), QStringLiteral("Umbruch"));
    EXPECT_EQ(model.GetText(kFirstRow, 2), QStringLiteral("Seitenlayout"));
    EXPECT_EQ(model.GetText(kFirstRow + 1, 2), QStringLiteral("  -Seitenrahmen"));
    EXPECT_EQ(model.GetText(kFirstRow + Chapter(2206) + 3, 2), QStringLiteral("    -Grafik Einzelquerschnitt"));
    EXPECT_EQ(model.GetText(kFirstRow + Chapter(2211), kPrinted), QStringLiteral("1"));
    EXPECT_EQ(model.GetText(kFirstRow + Chapter(2211), kPageBreak), QStringLiteral("0"));
    EXPECT_EQ(table.columnWidth(0), 0) << "no row labels";

    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/table_ausgabeeinstellungen.png")));
}

TEST_F(CGridView19Test, SwitchingOffAChapterSwitchesOffItsSubtreeInOneUndoStep)
{
    const std::vector<CPrintDocPoint> before = Outline();
    const int steps = Store().CanUndoRedo(EUndoRedo::Undo);
    const int pages = app->GetPrintDoc().PageCount;
    const int bundles = Chapter(2211);
    ClickBox(bundles, kPrinted);

    // The chapter, "Grafik Stabbündel", "Liste Querschnittsbündel" and the two bundles with
    // five sub-entries each: 1 + 2 + 2 * 6 entries, and nothing else.
    std::vector<int> expected;
    for (int i = bundles; i <= bundles + 14; ++i)
        expected.push_back(i);
    EXPECT_EQ(Changed(before, Outline()), expected);
    EXPECT_EQ(Outline()[static_cast<std::size_t>(bundles + 15)].Key, 2219) << "the next chapter";
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps + 1);
    EXPECT_TRUE(messages.Shown().empty()) << "no notice 2021";
    EXPECT_EQ(Table(19).GetModel().GetText(kFirstRow + bundles + 3, kPrinted), QStringLiteral("0"));
    EXPECT_LT(app->GetPrintDoc().PageCount, pages) << "the preview is composed anew";

    Frame().GetCommand(ID_UNDO)->trigger();
    EXPECT_TRUE(Changed(before, Outline()).empty());
    EXPECT_EQ(app->GetPrintDoc().PageCount, pages);
}

TEST_F(CGridView19Test, SwitchingOnASubEntrySwitchesOnItsRecordAndChapterOnly)
{
    const int loadCases = Chapter(2219);
    SetPrinted([&](int i) { return i < loadCases; });
    const int firstCase = RecordEntry(2219, 0);
    ClickBox(firstCase + 3, kPrinted); // "Grafik Schnittkräfte"
    for (int i = loadCases; i < static_cast<int>(Outline().size()); ++i)
        EXPECT_EQ(Printed(i), i == loadCases || i == firstCase || i == firstCase + 3) << i;
}

TEST_F(CGridView19Test, SwitchingOffTheLastPrintedSubEntryClimbsAsFarAsNothingStaysPrinted)
{
    // Printed: the load-case chapter, the first load case with its first sub-entry, and in one
    // case the second load case too.
    for (const bool otherCasePrinted : {false, true}) {
        SCOPED_TRACE(otherCasePrinted ? "another load case printed" : "nothing else printed");
        const int chapter = Chapter(2219);
        const int first = RecordEntry(2219, 0);
        const int second = RecordEntry(2219, 1);
        SetPrinted([&](int i) {
            return i < chapter || i == chapter || i == first || i == first + 1 || (otherCasePrinted && i == second);
        });
        ClickBox(first + 1, kPrinted);
        EXPECT_FALSE(Printed(first + 1));
        EXPECT_FALSE(Printed(first)) << "the load case has nothing printed left";
        EXPECT_EQ(Printed(chapter), otherCasePrinted);
        EXPECT_EQ(Printed(second), otherCasePrinted);
        EXPECT_TRUE(Printed(Chapter(2204))) << "entries of other chapters stay";
    }
}

TEST_F(CGridView19Test, OnlyEntriesAfterTheFirstFiveTakeAPageBreak)
{
    const CGridModel& model = Open(19).GetModel();
    const std::vector<CPrintDocPoint> before = Outline();
    const int steps = Store().CanUndoRedo(EUndoRedo::Undo);
    for (int entry = 0; entry < CGridView19::FixedEntries; ++entry) {
        EXPECT_TRUE(model.GetText(kFirstRow + entry, kPageBreak).isEmpty()) << entry;
        EXPECT_FALSE(model.GetCell(kFirstRow + entry, kPageBreak).enabled) << entry;
        ClickBox(entry, kPageBreak);
    }
    EXPECT_EQ(Outline(), before);
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps);

    // A break before "Einzelquerschnitte" starts its chapter on a page after the one that
    // "Projektdaten" ends on.
    const int sections = Chapter(2206);
    ClickBox(sections, kPageBreak);
    std::vector<CPrintDocPoint> expected = before;
    expected[static_cast<std::size_t>(sections)].SetNewPage(1);
    EXPECT_EQ(Outline(), expected);
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps + 1);
    const CPrintDoc& doc = app->GetPrintDoc();
    const auto row = [&doc](int entry) {
        return *std::find_if(doc.Toc.begin(), doc.Toc.end(), [entry](const StcContent& c) { return c.Entry == entry; });
    };
    EXPECT_EQ(row(sections).FirstPage, row(Chapter(2205)).LastPage + 1);
}

} // namespace
