// The five lists of the explorer folders on a small project built through the store: statuses
// before and after "Alles berechnen", renaming, the values a list stores and refuses, the
// self-weight box, deletion of selected records, and the bundle list's building in step with
// its rows.

#include "GraphicsTestSupport.h"
#include "InputTableTestSupport.h"

#include "CGridViewList.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "geometry/CVkGeoElement.h"

#include <QAbstractItemModelTester>
#include <QKeyEvent>

#include <functional>
#include <map>

namespace {

constexpr int kFirst = 2; // the first data row: title row 0, heading row 1
constexpr int kName = CGridViewList::NameColumn;
// It sets how many bundles SetUp builds and the size of some expected columns, but other
// expectations write the four rows out, such as {"1", "2", "3", "4"}, so a new count means
// changing those too.
constexpr int kBundleCount = 4;

// Tests act on a list through mouse and key events and then read the result twice, from the
// model's texts and from the store's records. Rows and store indices are different numbers: grid
// row kFirst + r shows the record whose store index is Records(folder)[r]. Change goes around the
// tables and is meant for building the project.
class CGridViewListTest : public CInputTableTest
{
protected:
    // Two boxes as single cross-sections, four bundles of the first box (1 to 4 storeys of
    // 3 m), two load cases (the first with self-weight), a combination of both and a protocol.
    void SetUp() override
    {
        StartWith(SectionFolder);
        for (int k = 0; k < 2; ++k) {
            // The first section is there once StartWith returns, so k = 0 only gives that record
            // its box and k = 1 adds the second one.
            if (k > 0)
                AddThroughCommand(SectionFolder);
            // The current index names the record just added, so it has to be read before the next
            // command adds another.
            Change<CDBEinzelquerschnitt>(Store().GetCurrentIndex(), [](CDBEinzelquerschnitt& section) {
                const CQuerschnitt box = MakeBox();
                section.section.points = box.points;
                section.section.axes = box.axes;
            });
        }
        for (int k = 1; k <= kBundleCount; ++k) {
            AddThroughCommand(BundleFolder);
            Change<CDBQuerbuendel>(Store().GetCurrentIndex(), [k](CDBQuerbuendel& bundle) {
                bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
                bundle.storeyHeight = 3.0;
                // The bundles differ in nothing but this count, so data row r of the bundle list
                // shows r + 1 storeys.
                bundle.storeyCount = k;
            });
        }
        // The order fixes the rows: the first load case has the box set, the second has not. The
        // factor is left alone, and the lists expect it to read 1.000.
        for (const int selfWeight : {1, 0}) {
            AddThroughCommand(LoadCaseFolder);
            Change<CDBLastfall>(Store().GetCurrentIndex(),
                                [selfWeight](CDBLastfall& loadCase) { loadCase.selfWeight = selfWeight; });
        }
        AddThroughCommand(CombinationFolder);
        Change<CDBLastkombi>(Store().GetCurrentIndex(), [](CDBLastkombi& combination) {
            // The combination refers to both load cases, so it is built after them.
            combination.entries = {CIndexLastfall(0, 1.0), CIndexLastfall(1, 1.5)};
        });
        // The protocol comes last, when the bundles exist; the deletion test needs an entry for a
        // bundle in its outline.
        AddThroughCommand(ProtocolFolder);
        // The undo history holds ten steps at most: count the tests' steps from an empty one.
        Store().ResetUndo(true);
        // Anything reported while building is dropped here, so a test can demand that no message
        // at all was shown.
        messages.Clear();
    }

