// The project table typed as the user types: its fixed rows, the values it refuses, message
// 2021 before every stored change and never for an edit that changes nothing, and undo.

#include "InputTableTestSupport.h"

#include "CGridView01.h"

#include "database/CDBProjekt.h"

#include <QAbstractItemModelTester>

#include <cmath>

namespace {

constexpr int kProjectTable = 1;
// The rows are named by the table's own constants. The first test ties them to positions by
// comparing rows 1 to 6 with literal texts.
constexpr int kE = CGridView01::ElasticModulusRow;
constexpr int kG = CGridView01::ShearModulusRow;
constexpr int kUnitWeight = CGridView01::UnitWeightRow;
constexpr int kDivision = CGridView01::MinimumDivisionRow;
constexpr int kValue = CGridView01::ValueColumn;

class CGridView01Test : public CInputTableTest
{
protected:
    void SetUp() override
    {
        // A failed start ends SetUp here, and the test body is then not run.
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        Select(0);
        // The pending resize and selection events must be handled before a test clicks cells or
        // measures column widths.
        QApplication::processEvents();
        // Drops whatever the start has shown, so that Notices() counts only the messages of the
        // test itself.
        messages.Clear();
    }

    // Looks record 0 up at each call, so a check after a store or an undo reads the current
    // values.
    CDBProjekt& Project() { return dynamic_cast<CDBProjekt&>(*Store().GetObjectAt(0)); }
    // This function hides the inherited one of the same name, so the call must name the base
    // class.
    CGridView& Table() { return CInputTableTest::Table(kProjectTable); }
    // Clicks a value cell, types over it and ends the edit with Enter.
    void TypeInto(int row, const QString& text)
    {
        Click(Table(), row, kValue);
        Type(text);
        Key(Qt::Key_Return);
    }
};

TEST_F(CGridView01Test, SixFixedRowsWithTwoBoldHeadingsAndFourValueCells)
{
    CGridView& table = Table();
    EXPECT_EQ(Pane().GetActiveTable(), &table);
    EXPECT_EQ(table.GetTableId(), 3600);
    // The title in row 0 and the six fixed rows; the fourth column is the filler behind text,
    // value and unit.
    ASSERT_EQ(table.GetModel().rowCount(), 7);
    ASSERT_EQ(table.GetModel().columnCount(), 4);
    // The model holds a heading's text in all three columns, although the view spans them into one
    // cell. Row r of the table is compared with rows[r - 1], since the title is checked on its
    // own.
    const std::vector<std::vector<QString>> rows = {
        {"Materialdaten", "Materialdaten", "Materialdaten"},
        {"Elastizitätsmodul", "30000000.000", "kN/m^2"},
        {"Schubmodul", "9874000.000", "kN/m^2"},
        {"Wichte", "25.000", "kN/m^3"},
        {"Berechnungsparameter", "Berechnungsparameter", "Berechnungsparameter"},
        {"min. Teilung", "20", ""},
    };
    EXPECT_EQ(Text(table, 0, 0), QStringLiteral("Tabelle Projektbasisdaten"));
    EXPECT_EQ(table.columnSpan(0, 0), 3);
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        std::vector<QString> texts;
        for (int column = 0; column <= 2; ++column) {
            texts.push_back(Text(table, row, column));
            // Only the value column of the four value rows may be enabled; headings, labels and
            // units must not take an edit.
            const bool value = column == kValue && (row == kE || row == kG || row == kUnitWeight || row == kDivision);
            EXPECT_EQ(table.GetModel().GetCell(row, column).enabled, value) << "column " << column;
        }
        EXPECT_EQ(texts, rows[static_cast<std::size_t>(row - 1)]);
    }
    for (const int heading : {1, 5}) {
        EXPECT_EQ(table.columnSpan(heading, 0), 3) << "one heading across the three columns";
        EXPECT_TRUE(table.GetModel().GetCell(heading, 0).bold);
    }
    // Widths count in twentieths of the viewport, each cut to whole pixels. At 1010 pixels the
    // unit is 50.5, which gives 303, 151 and 50; the filler gets 1010 - 504 = 506 and so takes up
    // the lost fractions.
    const double unit = table.viewport()->width() / 20.0;
    const double factors[] = {6.0, 3.0, 1.0};
    int sum = 0;
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table.columnWidth(column), static_cast<int>(unit * factors[column]));
        sum += table.columnWidth(column);
    }
    EXPECT_EQ(table.columnWidth(3), table.viewport()->width() - sum) << "the filler takes the rest of the window";
    EXPECT_TRUE(table.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/project_table.png")));
}

