// The table base on the wall-point table (title row 0, heading row 1, data rows from
// row 2, the new row last): editing, Enter, selection, deletion, widths and colours.

#include "CellFit.h"
#include "InputTableTestSupport.h"
#include "SectionInputTables.h"
#include "TableFixture.h"

#include "CGridFrame.h"

#include "analysis/DrawingGroups.h"
#include "database/CDrawingBoard.h"
#include "geometry/StringTable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numeric>

namespace {

using EKind = CRecordingMessages::EKind;

constexpr int kHeading = 1;
constexpr int kFirst = 2; // the first data row
constexpr int kNewRow = 5; // with three points

// The messages that the model tester reports.
std::vector<std::string> g_modelFailures;

void RecordModelFailures(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QStringLiteral("FAIL")))
        g_modelFailures.push_back(message.toStdString());
}

class CGridViewTest : public CTableFixture
{
protected:
    void SetUp() override
    {
        AddCurrent(CID_DBEinzelquerschnitt, "Q1");
        SetPoints({CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 1.0, 0.0), CWandpunkt(3, 1.0, 2.0)});
        table = std::make_unique<CGridView07>(Links());
        table->resize(401, 300);
        // Filled before it is shown, so that the focus its window brings offers the first cell.
        table->TransferData(false);
        table->show();
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
        table->setFocus();
        messages.Clear();
    }
    CDBEinzelquerschnitt& Section() { return dynamic_cast<CDBEinzelquerschnitt&>(*store.GetCurrentObject()); }
    std::vector<CWandpunkt>& Points() { return Section().section.points; }
    // Writes the points as one change, as a table would.
    void SetPoints(const std::vector<CWandpunkt>& points)
    {
        CDBEinzelquerschnitt copy(Section());
        copy.section.points = points;
        store.BeginChange();
        store.SetObject(store.GetCurrentIndex(), &copy);
        store.EndChange();
    }

    QString Text(int row, int column) const { return table->GetModel().GetText(row, column); }
    QTableView& FrozenRows() const { return *table->findChild<QTableView*>(QStringLiteral("FrozenRows")); }
    // Presses, moves or releases the mouse over a cell as the user sees it: the title and the
    // heading rows in the frozen rows above the body.
    void Mouse(QTest::MouseAction action, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView& view = row <= kHeading ? FrozenRows() : *table;
        const QPoint at = view.visualRect(table->GetModel().index(row, column)).center();
        if (action == QTest::MouseMove)
            QTest::mouseMove(view.viewport(), at);
        else
            QTest::mouseEvent(action, view.viewport(), Qt::LeftButton, modifiers, at);
    }
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = {}) { Mouse(QTest::MouseClick, row, column, modifiers); }
    void Drag(int fromRow, int toRow)
    {
        Mouse(QTest::MousePress, fromRow, 0);
        Mouse(QTest::MouseMove, toRow, 0);
        Mouse(QTest::MouseRelease, toRow, 0);
    }
    std::pair<int, int> Current() const { return {table->currentIndex().row(), table->currentIndex().column()}; }
    int UndoSteps() const { return store.CanUndoRedo(EUndoRedo::Undo); }
    int Notices() const
    {
        int count = 0;
        for (const auto& shown : messages.Shown())
            count += shown.kind == EKind::Stop && shown.text == GetText(2021) ? 1 : 0;
        return count;
    }
    bool IsHighlighted(int point)
    {
        StcVkGeoGroup group;
        return board.GetDrawing().GetGroup(Points()[static_cast<std::size_t>(point)].graphic, group) &&
               group.Highlighted != 0;
    }

    std::unique_ptr<CGridView07> table;
};