    // Edits a copy and hands it to the store as one change, so the stored record is never altered
    // behind the undo history. The index must hold a live record of type Record; another class
    // makes the cast throw std::bad_cast.
    template <class Record>
    void Change(int index, const std::function<void(Record&)>& edit)
    {
        Record copy(dynamic_cast<Record&>(*Store().GetObjectAt(index)));
        edit(copy);
        Store().BeginChange();
        Store().SetObject(index, &copy);
        Store().EndChange();
    }
    // The store indices of a folder's records, in their order.
    std::vector<int> Records(int folder)
    {
        // Built once and shared by all tests; a folder that is not a key makes at() throw instead
        // of returning an empty list.
        static const std::map<int, CClassID> classes = {{SectionFolder, CID_DBEinzelquerschnitt},
                                                        {BundleFolder, CID_DBQuerbuendel},
                                                        {LoadCaseFolder, CID_DBLastfall},
                                                        {CombinationFolder, CID_DBLastkombi},
                                                        {ProtocolFolder, CID_DBAusgabe}};
        std::vector<int> indices;
        Store().CollectIndices(indices, classes.at(folder));
        return indices;
    }
    // The row counts from 0 without the title and heading rows, and a row past the end throws. The
    // indices are collected anew on each call, so the same row can mean another record after a
    // deletion: with the first three bundles gone, row 0 is the former fourth.
    template <class Record>
    Record& RecordAt(int folder, int row)
    {
        return dynamic_cast<Record&>(*Store().GetObjectAt(Records(folder).at(static_cast<std::size_t>(row))));
    }
    // The folder's list, shown as the user shows it: the folder selected in the explorer.
    CGridView& List(int folder)
    {
        Select(folder);
        // A list's table number is its folder's number plus one. Getting the table by number does
        // not prove that it is on display, hence the comparison with the active table.
        CGridView& list = Table(folder + 1);
        EXPECT_EQ(Pane().GetActiveTable(), &list);
        return list;
    }
    // Reads down to the model's last row, so comparing the result with an expected vector checks
    // the number of data rows as well as their texts.
    std::vector<QString> Column(const CGridView& list, int column)
    {
        std::vector<QString> texts;
        for (int row = kFirst; row < list.GetModel().rowCount(); ++row)
            texts.push_back(Text(list, row, column));
        return texts;
    }
    // Clicks a cell, types over it and ends the edit with Enter.
    void TypeInto(CGridView& list, int row, int column, const QString& text)
    {
        Click(list, row, column);
        Type(text);
        Key(Qt::Key_Return);
    }
    // Clears a cell through its editor and ends the edit with Enter.
    void Empty(CGridView& list, int row, int column)
    {
        Click(list, row, column);
        Key(Qt::Key_F2);
        // F2 has to come first: it opens the editor, which then has the focus and receives Ctrl+A.
        // Without selecting everything, Backspace would remove a single character instead of the
        // whole text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
    }
    // The cast is unchecked, so the index must belong to a record that has an entry in the
    // explorer tree.
    std::string TreeText(int index)
    {
        return static_cast<QTreeWidgetItem*>(Store().GetObjectAt(index)->GetTreeItem())->text(0).toStdString();
    }
    // Clicks the drawing on a line of the group where a pick finds that group alone.
    void PickGroup(int group, Qt::KeyboardModifiers modifiers = {})
    {
        StcVkGeoGroup g;
        // A failed ASSERT or FAIL in this helper leaves only the helper; the calling test carries
        // on and its next expectations fail too.
        ASSERT_TRUE(Drawing().GetGroup(group, g));
        // Both ends belong to the group, so the last element is tried as well.
        for (int i = g.First; i <= g.Last; ++i) {
            CVkGeoElement line;
            if (!Drawing().GetElement(i, line) || line.Type != VkElementLine)
                continue;
            // The midpoint keeps clear of the corners, where lines meet: a line from (0, 0) to (4,
            // 2) is tried at (2, 1).
            const CVkPunkt middle((line.P0.x + line.P1.x) / 2, (line.P0.y + line.P1.y) / 2, 0.0);
            // Asks the drawing first what a pick at this point would find. If a line of another
            // group wins there, the click would select the wrong bundle, so the next line is
            // tried.
            if (Drawing().PickGroup(-1, middle, 0.1) != group)
                continue;
            const StcVkDevicePoint pixel = Drawing().ModelToScreen(middle);
            QTest::mouseClick(&DrawingArea(), Qt::LeftButton, modifiers, QPoint(pixel.x, pixel.y));
            return;
        }
        FAIL() << "no line picks group " << group << " alone";
    }
};

// The statuses of every list before and after "Alles berechnen".
TEST_F(CGridViewListTest, EveryListShowsItsStatusesBeforeAndAfterCalculateAll)
{
    const QString ok = QStringLiteral("OK");
    const QString no = QStringLiteral("NO");
    struct StcStatusCase
    {
        int folder;
        std::vector<QString> before;
        std::vector<QString> after;
    };
    // Each vector has one status per record in row order, so its length follows the numbers of
    // records that SetUp builds.
    const StcStatusCase cases[] = {
        {SectionFolder, {no, no}, {ok, ok}},
        {BundleFolder, {no, no, no, no}, {ok, ok, ok, ok}},
        {LoadCaseFolder, {no, no}, {ok, ok}},
        {CombinationFolder, {no}, {ok}},
        {ProtocolFolder, {ok}, {ok}}, // a protocol has no results: always "OK"
    };
    // The uncalculated round must come first, because the results stay in the store once
    // CalculateAll has run.
    for (const bool calculated : {false, true}) {
        if (calculated)
            CalculateAll();
        for (const StcStatusCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "folder " << c.folder << (calculated ? " after" : " before"));
            const CGridView& list = List(c.folder);
            // Column 0 holds the row number and the data columns count from 1, so DataColumns() is
            // itself the index of the last one, the status.
            EXPECT_EQ(Column(list, list.DataColumns()), calculated ? c.after : c.before);
        }
    }
    // The streamed text is evaluated only when the expectation fails, and then there is a first
    // message to show.
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
}