// A text typed into a value cell, what the record then holds in that row's field, and what the
// cell shows after the refill.
struct StcProjectCase
{
    int row;
    const char* typed;
    // A double for every row, also for the division, which the record holds as a whole number.
    double stored;
    const char* shown;
    bool changes; // one undo step and one message 2021
};

TEST_F(CGridView01Test, ValuesFromOneAndDivisionsFromTwoAreStoredOthersShowTheOldValue)
{
    // The cases build on each other and must keep their order: a refused text expects the value
    // the last accepted one left, as "inf" finds the 1.0 stored by "1". 4294967298 is 2^32 + 2;
    // cut to 32 bits it would become 2, an allowed division, so the case shows that the range is
    // checked before the conversion.
    const StcProjectCase cases[] = {
        {kE, "3,5E7", 3.5e7, "35000000.000", true},   // the comma is the decimal point
        {kE, "0.5", 3.5e7, "35000000.000", false},    // below 1.0
        {kE, "1", 1.0, "1.000", true},                // 1.0 itself is taken
        {kE, "inf", 1.0, "1.000", false},             // not a number
        {kE, "nan", 1.0, "1.000", false},
        {kE, "abc", 1.0, "1.000", false},
        {kG, "0,9996", 1.0, "1.000", true},           // read with 3 decimals: 1.000
        {kG, "0,9994", 1.0, "1.000", false},          // read with 3 decimals: 0.999
        {kUnitWeight, "-25", 25.0, "25.000", false},
        {kUnitWeight, "78,5", 78.5, "78.500", true},
        {kDivision, "2.6", 3.0, "3", true},           // 2.6 + 0.51 reaches 3 before the truncation
        {kDivision, "2.4", 2.0, "2", true},           // 2.4 + 0.51 stays below 3
        {kDivision, "2.49", 3.0, "3", true},          // 2.49 + 0.51 reaches 3
        {kDivision, "1", 3.0, "3", false},            // below 2
        {kDivision, "-7", 3.0, "3", false},
        {kDivision, "4294967298", 3.0, "3", false},   // beyond 32 bits
        {kDivision, "1001", 3.0, "3", false},         // beyond what a file may hold
        {kDivision, "1000", 1000.0, "1000", true},
    };
    // Maps a table row to its field in the record. The default branch is the division row, the
    // only other one the cases use.
    const auto field = [this](int row) {
        switch (row) {
        case kE: return Project().E;
        case kG: return Project().G;
        case kUnitWeight: return Project().unitWeight;
        default: return static_cast<double>(Project().minDivision);
        }
    };
    for (const StcProjectCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Steps and messages are counted afresh for each case, since accepted cases before it have
        // already added theirs.
        const int steps = UndoSteps();
        messages.Clear();
        TypeInto(c.row, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(field(c.row), c.stored);
        EXPECT_EQ(Text(Table(), c.row, kValue), QString::fromUtf8(c.shown));
        EXPECT_EQ(UndoSteps(), steps + (c.changes ? 1 : 0));
        EXPECT_EQ(Notices(), c.changes ? 1 : 0);
    }
}

TEST_F(CGridView01Test, AnEditThatChangesNothingShowsNoNoticeAndAddsNoUndoStep)
{
    // Three of these edits end with a text the record's value may be written in, so the comparison
    // has to be by value: "3E7" differs from the shown text but is the same number.
    const int steps = UndoSteps();
    // The shown text, its exponent form, and the shown text with a decimal comma.
    for (const char* typed : {"30000000.000", "3E7", "30000000,000"}) {
        SCOPED_TRACE(typed);
        TypeInto(kE, QString::fromUtf8(typed));
        EXPECT_EQ(Text(Table(), kE, kValue), QStringLiteral("30000000.000"));
    }
    // F2 and Enter: an edit that ends with the text it began with.
    Click(Table(), kDivision, kValue);
    Key(Qt::Key_F2);
    Key(Qt::Key_Return);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Notices(), 0);
    // Nothing was stored at all, so the project does not count as changed either.
    EXPECT_FALSE(Store().HasChanges());
}