TEST_F(CGridViewTest, TheModelPassesTheItemModelTester)
{
    g_modelFailures.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordModelFailures);
    {
        QAbstractItemModelTester tester(&table->GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
        SetPoints({CWandpunkt(1, 0.0, 0.0)});
        table->TransferData(false);
        SetPoints({});
        table->TransferData(false);
        std::vector<CWandpunkt> many;
        for (int i = 0; i < 40; ++i)
            many.emplace_back(i, i * 0.5, 1.0);
        SetPoints(many);
        table->TransferData(false);
        Click(kFirst + 1, 2);
        Type(QStringLiteral("4"));
        Key(Qt::Key_Return);
        table->SetActivationColors(true);
        Drag(kFirst, kFirst + 3);
        messages.ScriptAnswers({EMessageAnswer::Yes});
        CGridFrame::DeleteRows(table.get());
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(Points().size(), 36U);
    EXPECT_TRUE(g_modelFailures.empty()) << g_modelFailures.front();
}

TEST_F(CGridViewTest, AFillLaysOutTheRowsOnceAndReportsItsCellsOnce)
{
    EXPECT_EQ(table->GetModel().rowCount(), 6);
    EXPECT_EQ(Text(0, 0), QStringLiteral("Tabelle Wandpunkte"));
    EXPECT_EQ(Text(kHeading, 2), QStringLiteral("y [m]"));
    EXPECT_EQ(table->rowSpan(0, 0), 1);
    EXPECT_EQ(table->columnSpan(0, 0), 4) << "the title covers the label and the data columns";
    EXPECT_EQ(Text(kFirst + 2, 0), QStringLiteral("3"));
    EXPECT_EQ(Text(kNewRow, 0), QString()) << "the new row has no number";
    EXPECT_EQ(table->NewRow(), kNewRow);
    EXPECT_EQ(table->DataRowCount(), 3);

    QSignalSpy changed(&table->GetModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&table->GetModel(), &QAbstractItemModel::rowsInserted);
    SetPoints({CWandpunkt(5, 2.0, 0.0), CWandpunkt(6, 3.0, 0.0), CWandpunkt(7, 4.0, 1.0)});
    table->TransferData(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(Text(kFirst, 1), QStringLiteral("5"));

    SetPoints({CWandpunkt(5, 2.0, 0.0), CWandpunkt(6, 3.0, 0.0), CWandpunkt(7, 4.0, 1.0), CWandpunkt(8, 5.0, 1.0)});
    changed.clear();
    table->TransferData(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(Text(kFirst + 3, 0), QStringLiteral("4"));
}

// What the store keeps after a typed text ends with Enter.
struct StcValueCase
{
    const char* typed;
    double y;    // expected y of the first point (it was 0)
    bool stored; // one undo step
};

TEST_F(CGridViewTest, AnEditedValueIsReadWithItsColumnsDecimals)
{
    const StcValueCase cases[] = {
        {"2,5", 2.5, true},          // the comma is the decimal point
        {"1.23456", 1.235, true},    // three decimals
        {"-0,75", -0.75, true},
        {"abc", 0.0, false},         // no number: the old value
        {"0.0004", 0.0, false},      // rounds to the stored value
        {"nan", 0.0, false},
        {"inf", 0.0, false},
    };
    for (const StcValueCase& c : cases) {
        SCOPED_TRACE(c.typed);
        SetPoints({CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 1.0, 0.0), CWandpunkt(3, 1.0, 2.0)});
        table->TransferData(false);
        const int steps = UndoSteps();
        Click(kFirst, 2);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        EXPECT_FALSE(table->IsEditing());
        EXPECT_DOUBLE_EQ(Points()[0].y, c.y);
        EXPECT_EQ(UndoSteps(), steps + (c.stored ? 1 : 0));
        // The refill shows what the store holds, also where the text was refused.
        EXPECT_EQ(Text(kFirst, 2).toDouble(), c.y);
    }
    EXPECT_EQ(Notices(), 0) << "the section has no results";
}

// Whole numbers: read at the column's decimals, truncated, within 32 bits.
TEST_F(CGridViewTest, AWholeNumberCellTruncatesAndRefusesWhatIsNoWholeNumber)
{
    const std::pair<const char*, int> cases[] = {
        {"7.9", 7},        // truncated toward zero
        {"12,2", 12},
        {"-3", 1},         // the table refuses negative numbers
        {"1e12", 1},       // beyond 32 bits
        {"2147483648", 1}, // one beyond the largest 32-bit number
        {"2147483647", 2147483647},
        {"nan", 1},
        {"", 1},
    };
    for (const auto& [typed, number] : cases) {
        SCOPED_TRACE(typed);
        SetPoints({CWandpunkt(1, 0.0, 0.0)});
        table->TransferData(false);
        Click(kFirst, 1);
        Key(Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Type(QString::fromUtf8(typed));
        if (QString::fromUtf8(typed).isEmpty())
            Key(Qt::Key_Delete);
        Key(Qt::Key_Return);
        EXPECT_EQ(Points()[0].number, number);
        EXPECT_EQ(Text(kFirst, 1), QString::number(number));
    }
}

TEST_F(CGridViewTest, AnEditEndingWithItsStartingTextStoresNothing)
{
    Section().section.valid = 1;
    const int steps = UndoSteps();
    // Typed over with the same text.
    Click(kFirst, 2);
    Type(QStringLiteral("0.000"));
    Key(Qt::Key_Return);
    // Typed into and deleted again.
    Click(kFirst + 1, 3);
    Key(Qt::Key_F2);
    Key(Qt::Key_End);
    Type(QStringLiteral("9"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Tab);
    // Another text of the same value changes no record.
    Click(kFirst + 2, 2);
    Type(QStringLiteral("1"));
    Key(Qt::Key_Return);

    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Notices(), 0);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Section().section.valid, 1U) << "the results stay";
    EXPECT_EQ(Text(kFirst + 2, 2), QStringLiteral("1.000"));
}

TEST_F(CGridViewTest, AChangeOfASectionWithResultsShowsTheNoticeFirstAndUndoRestoresIt)
{
    Section().section.valid = 1;
    const int steps = UndoSteps();
    Click(kFirst, 2);
    Type(QStringLiteral("2,5"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Notices(), 1);
    EXPECT_DOUBLE_EQ(Points()[0].y, 2.5);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(Section().section.valid, 0U) << "the change drops the results";

    // Without results no notice.
    Click(kFirst, 3);
    Type(QStringLiteral("4"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Notices(), 1);

    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    table->TransferData(false);
    EXPECT_DOUBLE_EQ(Points()[0].y, 0.0);
    EXPECT_DOUBLE_EQ(Points()[0].z, 0.0);
    EXPECT_EQ(Text(kFirst, 2), QStringLiteral("0.000"));
}

// Where Enter leads from a cell, with and without an edit open (rows: data 2 to 4, new row 5).
struct StcEnterCase
{
    int row;
    int column;
    const char* typed; // nullptr: no edit
    int toRow;
    int toColumn;
};

TEST_F(CGridViewTest, EnterMovesRightAndWrapsToTheNextRowAlsoAfterAnEdit)
{
    const StcEnterCase cases[] = {
        {kFirst, 1, nullptr, kFirst, 2},
        {kFirst, 3, nullptr, kFirst + 1, 1}, // the last data column wraps to the next row
        {kFirst + 2, 3, nullptr, kNewRow, 1},
        {kNewRow, 2, nullptr, kNewRow, 3},
        {kNewRow, 3, nullptr, kNewRow, 1}, // the last row wraps to its own first column
        {kFirst, 1, "5", kFirst, 2},
        {kFirst, 3, "4", kFirst + 1, 1},
        {kNewRow, 2, "4", kNewRow, 3},
        {kNewRow, 3, "4", kNewRow, 1},
    };
    for (const StcEnterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << (c.typed ? " typed" : ""));
        table->NewRowBuffer() = {"", "", ""};
        table->TransferData(false);
        Click(c.row, c.column);
        if (c.typed) {
            Type(QString::fromUtf8(c.typed));
            ASSERT_TRUE(table->IsEditing());
        }
        Key(Qt::Key_Return);
        EXPECT_EQ(Current(), std::make_pair(c.toRow, c.toColumn));
        EXPECT_FALSE(table->IsEditing());
        EXPECT_EQ(Points().size(), 3U) << "an incomplete new row appends nothing";
    }
    EXPECT_EQ(Points()[0].number, 5);
    EXPECT_DOUBLE_EQ(Points()[0].z, 4.0);
}

TEST_F(CGridViewTest, EnterThroughTheNewRowProposesAndAppendsThenGoesToTheNewRow)
{
    SetPoints({});
    table->TransferData(false);
    const int newRow = kFirst;
    Click(newRow, 1);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(newRow, 1), QStringLiteral("0"));
    EXPECT_EQ(Text(newRow, 2), QStringLiteral("0.000"));
    EXPECT_TRUE(Points().empty());
    Key(Qt::Key_Return);
    ASSERT_EQ(Points().size(), 1U);
    EXPECT_EQ(Points()[0].number, 0);
    EXPECT_EQ(Current(), std::make_pair(newRow + 1, 1)) << "column 1 of the new row below";
    EXPECT_EQ(Text(newRow + 1, 1), QString()) << "the buffer is empty again";

    // A typed number ends the row: Enter in the editor appends and leads to the new row.
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Type(QStringLiteral("2,5"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Points().size(), 2U);
    EXPECT_DOUBLE_EQ(Points()[1].z, 2.5);
    EXPECT_EQ(Current(), std::make_pair(newRow + 2, 1));
}

TEST_F(CGridViewTest, OnlyWholeDataRowsCanBeSelected)
{
    // A drag starting in the heading row and a click on the new row are refused.
    Drag(kHeading, kFirst + 1);
    EXPECT_FALSE(table->HasSelectedRows());
    Click(kNewRow, 0);
    EXPECT_FALSE(table->HasSelectedRows());

    Drag(kFirst, kFirst + 2);
    EXPECT_EQ(table->GetSelectedRows(), (std::vector<int>{2, 3, 4}));
    Click(kFirst + 1, 0);
    Click(kFirst + 2, 0, Qt::ShiftModifier);
    EXPECT_EQ(table->GetSelectedDataIndices(), (std::vector<int>{1, 2}));

    // A click on a column heading changes nothing; a click into a cell clears the selection.
    Click(kHeading, 2);
    EXPECT_EQ(table->GetSelectedDataIndices(), (std::vector<int>{1, 2}));
    Click(kFirst, 2);
    EXPECT_FALSE(table->HasSelectedRows());
    EXPECT_EQ(Current(), std::make_pair(kFirst, 2));
}

// A table of its own selection rule: any cell it is asked for selects that cell's row.
class CRowOfCellTable final : public CGridView07
{
public:
    using CGridView07::CGridView07;

protected:
    bool CanChangeSelection(StcGridRange* range, bool dragging, bool key) override
    {
        if (range && !range->IsWholeRows())
            *range = StcGridRange::Rows(range->top, range->top);
        return CGridView07::CanChangeSelection(range, dragging, key);
    }
};

TEST_F(CGridViewTest, ACellThatCannotBeCurrentAsksForItselfAndTheTableMayTakeItsRow)
{
    const int filler = table->DataColumns() + 1;
    Click(kFirst + 1, filler);
    EXPECT_FALSE(table->HasSelectedRows()) << "the base takes whole rows only";
    EXPECT_EQ(Current(), std::make_pair(kFirst, 1)) << "the current cell stays";

    CRowOfCellTable own(Links());
    own.resize(401, 300);
    own.show();
    own.TransferData(false);
    const QPoint at = own.visualRect(own.GetModel().index(kFirst + 1, filler)).center();
    QTest::mouseClick(own.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(own.GetSelectedRows(), (std::vector<int>{kFirst + 1}));
    // Without a current cell the arrow keys move the selected row.
    own.selectionModel()->clearCurrentIndex();
    QTest::keyClick(&own, Qt::Key_Down);
    EXPECT_EQ(own.GetSelectedRows(), (std::vector<int>{kFirst + 2}));
    QTest::keyClick(&own, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(own.GetSelectedRows(), (std::vector<int>{kFirst + 2})) << "the new row is never selected";
    QTest::keyClick(&own, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(own.GetSelectedRows(), (std::vector<int>{kFirst + 1, kFirst + 2}));
}

TEST_F(CGridViewTest, SelectingRowsWhileEditingLosesTheTypedText)
{
    const int steps = UndoSteps();
    Click(kFirst, 2);
    Type(QStringLiteral("55"));
    ASSERT_TRUE(table->IsEditing());
    Click(kFirst + 1, 0);
    EXPECT_FALSE(table->IsEditing());
    EXPECT_EQ(table->GetSelectedDataIndices(), (std::vector<int>{1}));
    EXPECT_EQ(Text(kFirst, 2), QStringLiteral("0.000"));
    EXPECT_DOUBLE_EQ(Points()[0].y, 0.0);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(CGridViewTest, SelectedRowsHighlightTheirGroupsAndPickedGroupsSelectRows)
{
    table->ShowInGraphics();
    EXPECT_EQ(board.GetViewType(), 6);
    Drag(kFirst, kFirst + 1);
    EXPECT_TRUE(IsHighlighted(0));
    EXPECT_TRUE(IsHighlighted(1));
    EXPECT_FALSE(IsHighlighted(2));
    Click(kFirst + 2, 0);
    EXPECT_FALSE(IsHighlighted(0));
    EXPECT_TRUE(IsHighlighted(2));

    CGeoDrawing& drawing = board.GetDrawing();
    drawing.HighlightGroupsOfKind(GroupWallPoint, 0, 0);
    drawing.HighlightGroup(Points()[0].graphic, 1, 0);
    drawing.HighlightGroup(Points()[1].graphic, 1, 0);
    table->SelectRowsFromGraphics();
    EXPECT_EQ(table->GetSelectedDataIndices(), (std::vector<int>{0, 1}));
}

TEST_F(CGridViewTest, PickedGroupsSelectExactlyTheirRowsWhateverWasSelectedBefore)
{
    table->ShowInGraphics();
    CGeoDrawing& drawing = board.GetDrawing();
    // None, the first, the last, a run at the end, two apart, all.
    const std::vector<int> cases[] = {{}, {0}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
    const QAbstractItemModel& model = table->GetModel();
    const QItemSelection newRow(model.index(kNewRow, 0), model.index(kNewRow, model.columnCount() - 1));
    for (const std::vector<int>& picked : cases) {
        table->SelectAllDataRows(true);
        table->selectionModel()->select(newRow, QItemSelectionModel::Select);
        drawing.HighlightGroupsOfKind(GroupWallPoint, 0, 0);
        std::vector<int> expected;
        for (const int point : picked) {
            drawing.HighlightGroup(Points()[static_cast<std::size_t>(point)].graphic, 1, 0);
            expected.push_back(kFirst + point);
        }
        expected.push_back(kNewRow); // outside the data rows: left as it was
        table->SelectRowsFromGraphics();
        EXPECT_EQ(table->GetSelectedRows(), expected);
    }
}

TEST_F(CGridViewTest, DeletingSelectedRowsIsOneUndoStepAfterYes)
{
    Drag(kFirst, kFirst + 2);
    const int steps = UndoSteps();
    messages.ScriptAnswers({EMessageAnswer::No});
    CGridFrame::DeleteRows(table.get());
    ASSERT_EQ(messages.Shown().size(), 1U);
    EXPECT_EQ(messages.Shown()[0].text, GetText(2022));
    EXPECT_EQ(Points().size(), 3U);
    EXPECT_EQ(UndoSteps(), steps);

    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(table.get());
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_FALSE(table->HasSelectedRows()) << "no row takes the place of the deleted ones";
    EXPECT_EQ(table->GetModel().rowCount(), kFirst + 1) << "headings and the new row";

    ASSERT_TRUE(store.UndoRedo(EUndoRedo::Undo));
    EXPECT_EQ(Points().size(), 3U);
}

// Column widths: W = the width of the cells' area (the window inside its frame, beside a
// vertical scroll bar), at least 50; u = W / 20; each column trunc(u × factor); the filler
// takes what the others leave of that area.
TEST_F(CGridViewTest, ColumnWidthsFollowTheWindowWidth)
{
    StcGridLayout layout;
    layout.number = 1;
    layout.title = 0; // no title: no text widens a column
    layout.columns = {{.width = 6}, {.width = 3}, {.width = 1}};
    CGridView view(layout, Links());
    view.show();
    const struct
    {
        int cells; // the width inside the frame; the rows need no scroll bar
        std::vector<int> widths;
    } cases[] = {
        {400, {120, 60, 20}}, // u = 20
        {51, {15, 7, 2}},     // u = 2.55
        {50, {15, 7, 2}},     // u = 2.5
        {39, {15, 7, 2}},     // laid out for 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        view.resize(c.cells + 2 * view.frameWidth(), 100);
        view.AdjustColumnWidths();
        ASSERT_EQ(view.viewport()->width(), c.cells);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(view.columnWidth(column), c.widths[static_cast<std::size_t>(column)]) << column;
        const int sum = std::accumulate(c.widths.begin(), c.widths.end(), 0);
        EXPECT_EQ(view.columnWidth(3), c.cells - sum) << "the filler";
    }

    // A shown table follows its window.
    table->resize(800 + 2 * table->frameWidth(), 300);
    QApplication::processEvents();
    EXPECT_EQ(table->columnWidth(0), 40);
    EXPECT_EQ(table->columnWidth(3), 120);
    EXPECT_EQ(table->columnWidth(4), table->viewport()->width() - 40 - 3 * 120);
}

// A column is as wide as its widest text, and takes its share of the window again when that
// text changes or its row goes.
TEST_F(CGridViewTest, AColumnWidensToItsWidestTextAndNarrowsBackWhenItChangesOrGoes)
{
    constexpr int kY = 2;
    const std::vector<CWandpunkt> three = Points();
    const int share = table->columnWidth(kY);
    const std::vector<CWandpunkt> wideFirst = {CWandpunkt(1, -123456789012.5, 0.0), three[1], three[2]};
    const std::vector<CWandpunkt> wideLast = {three[0], three[1], CWandpunkt(3, -123456789012.5, 2.0)};
    const struct
    {
        const char* name;
        std::vector<CWandpunkt> wide;
        std::vector<CWandpunkt> after;
    } cases[] = {
        {"the widest value changes", wideFirst, three},
        {"the row of the widest value goes", wideLast, {three[0], three[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPoints(c.wide);
        table->TransferData(false);
        EXPECT_GT(table->columnWidth(kY), share);
        EXPECT_EQ(CutCells(*table), std::vector<std::string>());
        SetPoints(c.after);
        table->TransferData(false);
        EXPECT_EQ(table->columnWidth(kY), share);
        EXPECT_EQ(CutCells(*table), std::vector<std::string>());
    }
}

TEST_F(CGridViewTest, TheHeadingsStayInViewWhileTheBodyScrolls)
{
    std::vector<CWandpunkt> many;
    for (int i = 0; i < 60; ++i)
        many.emplace_back(i + 1, i * 0.25, 0.0);
    SetPoints(many);
    table->TransferData(false);
    table->resize(401, 200);
    QApplication::processEvents();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    QTableView& frozen = FrozenRows();
    EXPECT_TRUE(frozen.isVisible());
    EXPECT_EQ(frozen.indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_EQ(frozen.indexAt(QPoint(2, frozen.height() - 2)).row(), kHeading);
    EXPECT_TRUE(table->grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_grid_scrolled.png")));

    // Going up to the first data row brings it just below the headings.
    table->setCurrentIndex(table->GetModel().index(kFirst + 1, 2));
    Key(Qt::Key_Up);
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Current(), std::make_pair(kFirst, 2));
}

TEST_F(CGridViewTest, TheTitleFollowsTheFocus)
{
    const QColor highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
    const auto title = [this] { return table->GetModel().GetCell(0, 0).background; };
    table->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(title(), highlight);
    QLineEdit other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QApplication::processEvents();
    EXPECT_NE(title(), highlight);
    EXPECT_NE(title(), table->palette().color(QPalette::Base)) << "still a title";
    EXPECT_EQ(table->GetModel().GetCell(0, 3).background, title()) << "the whole title";
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    table->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(title(), highlight);

    Click(kFirst + 1, 0);
    Click(kFirst + 2, 2);
    Click(kFirst + 1, 0);
    EXPECT_TRUE(table->grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_grid_wall_points.png")));
}

} // namespace