TEST_F(CGridViewListTest, EachListShowsItsRecordsInItsColumns)
{
    struct StcLayoutCase
    {
        int folder;
        const char* title;
        std::vector<QString> headings; // columns 1 to the last data column
        // Starts with the number column 0, so it has one value more than the headings.
        std::vector<double> factors;   // column widths in twentieths of the width
    };
    const StcLayoutCase cases[] = {
        {SectionFolder, "Tabelle Liste Einzelquerschnitte", {"Bezeichnung", "Status"}, {1.0, 6.0, 1.5}},
        {BundleFolder,
         "Tabelle Liste Querschnittsbündel",
         {"Bezeichnung", "Höhe [m]", "n", "Status"},
         {1.0, 6.0, 1.5, 1.5, 1.5}},
        {LoadCaseFolder,
         "Tabelle Liste Lastfälle",
         {"Bezeichnung", "Faktor", "Eigengew.", "Status"},
         {1.0, 6.0, 1.5, 1.5, 1.5}},
        {CombinationFolder, "Tabelle Liste Lastfallkombinationen", {"Bezeichnung", "Status"}, {1.0, 6.0, 1.5}},
        {ProtocolFolder, "Tabelle Liste Ausgabeprotokolle", {"Bezeichnung", "Status"}, {1.0, 6.0, 1.5}},
    };
    for (const StcLayoutCase& c : cases) {
        SCOPED_TRACE(c.title);
        const CGridView& list = List(c.folder);
        EXPECT_EQ(list.GetTableId(), 3600 + c.folder);
        EXPECT_EQ(Text(list, 0, 0), QString::fromUtf8(c.title));
        EXPECT_EQ(RowTexts(list, 1), c.headings);
        // Widths are cut to whole pixels, not rounded: a viewport of 1010 pixels gives a unit of
        // 50.5, and a factor of 1.5 gives 75.75, so 75 pixels.
        const double unit = list.viewport()->width() / 20.0;
        for (std::size_t column = 0; column < c.factors.size(); ++column)
            EXPECT_EQ(list.columnWidth(static_cast<int>(column)), static_cast<int>(unit * c.factors[column]));
        std::vector<QString> numbers;
        std::vector<QString> names;
        for (const int index : Records(c.folder)) {
            // The number shown is the position in the list, from 1, and not the store index.
            numbers.push_back(QString::number(numbers.size() + 1));
            names.push_back(QString::fromStdString(Store().GetObjectAt(index)->GetName()));
        }
        EXPECT_EQ(Column(list, 0), numbers);
        EXPECT_EQ(Column(list, kName), names);
        // Only the name and the values can be typed into; the status and the filler cannot.
        EXPECT_TRUE(list.GetModel().GetCell(kFirst, kName).enabled);
        EXPECT_FALSE(list.GetModel().GetCell(kFirst, list.DataColumns()).enabled);
        // One column past the status lies the filler, which takes no input either.
        EXPECT_FALSE(list.GetModel().GetCell(kFirst, list.DataColumns() + 1).enabled);
    }
    const CGridView& bundles = List(BundleFolder);
    EXPECT_EQ(Column(bundles, CGridView03::HeightColumn), (std::vector<QString>(kBundleCount, "3.000")));
    EXPECT_EQ(Column(bundles, CGridView03::CountColumn), (std::vector<QString>{"1", "2", "3", "4"}));
    const CGridView& loadCases = List(LoadCaseFolder);
    EXPECT_EQ(Column(loadCases, CGridView04::FactorColumn), (std::vector<QString>{"1.000", "1.000"}));
    EXPECT_EQ(Column(loadCases, CGridView04::SelfWeightColumn), (std::vector<QString>{"1", "0"}));
    EXPECT_EQ(loadCases.GetModel().GetCell(kFirst, CGridView04::SelfWeightColumn).kind, ECellKind::CheckBox);
    EXPECT_EQ(loadCases.GetModel().GetCell(kFirst, CGridView04::SelfWeightColumn).alignment, Qt::AlignCenter);
}