TEST_F(CGridView01Test, EveryChangeIsAnnouncedBeforeItIsStoredAlsoWithoutResults)
{
    std::vector<int> indices;
    EXPECT_EQ(Store().CollectIndices(indices, CID_DBLastfall), 0) << "no load case has results to lose";
    // Must be set up before the typing, because it notes the number of undo steps at the moment
    // each notice appears.
    const CNoticeWatch watch(Store());
    const int steps = UndoSteps();
    TypeInto(kG, QStringLiteral("8E6"));
    TypeInto(kDivision, QStringLiteral("10"));
    // The second notice already finds one step more, the stored shear modulus, but not yet its
    // own. A notice after the store would give steps + 1 and steps + 2.
    EXPECT_EQ(watch.stepsAtNotice, (std::vector<int>{steps, steps + 1})) << "each notice before its store";
    EXPECT_EQ(UndoSteps(), steps + 2);
    EXPECT_DOUBLE_EQ(Project().G, 8e6);
    EXPECT_EQ(Project().minDivision, 10);
}

TEST_F(CGridView01Test, OneUndoRestoresTheOldValueInTheTableAndTheSecondaryShearFlagIsKept)
{
    // The flag is set through the store, as a step of its own. The undo below takes back only the
    // later edit of the unit weight.
    CDBProjekt withSecondaryShear(Project());
    withSecondaryShear.secondaryShear = 1;
    Store().BeginChange();
    Store().SetObject(0, &withSecondaryShear);
    Store().EndChange();

    TypeInto(kUnitWeight, QStringLiteral("18"));
    EXPECT_DOUBLE_EQ(Project().unitWeight, 18.0);
    EXPECT_EQ(Project().secondaryShear, 1) << "the table does not show the flag and keeps it";
    Frame().OnUndo();
    EXPECT_DOUBLE_EQ(Project().unitWeight, 25.0);
    EXPECT_EQ(Text(Table(), kUnitWeight, kValue), QStringLiteral("25.000"));
}

TEST_F(CGridView01Test, WithAnotherRecordSelectedTheTableNeitherFillsNorStores)
{
    CGridView& table = Table();
    // Record 1 is a folder, so the project is no longer current, while the reference to its table
    // stays in use.
    Select(1);
    CDBProjekt changed(Project());
    // Makes the record differ from the cells, which still show 30000000.000. A fill would show 2e7
    // and a store would write 3e7 back, so either would be noticed.
    changed.E = 2e7;
    Store().BeginChange();
    Store().SetObject(0, &changed);
    Store().EndChange();
    const int steps = UndoSteps();
    // false fills the table from the record, true stores the cells into it.
    table.TransferData(false);
    EXPECT_EQ(Text(table, kE, kValue), QStringLiteral("30000000.000")) << "what it showed last";
    table.TransferData(true);
    EXPECT_DOUBLE_EQ(Project().E, 2e7);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(CGridView01Test, TheModelPassesTheItemModelTester)
{
    // The tester watches the model's signals and answers from here on; in Fatal mode the first
    // inconsistency ends the run.
    QAbstractItemModelTester tester(&Table().GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    TypeInto(kE, QStringLiteral("2E7"));
    TypeInto(kDivision, QStringLiteral("x"));
    // The refused "x" added no undo step, so this one undo takes back "2E7" and the modulus is 3e7
    // again.
    Frame().OnUndo();
    Table().SetActivationColors(true);
    EXPECT_DOUBLE_EQ(Project().E, 3e7);
}

} // namespace