TEST_F(CGridViewListTest, TheBundleListTellsTheTorsionCharacteristicOfCalculatedBundles)
{
    const CGridView& before = List(BundleFolder);
    // Before calculating, the filler column holds four empty texts.
    EXPECT_EQ(Column(before, before.DataColumns() + 1), std::vector<QString>(kBundleCount));
    CalculateAll();
    const CGridView& list = List(BundleFolder);
    for (int row = 0; row < kBundleCount; ++row) {
        const std::optional<double> torsion = RecordAt<CDBQuerbuendel>(BundleFolder, row).GetTEw();
        // An assertion and not an expectation, because the value is dereferenced just below.
        ASSERT_TRUE(torsion.has_value()) << "a rectangular box warps";
        EXPECT_EQ(Text(list, kFirst + row, list.DataColumns() + 1),
                  QStringLiteral("Torsionseigenwert %1").arg(*torsion, 0, 'f', 1));
    }
}

TEST_F(CGridViewListTest, RenamingARecordRenamesItsExplorerEntryAnEmptyOrTakenNameIncluded)
{
    CGridView& list = List(SectionFolder);
    const std::vector<int> sections = Records(SectionFolder);
    const int steps = UndoSteps();
    TypeInto(list, kFirst, kName, QStringLiteral("Kern"));
    EXPECT_EQ(Store().GetObjectAt(sections[0])->GetName(), "Kern");
    EXPECT_EQ(TreeText(sections[0]), "Kern");
    EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step for the one changed record";

    // Names need not be unique: the second section takes the name the first one has just been
    // given.
    TypeInto(list, kFirst + 1, kName, QStringLiteral("Kern"));
    EXPECT_EQ(Store().GetObjectAt(sections[1])->GetName(), "Kern") << "a name another record has";
    Empty(list, kFirst, kName);
    EXPECT_EQ(Store().GetObjectAt(sections[0])->GetName(), "");
    EXPECT_EQ(TreeText(sections[0]), "");
    EXPECT_EQ(Column(list, kName), (std::vector<QString>{"", "Kern"}));
    // Three renames so far, to "Kern" twice and to the empty name, each a step of its own.
    EXPECT_EQ(UndoSteps(), steps + 3);
    EXPECT_TRUE(messages.Shown().empty()) << "no list announces a rename";
}

TEST_F(CGridViewListTest, ANameTheProjectFileCannotHoldIsRefusedWithItsCharacter)
{
    CGridView& list = List(LoadCaseFolder);
    const std::string old = RecordAt<CDBLastfall>(LoadCaseFolder, 0).GetName();
    const int steps = UndoSteps();
    Click(list, kFirst, kName);
    Type(QStringLiteral("Wind "));
    // The event carries the character as its text, because Qt has no key code for it. It goes to
    // the widget with the focus, the editor that the typing before it opened.
    QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ω"));
    QApplication::sendEvent(QApplication::focusWidget(), &omega);
    Key(Qt::Key_Return);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{FormatText(2040, "Ω")}));
    EXPECT_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 0).GetName(), old);
    EXPECT_EQ(Text(list, kFirst, kName), QString::fromStdString(old)) << "the refill shows the old name";
    EXPECT_EQ(UndoSteps(), steps);

    messages.Clear();
    // A refused name must not block the cell: the next valid one is stored without another
    // message.
    TypeInto(list, kFirst, kName, QStringLiteral("Wind"));
    EXPECT_TRUE(messages.Shown().empty()) << "the old name is not checked again";
    EXPECT_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 0).GetName(), "Wind");
}

// A text typed into a value cell of a row and what the record then holds.
struct StcValueCase
{
    int column;
    const char* typed;
    double stored; // the storey height, count or load factor afterwards
    bool changes;  // one undo step
};

TEST_F(CGridViewListTest, TheBundleListTakesAnyHeightAndCountsFromOne)
{
    CGridView& list = List(BundleFolder);
    constexpr int height = CGridView03::HeightColumn;
    constexpr int count = CGridView03::CountColumn;
    // The cases build on each other, since the record keeps what the one before stored. The count
    // starts at 1, so "0" and "-2" leave 1; "2,6" stores 3; "1001" leaves the 1000 typed before
    // it; and the final "1" is a change again. Reordering them alters the expected values and
    // steps.
    const StcValueCase cases[] = {
        {height, "0", 0.0, true},           // the bundle's own check meets it when it is calculated
        {height, "-3", -3.0, true},
        {height, "2,75", 2.75, true},
        {height, "2.7500004", 2.75, false}, // within the tolerance of the stored value
        {height, "hoch", 2.75, false},
        {count, "0", 1.0, false},           // a bundle has one storey at least
        {count, "-2", 1.0, false},
        {count, "2,6", 3.0, true},          // rounded to a whole number first
        {count, "1000", 1000.0, true},
        {count, "1001", 1000.0, false},     // beyond what a file may hold
        {count, "1", 1.0, true},
        {count, "4294967297", 1.0, false},  // beyond 32 bits
    };
    for (const StcValueCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const int steps = UndoSteps();
        TypeInto(list, kFirst, c.column, QString::fromUtf8(c.typed));
        const CDBQuerbuendel& bundle = RecordAt<CDBQuerbuendel>(BundleFolder, 0);
        // Each case checks only the field of its own column.
        EXPECT_DOUBLE_EQ(c.column == height ? bundle.storeyHeight : bundle.storeyCount, c.stored);
        EXPECT_EQ(UndoSteps(), steps + (c.changes ? 1 : 0));
    }
    EXPECT_EQ(Text(list, kFirst, height), QStringLiteral("2.750"));
    EXPECT_EQ(Text(list, kFirst, count), QStringLiteral("1"));
    EXPECT_EQ(Notices(), 0) << "the bundle list never announces a change";
}

TEST_F(CGridViewListTest, TheLoadCaseListTakesAnyFactorAndAnnouncesChangesOfCalculatedLoadCases)
{
    CGridView& list = List(LoadCaseFolder);
    constexpr int factor = CGridView04::FactorColumn;
    const StcValueCase cases[] = {
        {factor, "1,35", 1.35, true},
        {factor, "-0.5", -0.5, true},
        {factor, "0", 0.0, true},
        {factor, "x", 0.0, false},
    };
    for (const StcValueCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const int steps = UndoSteps();
        // The second load case is edited throughout, so the first can show later that its results
        // survive.
        TypeInto(list, kFirst + 1, c.column, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 1).factor, c.stored);
        EXPECT_EQ(UndoSteps(), steps + (c.changes ? 1 : 0));
    }
    EXPECT_EQ(Notices(), 0) << "no load case had results";

    CalculateAll();
    // The watch notes the number of undo steps at each notice. It is set up after calculating, so
    // only the notices of the edit below count.
    const CNoticeWatch watch(Store());
    const int steps = UndoSteps();
    TypeInto(List(LoadCaseFolder), kFirst + 1, factor, QStringLiteral("1.5"));
    EXPECT_EQ(watch.stepsAtNotice, std::vector<int>{steps}) << "announced before it is stored";
    EXPECT_EQ(Text(list, kFirst + 1, list.DataColumns()), QStringLiteral("NO"));
    EXPECT_EQ(Text(list, kFirst, list.DataColumns()), QStringLiteral("OK")) << "the other load case keeps its results";
}

TEST_F(CGridViewListTest, AClickOnTheSelfWeightBoxSwitchesItOnceAndStoresIt)
{
    CalculateAll();
    CGridView& list = List(LoadCaseFolder);
    constexpr int box = CGridView04::SelfWeightColumn;
    const CNoticeWatch watch(Store());
    const int steps = UndoSteps();

    Click(list, kFirst, box);
    EXPECT_EQ(watch.stepsAtNotice, std::vector<int>{steps}) << "2021 before the switch is stored";
    EXPECT_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 0).selfWeight, 0);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // RowTexts begins at column 1, so the text of a column stands one place lower in the vector.
    EXPECT_EQ(RowTexts(list, kFirst)[box - 1], QStringLiteral("0"));
    EXPECT_EQ(Text(list, kFirst, list.DataColumns()), QStringLiteral("NO"));

    // Without results the switch is stored without a notice; the space bar clicks it too.
    Click(list, kFirst, box);
    EXPECT_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 0).selfWeight, 1);
    // The key acts on the cell that the click before it made current.
    Key(Qt::Key_Space);
    EXPECT_EQ(RecordAt<CDBLastfall>(LoadCaseFolder, 0).selfWeight, 0);
    // Only the first switch met results; the two after it found none left and added no notice.
    EXPECT_EQ(watch.stepsAtNotice.size(), 1U);
    EXPECT_EQ(UndoSteps(), steps + 3);

    // The second load case kept its results.
    EXPECT_EQ(Text(list, kFirst + 1, list.DataColumns()), QStringLiteral("OK"));
}

TEST_F(CGridViewListTest, DeletingThreeSelectedBundlesIsOneUndoStep)
{
    CGridView& list = List(BundleFolder);
    const std::vector<int> bundles = Records(BundleFolder);
    const std::string last = Store().GetObjectAt(bundles.back())->GetName();
    const int protocol = Records(ProtocolFolder).front();
    // Makes sure the entry exists beforehand; otherwise the -1 expected after the deletion would
    // prove nothing.
    ASSERT_GE(dynamic_cast<CDBAusgabe&>(*Store().GetObjectAt(protocol)).FindObjectEntry(bundles[0]), 0);
    const int steps = UndoSteps();

    Drag(list, kFirst, kFirst + 2);
    // The answer has to be in place before DeleteRows runs, because the deletion asks for
    // confirmation.
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&list);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(Records(BundleFolder), std::vector<int>{bundles.back()});
    EXPECT_EQ(Column(list, 0), std::vector<QString>{"1"}) << "the remaining row is numbered from 1";
    EXPECT_EQ(Column(list, kName), std::vector<QString>{QString::fromStdString(last)});
    EXPECT_EQ(Store().GetObjectAt(bundles[0]), nullptr) << "a placeholder until the next save";
    EXPECT_EQ(dynamic_cast<CDBAusgabe&>(*Store().GetObjectAt(protocol)).FindObjectEntry(bundles[0]), -1);
    // The ids in the drawing follow the rows: the bundle left over was 3 and is now 0.
    EXPECT_EQ(IdsOfKind(GroupBundle), std::vector<int>{0}) << "the building shows the bundle left";

    Frame().OnUndo();
    // A single undo brings all three back under their old store indices.
    EXPECT_EQ(Records(BundleFolder), bundles);
    EXPECT_EQ(Column(List(BundleFolder), 0), (std::vector<QString>{"1", "2", "3", "4"}));
}

TEST_F(CGridViewListTest, SelectedBundleRowsAndPickedBundlesFollowEachOther)
{
    CGridView& list = List(BundleFolder);
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), BundleListView);
    EXPECT_EQ(app->GetDrawingBoard().GetViewMode(), CDrawingBoard::ViewModeSpatial);
    // The steps below address these four groups, so the test stops here if one is missing.
    ASSERT_EQ(IdsOfKind(GroupBundle), (std::vector<int>{0, 1, 2, 3}));

    Drag(list, kFirst + 1, kFirst + 2);
    EXPECT_EQ(Highlighted(), (std::set<int>{GroupOf(GroupBundle, 1), GroupOf(GroupBundle, 2)}));
    // A plain click replaces the selection made by the drag, so only one bundle stays highlighted.
    Click(list, kFirst + 3, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupBundle, 3)});

    PickGroup(GroupOf(GroupBundle, 0));
    EXPECT_EQ(list.GetSelectedDataIndices(), std::vector<int>{0});
    // With Shift the picked bundle joins the selection; the plain pick before it had replaced the
    // selected row 3 by row 0.
    PickGroup(GroupOf(GroupBundle, 2), Qt::ShiftModifier);
    EXPECT_EQ(list.GetSelectedDataIndices(), (std::vector<int>{0, 2}));
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/bundle_list.png")));
}

TEST_F(CGridViewListTest, RowsWithoutARecordAreLeftAlone)
{
    CGridView& list = List(SectionFolder);
    const std::vector<int> sections = Records(SectionFolder);
    // The second record goes while the list still shows it.
    Store().BeginChange();
    // Written straight to the store with no update of the views, which is what leaves the list one
    // row behind.
    Store().SetObject(sections[1], nullptr);
    Store().EndChange();
    const int steps = UndoSteps();

    TypeInto(list, kFirst + 1, kName, QStringLiteral("Ohne"));
    EXPECT_EQ(UndoSteps(), steps) << "the row has no record";
    EXPECT_EQ(Column(list, kName).size(), 1U) << "the refill shows the records there are";

    CGridView& bundles = List(BundleFolder);
    Drag(bundles, kFirst + 2, kFirst + 3);
    Store().BeginChange();
    Store().SetObject(Records(BundleFolder).back(), nullptr);
    // Not a repetition: Records is collected again, so the first call removes the fourth bundle
    // and this one the third, the two rows selected above.
    Store().SetObject(Records(BundleFolder).back(), nullptr);
    Store().EndChange();
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&bundles);
    // Two bundles were left before DeleteRows ran, and the same two must be there afterwards.
    EXPECT_EQ(Records(BundleFolder).size(), 2U) << "no record is deleted for rows without one";
}

TEST_F(CGridViewListTest, EveryListModelPassesTheItemModelTester)
{
    for (const int folder : {SectionFolder, BundleFolder, LoadCaseFolder, CombinationFolder, ProtocolFolder}) {
        SCOPED_TRACE(folder);
        CGridView& list = List(folder);
        // Lives for one round of the loop and watches the model through the rename, the deletion
        // and both undos; in Fatal mode the first broken model rule aborts the test program.
        QAbstractItemModelTester tester(&list.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        TypeInto(list, kFirst, kName, QStringLiteral("Neu"));
        // A drag that starts and ends on the same row selects just that row.
        Drag(list, kFirst, kFirst);
        messages.ScriptAnswers({EMessageAnswer::Yes});
        CGridFrame::DeleteRows(&list);
        // The first undo restores the deleted record and the second its old name, so the next
        // folder starts from the project as SetUp built it.
        Frame().OnUndo();
        Frame().OnUndo();
    }
}

} // namespace
