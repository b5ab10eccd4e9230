// The load tables of a load case and the entry table of a combination, typed as a new user
// types: the empty layout, the proposals of Enter, the cells each load type uses, how cells and
// the new row read numbers, duplicating and deleting rows, message 2021, the rebuild of a
// combination with its messages, the rows in step with the load picture, every load type of a
// two-storey building calculated against the statics of a cantilever, and loads or a self-weight
// too large for the bar left uncalculated.

#include "InputTableTestSupport.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include "CGridView01.h"
#include "CGridViewList.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"
#include "database/CProjectFile.h"
#include "geometry/BinaryFile.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kVertical = 14;
constexpr int kHorizontal = 15;
constexpr int kEntries = 17;
constexpr int kFirstLoad = 3;  // title row 0, heading rows 1 and 2
constexpr int kFirstEntry = 2; // title row 0, heading row 1

// The building: one bundle of two storeys of 4.5 m, H = 9, whose cross-section is the closed
// box of centre-line sides 4 (along y) and 2 with 0.25 walls; its centroid and shear centre
// lie at (2, 1), wall 1 runs along y from (0, 0) and is 4 m long.
constexpr double kStoreyHeight = 4.5;
constexpr int kStoreys = 2;
constexpr double kH = kStoreyHeight * kStoreys;
constexpr double kYM = 2.0;
constexpr double kZM = 1.0;
constexpr double kWallLength = 4.0;

class CLoadTablesTest : public CInputTableTest
{
protected:
    void SetUp() override
    {
        StartWith(SectionFolder);
        CDBEinzelquerschnitt section(dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()));
        CSectionBuilder box;
        box.Ring({{0.0, 0.0}, {kWallLength, 0.0}, {kWallLength, 2 * kZM}, {0.0, 2 * kZM}}, 0.25);
        section.section.points = box.section.points;
        section.section.axes = box.section.axes;
        Write(section);
        AddThroughCommand(BundleFolder);
        CDBQuerbuendel bundle(dynamic_cast<CDBQuerbuendel&>(*Store().GetCurrentObject()));
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = kStoreyHeight;
        bundle.storeyCount = kStoreys;
        Write(bundle);
        Store().GetCurrentObject()->Prepare(); // as the bundle table does after each change
        AddLoadCase();
        messages.Clear();
    }

    void Write(const CDBObject& copy)
    {
        Store().BeginChange();
        Store().SetObject(Store().GetCurrentIndex(), &copy);
        Store().EndChange();
    }
    int AddLoadCase()
    {
        AddThroughCommand(LoadCaseFolder);
        loadCases.push_back(Store().GetCurrentIndex());
        return loadCases.back();
    }
    CDBLastfall& LoadCase(int k = 0) { return dynamic_cast<CDBLastfall&>(*Store().GetObjectAt(loadCases.at(static_cast<std::size_t>(k)))); }
    CDBLastkombi& Combination() { return dynamic_cast<CDBLastkombi&>(*Store().GetCurrentObject()); }
    std::vector<CEinwirkung>& Loads(int table, int k = 0)
    {
        return table == kVertical ? LoadCase(k).bundle.vertical : LoadCase(k).bundle.horizontal;
    }
    // Writes the loads of the current load case as one change, as the tables do.
    void SetLoads(int table, const std::vector<CEinwirkung>& loads)
    {
        CDBLastfall copy(dynamic_cast<CDBLastfall&>(*Store().GetCurrentObject()));
        (table == kVertical ? copy.bundle.vertical : copy.bundle.horizontal) = loads;
        Write(copy);
        Frame().UpdateViews(CMainFrame::UpdateTables);
    }
    // Types a load into the new row: the type from the list, then each cell ended with Enter.
    void TypeLoad(CGridView& table, const QString& type, const std::vector<std::pair<int, QString>>& cells)
    {
        Choose(table, table.NewRow(), 1, type);
        for (const auto& [column, text] : cells) {
            Click(table, table.NewRow(), column);
            Type(text);
            Key(Qt::Key_Return);
        }
    }
    // Makes the type cell of a row current without opening its list (a click would): a click
    // into the cell beside it, then the left arrow.
    void ToTypeCell(CGridView& table, int row)
    {
        Click(table, row, 2);
        Key(Qt::Key_Left);
        ASSERT_EQ(Current(table), std::make_pair(row, 1));
    }
    // Which of the columns 2 to 9 of a row can be typed into, as "1" and "0"; a closed cell
    // must be empty and on the button colour.
    std::string OpenCells(const CGridView& table, int row)
    {
        std::string open;
        for (int column = 2; column <= 9; ++column) {
            const CGridModel::StcCell& cell = table.GetModel().GetCell(row, column);
            open += cell.enabled ? '1' : '0';
            if (!cell.enabled) {
                EXPECT_EQ(cell.text, QString()) << "column " << column;
                EXPECT_EQ(cell.background, table.palette().color(QPalette::Button)) << "column " << column;
            } else {
                EXPECT_FALSE(cell.background.isValid()) << "column " << column << " is white";
            }
        }
        return open;
    }

    // The picture keeps the area it first showed; the user's "zoom all" shows all of it.
    void ShowWholePicture()
    {
        Frame().GetGraphicsPane()->GetCommand(ID_GRAPHICS_ZOOM_ALL)->trigger();
        QApplication::processEvents();
    }

    // "Alles berechnen" fails with the message alone: the load case keeps no results, the list of
    // load cases shows "NO", none of its tables shows a number beyond the doubles, and the
    // project saved through "Speichern" holds it as uncalculated.
    void ExpectCalculationRefused(const std::string& message)
    {
        messages.Clear();
        CalculateAll();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{message});
        EXPECT_FALSE(LoadCase().IsCalculated());
        Select(LoadCaseFolder);
        CGridView& list = Table(4);
        EXPECT_EQ(Text(list, kFirstEntry, list.DataColumns()), QStringLiteral("NO"));

        Select(loadCases[0]);
        const QRegularExpression beyond(R"(^\s*[-+]?(inf|nan))", QRegularExpression::CaseInsensitiveOption);
        QTabBar& tabs = *Pane().GetTabBar();
        for (int tab = 0; tab < tabs.count(); ++tab) {
            CGridView& table = Open(tabs.tabData(tab).toInt());
            for (int row = 0; row < table.GetModel().rowCount(); ++row) {
                for (int column = 0; column < table.GetModel().columnCount(); ++column)
                    EXPECT_FALSE(beyond.match(Text(table, row, column)).hasMatch())
                        << table.GetTableId() << " (" << row << ", " << column << ")";
            }
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("lasten.tvd");
        fileDialogs.ScriptPaths({path});
        Frame().UpdateCommands();
        Frame().GetCommand(ID_FILE_SAVE)->trigger();
        std::vector<std::uint8_t> file;
        ASSERT_TRUE(CProjectFile::ReadFile(path.toStdString(), file));
        // The load case is the file's last record; its bar-bundle block ends with the flag.
        CBinaryWriter record;
        LoadCase().Save(record);
        ASSERT_GE(file.size(), record.Bytes().size());
        EXPECT_TRUE(std::equal(record.Bytes().rbegin(), record.Bytes().rend(), file.rbegin()));
        std::uint32_t calculated = 1;
        std::memcpy(&calculated, file.data() + file.size() - sizeof calculated, sizeof calculated);
        EXPECT_EQ(calculated, 0U);
    }

    std::vector<int> loadCases; // their store indices
};

TEST_F(CLoadTablesTest, AnEmptyLoadCaseShowsTitleTwoHeadingRowsAndTheNewRow)
{
    const struct
    {
        int table;
        const char* title;
        std::vector<const char*> row1; // columns 0 to 9; "" where a cell is covered
        std::vector<const char*> row2;
        std::vector<double> widths;
    } cases[] = {
        {kVertical,
         "Tabelle vertikale Lasten",
         {" ", "Lasttyp", "Punktlast", "Streckenlast", "", "Abschnitt", "", "", "", ""},
         {"", "", "", "qa", "qe", "Etagen von/bis", "", "Wand", "Abstand [m]", "Länge [m]"},
         {1, 3.5, 2, 2, 2, 1, 1, 1, 2, 2}},
        {kHorizontal,
         "Tabelle horizontale Lasten",
         {" ", "Lasttyp", "Punktlast", "Streckenlast", "", "Hebelarme", "", "", "Abschnitt", ""},
         {"", "", "", "qa [kN/m]", "qe [kN/m]", "x [m]", "y [m]", "z [m]", "Abstand [m]", "Länge [m]"},
         {1, 3.5, 2, 2, 2, 1.5, 1.5, 1.5, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QAbstractItemModelTester model(&Table(c.table).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        CGridView& table = Open(c.table);
        EXPECT_EQ(table.GetModel().rowCount(), 4);
        EXPECT_EQ(Text(table, 0, 0), QString::fromUtf8(c.title));
        for (int column = 0; column <= 9; ++column) {
            EXPECT_EQ(Text(table, 1, column), QString::fromUtf8(c.row1[static_cast<std::size_t>(column)])) << column;
            EXPECT_EQ(Text(table, 2, column), QString::fromUtf8(c.row2[static_cast<std::size_t>(column)])) << column;
        }
        EXPECT_EQ(table.GetModel().GetCell(1, 3).alignment, Qt::AlignCenter);
        EXPECT_EQ(table.rowSpan(1, 1), 2);
        EXPECT_EQ(table.columnSpan(1, 3), 2);
        EXPECT_EQ(table.columnSpan(1, 5), c.table == kVertical ? 5 : 3);
        EXPECT_EQ(table.NewRow(), kFirstLoad);
        EXPECT_EQ(OpenCells(table, kFirstLoad), "11111111") << "no type chosen yet";
        const double unit = table.viewport()->width() / 20.0;
        for (int column = 0; column <= 9; ++column)
            EXPECT_EQ(table.columnWidth(column), static_cast<int>(unit * c.widths[static_cast<std::size_t>(column)])) << column;
        EXPECT_EQ(app->GetDrawingBoard().GetViewType(), c.table - 1);
    }
}

// Enter in the cells of an empty new row, no edit open: the first type, then "0.0" for a value
// and "1" for a storey or a wall in the cells an Fx load uses; the cursor passes the grey ones.
TEST_F(CLoadTablesTest, EnterThroughAnEmptyNewRowStoresAnFxLoad)
{
    CGridView& table = Open(kVertical);
    ToTypeCell(table, kFirstLoad);
    const std::pair<int, QString> steps[] = {{1, "Fx [kN]"}, {2, "0.0"}, {5, "1"}, {6, "1"}, {7, "1"}};
    for (const auto& [column, proposal] : steps) {
        EXPECT_EQ(Current(table).second, column);
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(table, kFirstLoad, column), proposal);
    }
    EXPECT_EQ(OpenCells(table, kFirstLoad), "10011110") << "qa, qe and the length are grey";
    EXPECT_TRUE(Loads(kVertical).empty()) << "the distance is missing";
    Key(Qt::Key_Return);
    ASSERT_EQ(Loads(kVertical).size(), 1U);
    const CEinwirkung& load = Loads(kVertical)[0];
    EXPECT_EQ(load.type, 0);
    EXPECT_EQ(load.storeyFrom, 0);
    EXPECT_EQ(load.storeyTo, 0);
    EXPECT_EQ(load.wall, 0);
    EXPECT_EQ(load.value, 0.0);
    EXPECT_EQ(load.a, 0.0);
    EXPECT_EQ(RowTexts(table, kFirstLoad), (std::vector<QString>{"Fx [kN]", "0.000", "", "", "1", "1", "1", "0.000", ""}));
    EXPECT_EQ(OpenCells(table, kFirstLoad), "10011110");
    EXPECT_EQ(Current(table), std::make_pair(kFirstLoad + 1, 1)) << "the length is passed over";
    EXPECT_EQ(RowTexts(table, table.NewRow()), std::vector<QString>(9)) << "emptied";

    // In the horizontal table the first type is Fy and every other proposal "0.0".
    CGridView& horizontal = Open(kHorizontal);
    ToTypeCell(horizontal, kFirstLoad);
    for (int cells = 0; cells < 4; ++cells) // type, value, x and z
        Key(Qt::Key_Return);
    ASSERT_EQ(Loads(kHorizontal).size(), 1U);
    EXPECT_EQ(RowTexts(horizontal, kFirstLoad), (std::vector<QString>{"Fy [kN]", "0.000", "", "", "0.000", "", "0.000", "", ""}));
}

// With a load above, Enter proposes the cells the row above shows; a typed text stays.
TEST_F(CLoadTablesTest, EnterProposesTheRowAboveAndLeavesATypedCell)
{
    CEinwirkung above = Vertical(0, 12.5, 1, 2, 0, 0.75);
    SetLoads(kVertical, {above});
    CGridView& table = Open(kVertical);
    EXPECT_EQ(RowTexts(table, kFirstLoad), (std::vector<QString>{"Fx [kN]", "12.500", "", "", "2", "3", "1", "0.750", ""}));
    const int row = table.NewRow();
    ToTypeCell(table, row);
    Key(Qt::Key_Return);
    Click(table, row, 2);
    Type("7");
    Key(Qt::Key_Return); // the edit ends and moves on to the first storey
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(RowTexts(table, row), (std::vector<QString>{"Fx [kN]", "7", "", "", "2", "3", "", "", ""}));
    // Enter on a cell that holds a text leaves it.
    Click(table, row, 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(table, row, 2), QStringLiteral("7"));
    Click(table, row, 7);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    ASSERT_EQ(Loads(kVertical).size(), 2U);
    const CEinwirkung& load = Loads(kVertical)[1];
    EXPECT_EQ(load.value, 7.0);
    EXPECT_EQ(load.storeyFrom, 1);
    EXPECT_EQ(load.storeyTo, 2);
    EXPECT_EQ(load.wall, 0);
    EXPECT_EQ(load.a, 0.75);
}

// Enter in the empty type cell of the new row moves on to the value, as Enter does in every
// other cell: whether the cell was reached by the keyboard (Enter proposes the type of the load
// above) or by a click that opened its list (Enter takes the list's item).
TEST_F(CLoadTablesTest, EnterInTheEmptyTypeCellMovesOnToTheValue)
{
    const struct
    {
        int table;
        bool listOpen;
        const char* type;
    } cases[] = {
        {kVertical, false, "Mx [kNm]"},
        {kHorizontal, false, "Fz [kN]"},
        {kVertical, true, "Fx [kN]"},
        {kHorizontal, true, "Fy [kN]"},
    };
    SetLoads(kVertical, {Vertical(1, 20.0, 0, 1)});
    SetLoads(kHorizontal, {HorizontalPoint(1, 10.0, kH, kYM, 0.0)});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.listOpen ? ", list open" : ""));
        CGridView& table = Open(c.table);
        table.NewRowBuffer().assign(9, "");
        table.TransferData(false);
        const int row = table.NewRow();
        if (c.listOpen) {
            Click(table, row, 1);
            ASSERT_NE(table.viewport()->findChild<QComboBox*>(), nullptr);
        } else {
            ToTypeCell(table, row);
        }
        Key(Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Text(table, row, 1), QString::fromUtf8(c.type));
        EXPECT_EQ(Current(table), std::make_pair(row, 2)) << "on to the value";
    }
}

// After an Mx load, whose row shows no wall, Enter proposes the storeys and the wall that the
// load holds: a new Fx load on the same wall needs no typing of the wall.
TEST_F(CLoadTablesTest, EnterProposesTheStoreysAndTheWallTheLastLoadHolds)
{
    const int from = 1, to = 1, wall = 2; // 0-based: storey 2 and wall 3 as the table counts
    SetLoads(kVertical, {Vertical(1, 20.0, from, to, wall)});
    CGridView& table = Open(kVertical);
    EXPECT_EQ(RowTexts(table, kFirstLoad), (std::vector<QString>{"Mx [kNm]", "20.000", "", "", "2", "2", "", "", ""}));
    const int row = table.NewRow();
    Choose(table, row, 1, QStringLiteral("Fx [kN]"));
    Click(table, row, 5);
    for (int cells = 0; cells < 3; ++cells) // storey from, storey to, wall
        Key(Qt::Key_Return);
    EXPECT_EQ(RowTexts(table, row), (std::vector<QString>{"Fx [kN]", "", "", "", "2", "2", "3", "", ""}));
}

// The cells each type uses (1) or leaves grey (0), columns value, qa, qe, then storey from, to
// and wall (vertical) or x, y, z (horizontal), then distance and length.
TEST_F(CLoadTablesTest, EachTypeOpensTheCellsOfTheComponentsItUses)
{
    const struct
    {
        int table;
        const char* type;
        const char* open;
    } cases[] = {
        {kVertical, "Fx [kN]", "10011110"},   {kVertical, "Mx [kNm]", "10011000"},
        {kVertical, "Mw [kNm^2]", "10011000"}, {kVertical, "qx [kN\\m]", "01111111"},
        {kHorizontal, "Fy [kN]", "10010100"},  {kHorizontal, "Fz [kN]", "10011000"},
        {kHorizontal, "My [kNm]", "10010000"}, {kHorizontal, "Mz [kNm]", "10010000"},
        {kHorizontal, "qy [kN\\m]", "01100111"}, {kHorizontal, "qz [kN\\m]", "01101011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CGridView& table = Open(c.table);
        // Every cell of the new row typed first, with a text that does not read: the cells the
        // type does not use are emptied and closed, the others keep their text.
        table.NewRowBuffer().assign(9, "x");
        table.TransferData(false);
        Choose(table, table.NewRow(), 1, QString::fromUtf8(c.type));
        EXPECT_EQ(OpenCells(table, table.NewRow()), c.open);
        for (int column = 2; column <= 9; ++column)
            EXPECT_EQ(Text(table, table.NewRow(), column), QString::fromLatin1(c.open[column - 2] == '1' ? "x" : ""));
        // With numbers in its open cells the load is stored, and its row opens the same cells.
        for (int column = 2; column <= 9; ++column) {
            if (c.open[column - 2] == '1')
                table.NewRowBuffer()[static_cast<std::size_t>(column - 1)] = "3";
        }
        table.TransferData(false);
        table.TransferData(true);
        ASSERT_EQ(table.DataRowCount(), static_cast<int>(Loads(c.table).size()));
        const int row = table.NewRow() - 1;
        EXPECT_EQ(Text(table, row, 1), QString::fromUtf8(c.type));
        EXPECT_EQ(OpenCells(table, row), c.open);
    }
}

TEST_F(CLoadTablesTest, SwitchingTheTypeGreysCellsAndKeepsTheirValues)
{
    SetLoads(kVertical, {Vertical(0, 10.0, 0, 1, 2, 1.5)});
    CGridView& table = Open(kVertical);
    Choose(table, kFirstLoad, 1, QStringLiteral("Mx [kNm]"));
    EXPECT_EQ(Loads(kVertical)[0].type, 1);
    EXPECT_EQ(OpenCells(table, kFirstLoad), "10011000") << "wall and distance grey";
    EXPECT_EQ(Loads(kVertical)[0].wall, 2);
    EXPECT_EQ(Loads(kVertical)[0].a, 1.5);
    Choose(table, kFirstLoad, 1, QStringLiteral("Fx [kN]"));
    EXPECT_EQ(RowTexts(table, kFirstLoad), (std::vector<QString>{"Fx [kN]", "10.000", "", "", "1", "2", "3", "1.500", ""}));
}

// A grey cell cannot become current: a click on it changes nothing, and the cell that stays
// current is framed in the highlight colour, so the user sees which cell F2 or a typed key
// opens. A click on a grey cell while a cell is being typed into ends that edit as a click
// anywhere else does.
TEST_F(CLoadTablesTest, AClickOnAGreyCellLeavesTheCurrentCellWhereItIsAndFramed)
{
    constexpr int kQe = 4;
    constexpr int kX = 5; // grey in a line load qy
    SetLoads(kHorizontal, {HorizontalLine(4, 1.0, 2.0, 0.5, 3.0, 1.0)});
    CGridView& table = Open(kHorizontal);
    ASSERT_FALSE(table.GetModel().GetCell(kFirstLoad, kX).enabled);
    const QColor highlight = table.palette().color(QPalette::Highlight);
    // Whether the cell's left edge, inside the grid line, shows the frame.
    const auto framed = [&](int column) {
        const QImage image = table.viewport()->grab().toImage();
        const QRect cell = table.visualRect(table.GetModel().index(kFirstLoad, column));
        return image.pixelColor(cell.left(), cell.center().y()) == highlight &&
               image.pixelColor(cell.left() + 1, cell.center().y()) == highlight;
    };

    Click(table, kFirstLoad, kQe);
    Click(table, kFirstLoad, kX);
    EXPECT_EQ(Current(table), std::make_pair(kFirstLoad, kQe));
    EXPECT_TRUE(framed(kQe));
    EXPECT_FALSE(framed(kX));
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_grey_cell_click.png")));

    // F2 opens the framed cell, whose value the typed text replaces.
    Key(Qt::Key_F2);
    ASSERT_TRUE(table.IsEditing());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(table.visualRect(table.GetModel().index(kFirstLoad, kQe)).contains(editor->geometry().center()));
    Key(Qt::Key_Backspace);
    Type("3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Loads(kHorizontal)[0].qe, 3.0);
    EXPECT_EQ(Loads(kHorizontal)[0].x, 0.0);

    // Typing into qa, then a click on the grey cell: the text is stored, qa stays current.
    constexpr int kQa = 3;
    Click(table, kFirstLoad, kQa);
    Type("5");
    Click(table, kFirstLoad, kX);
    EXPECT_FALSE(table.IsEditing());
    EXPECT_EQ(Loads(kHorizontal)[0].qa, 5.0);
    EXPECT_EQ(Current(table), std::make_pair(kFirstLoad, kQa));
    EXPECT_TRUE(framed(kQa));
    EXPECT_EQ(Text(table, kFirstLoad, kX), QString());
}

// How a typed text reads in a data row of the vertical table; storeys and the wall count from
// 1 and the last storey is never below the first.
TEST_F(CLoadTablesTest, ADataCellReadsByItsColumnsRule)
{
    const struct
    {
        const char* name;
        int from, to; // 0-based, before
        int column;
        const char* typed;
        int storedFrom, storedTo, wall; // 0-based, afterwards
        double value;
    } cases[] = {
        {"decimal comma", 1, 2, 2, "2,5", 1, 2, 0, 2.5},
        {"three decimals", 1, 2, 2, "1.23456", 1, 2, 0, 1.235},
        {"storey 0 is none", 1, 2, 5, "0", 1, 2, 0, 10.0},
        {"storey -1 is none", 1, 2, 6, "-1", 1, 2, 0, 10.0},
        {"2.7 is storey 2", 0, 2, 5, "2.7", 1, 2, 0, 10.0},
        {"a first storey above the last raises it", 1, 2, 5, "5", 4, 4, 0, 10.0},
        {"a last storey below the first takes the first", 1, 2, 6, "1", 1, 1, 0, 10.0},
        {"wall 0 is none", 1, 2, 7, "0", 1, 2, 0, 10.0},
        {"wall 4", 1, 2, 7, "4", 1, 2, 3, 10.0},
        {"nan", 1, 2, 2, "nan", 1, 2, 0, 10.0},
        {"beyond 32 bits", 1, 2, 7, "1e12", 1, 2, 0, 10.0},
    };
    CGridView& table = Open(kVertical);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLoads(kVertical, {Vertical(0, 10.0, c.from, c.to, 0, 0.0)});
        Click(table, kFirstLoad, c.column);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        const CEinwirkung& load = Loads(kVertical)[0];
        EXPECT_EQ(load.storeyFrom, c.storedFrom);
        EXPECT_EQ(load.storeyTo, c.storedTo);
        EXPECT_EQ(load.wall, c.wall);
        EXPECT_DOUBLE_EQ(load.value, c.value);
    }
    EXPECT_EQ(Notices(), 0) << "not calculated";
}

// The new row reads by the same rules and appends only when every cell it needs reads.
TEST_F(CLoadTablesTest, TheNewRowReadsLikeADataRow)
{
    CGridView& table = Open(kVertical);
    const auto typeRow = [&](const std::vector<std::string>& texts) {
        table.NewRowBuffer() = texts;
        table.TransferData(false);
        table.TransferData(true);
    };
    typeRow({"Fx [kN]", "2,5", "", "", "2", "3", "1", "0.12345", ""});
    ASSERT_EQ(Loads(kVertical).size(), 1U);
    EXPECT_DOUBLE_EQ(Loads(kVertical)[0].value, 2.5);
    EXPECT_DOUBLE_EQ(Loads(kVertical)[0].a, 0.123);
    // "to" below "from": the first storey for both.
    typeRow({"Mx [kNm]", "1", "", "", "3", "2", "", "", ""});
    ASSERT_EQ(Loads(kVertical).size(), 2U);
    EXPECT_EQ(Loads(kVertical)[1].storeyFrom, 2);
    EXPECT_EQ(Loads(kVertical)[1].storeyTo, 2);
    // A storey 0, a wall 0, an empty cell or a type that is no item append nothing and stay.
    const std::vector<std::vector<std::string>> refused = {
        {"Fx [kN]", "1", "", "", "0", "1", "1", "0", ""},
        {"Fx [kN]", "1", "", "", "1", "1", "0", "0", ""},
        {"Fx [kN]", "1", "", "", "1", "1", "1", "", ""},
        {"Fx", "1", "1", "1", "1", "1", "1", "1", "1"},
    };
    for (const auto& texts : refused) {
        typeRow(texts);
        EXPECT_EQ(Loads(kVertical).size(), 2U);
        EXPECT_EQ(table.NewRowBuffer(), texts);
    }
}

TEST_F(CLoadTablesTest, DuplicatingRowsThreeAndFiveAppendsCopiesInRowOrderAndDeletingRemovesThem)
{
    const std::vector<CEinwirkung> loads = {HorizontalPoint(0, 1.0, 3.0), HorizontalPoint(1, 2.0, 4.0),
                                            HorizontalPoint(2, 3.0, 5.0)};
    SetLoads(kHorizontal, loads);
    CGridView& table = Open(kHorizontal);
    // Rows 3 and 5: the first and third load picked in the picture.
    Drawing().HighlightGroup(GroupOf(GroupHorizontalLoad, 0), 1, 0);
    Drawing().HighlightGroup(GroupOf(GroupHorizontalLoad, 2), 1, 0);
    table.SelectRowsFromGraphics();
    ASSERT_EQ(table.GetSelectedRows(), (std::vector<int>{kFirstLoad, kFirstLoad + 2}));
    const int steps = UndoSteps();
    Frame().UpdateCommands();
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DuplicateRows(&table);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2037)}) << "no notice 2021";
    ASSERT_EQ(Loads(kHorizontal).size(), 5U);
    EXPECT_TRUE(Loads(kHorizontal)[3] == loads[0]);
    EXPECT_TRUE(Loads(kHorizontal)[4] == loads[2]);
    EXPECT_EQ(UndoSteps(), steps + 1);
    Frame().GetCommand(ID_UNDO)->trigger();
    EXPECT_EQ(Loads(kHorizontal).size(), 3U);

    // Deleting the same two rows leaves the second load, in one step.
    messages.Clear();
    Drawing().HighlightGroup(GroupOf(GroupHorizontalLoad, 0), 1, 0);
    Drawing().HighlightGroup(GroupOf(GroupHorizontalLoad, 2), 1, 0);
    table.SelectRowsFromGraphics();
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&table);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2022)});
    ASSERT_EQ(Loads(kHorizontal).size(), 1U);
    EXPECT_TRUE(Loads(kHorizontal)[0] == loads[1]);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(CLoadTablesTest, ACalculatedLoadCaseShowsTheNoticeFirstAndLosesItsResults)
{
    SetLoads(kHorizontal, {HorizontalPoint(0, 10.0, kH, 0.0, kZM)});
    CalculateAll();
    ASSERT_TRUE(LoadCase().IsCalculated()) << (messages.Shown().empty() ? "" : messages.Shown().front().text);
    messages.Clear();
    CGridView& table = Open(kHorizontal);
    const int steps = UndoSteps();
    CNoticeWatch watch(Store());
    Click(table, kFirstLoad, 2);
    Type("20");
    Key(Qt::Key_Return);
    EXPECT_EQ(watch.stepsAtNotice, std::vector<int>{steps}) << "shown before the change is stored";
    EXPECT_EQ(Loads(kHorizontal)[0].value, 20.0);
    EXPECT_FALSE(LoadCase().IsCalculated());
}

// A selected row highlights its own load and no group of the other table's kind; a load
// picked in the picture selects its row.
TEST_F(CLoadTablesTest, SelectedRowsAndPickedLoadsFollowEachOther)
{
    SetLoads(kVertical, {Vertical(0, 10.0, 0, 1, 0, 1.0), Vertical(0, 20.0, 1, 1, 1, 1.0)});
    SetLoads(kHorizontal, {HorizontalPoint(0, 10.0, kH, 0.0, kZM), HorizontalPoint(1, 10.0, 6.0, kYM, 0.0)});
    CGridView& horizontal = Open(kHorizontal);
    Click(horizontal, kFirstLoad + 1, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupHorizontalLoad, 1)});
    CGridView& vertical = Open(kVertical);
    Drawing().HighlightGroup(GroupOf(GroupHorizontalLoad, 0), 1, 0);
    Drag(vertical, kFirstLoad, kFirstLoad + 1);
    EXPECT_EQ(Highlighted(), (std::set<int>{GroupOf(GroupVerticalLoad, 0), GroupOf(GroupVerticalLoad, 1),
                                            GroupOf(GroupHorizontalLoad, 0)}))
        << "the horizontal group keeps its state";
    // A pick that leaves the second vertical load highlighted.
    Drawing().HighlightGroupsOfKind(GroupVerticalLoad, 0, 0);
    Drawing().HighlightGroup(GroupOf(GroupVerticalLoad, 1), 1, 0);
    Frame().SelectTablesFromGraphics();
    EXPECT_EQ(vertical.GetSelectedDataIndices(), std::vector<int>{1});
    EXPECT_EQ(horizontal.GetSelectedDataIndices(), std::vector<int>{0}) << "its group was highlighted before";
    ShowWholePicture();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_vertical_loads.png")));
}

// Every load type typed into a load case of its own, calculated with "Alles berechnen". The
// building is a cantilever clamped at x = 0 of height H = 9; each force at the clamp is the
// resultant of the actions above it (loads through the shear centre cause no torsion):
//   Fy = 10 at the top: Vy = 10, Mz = 10 H = 90;   Fz = 10: Vz = 10, My = -10 H = -90;
//   My = 5, Mz = 3 at the top: My = 5, Mz = 3;
//   qy = 2 over the height: Vy = 2 H = 18, Mz = 2 H²/2 = 81;   qz = 2: Vz = 18, My = -81;
//   Fx = 50 on wall 1 at the tops of both storeys: Nx = 2 × 50 = 100 in the one wall group;
//   qx = 2 along the whole wall 1 (4 m) at both storey tops: Nx = 2 × 2 × 4 = 16;
//   a torque Mx = 250 at the top: MTr + MTw = 250 everywhere;
//   a bimoment Mw = 80 at the top: Mw = 80 at the top end.
// The combination of the first load case with factor 1.5 gives Mz = 1.5 × 90 = 135.
TEST_F(CLoadTablesTest, EachLoadTypeTypedThroughTheTablesGivesTheForcesOfTheCantilever)
{
    struct StcCase
    {
        int table;
        const char* type;
        std::vector<std::pair<int, QString>> cells;
        std::function<double(const CStabbuendel&)> force;
        double expected;
    };
    const auto atClamp = [](int force) {
        return [force](const CStabbuendel& bar) { return bar.sections.at(1).forcesStart[static_cast<std::size_t>(force)]; };
    };
    const auto normalAtClamp = [](const CStabbuendel& bar) { return bar.sections.at(1).NxStart.at(0); };
    const QString H = QString::number(kH), yM = QString::number(kYM), zM = QString::number(kZM);
    const std::vector<StcCase> cases = {
        {kHorizontal, "Fy [kN]", {{2, "10"}, {5, H}, {7, zM}}, atClamp(ForceMz), 90.0},
        {kHorizontal, "Fy [kN]", {{2, "10"}, {5, H}, {7, zM}}, atClamp(ForceVy), 10.0},
        {kHorizontal, "Fz [kN]", {{2, "10"}, {5, H}, {6, yM}}, atClamp(ForceMy), -90.0},
        {kHorizontal, "My [kNm]", {{2, "5"}, {5, H}}, atClamp(ForceMy), 5.0},
        {kHorizontal, "Mz [kNm]", {{2, "3"}, {5, H}}, atClamp(ForceMz), 3.0},
        {kHorizontal, "qy [kN\\m]", {{3, "2"}, {4, "2"}, {7, zM}, {8, "0"}, {9, "0"}}, atClamp(ForceMz), 81.0},
        {kHorizontal, "qz [kN\\m]", {{3, "2"}, {4, "2"}, {6, yM}, {8, "0"}, {9, "0"}}, atClamp(ForceVz), 18.0},
        {kVertical, "Fx [kN]", {{2, "50"}, {5, "1"}, {6, "2"}, {7, "1"}, {8, "1"}}, normalAtClamp, 100.0},
        {kVertical, "qx [kN\\m]", {{3, "2"}, {4, "2"}, {5, "1"}, {6, "2"}, {7, "1"}, {8, "0"}, {9, "0"}}, normalAtClamp, 16.0},
        {kVertical, "Mx [kNm]", {{2, "250"}, {5, "2"}, {6, "2"}},
         [](const CStabbuendel& bar) { return bar.sections.at(1).forcesStart[ForceMTr] + bar.sections.at(1).forcesStart[ForceMTw]; },
         250.0},
        {kVertical, "Mw [kNm^2]", {{2, "80"}, {5, "2"}, {6, "2"}},
         [](const CStabbuendel& bar) { return bar.sections.back().forcesEnd[ForceMw]; }, 80.0},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (k > 0)
            AddLoadCase();
        CGridView& table = Open(cases[k].table);
        TypeLoad(table, QString::fromUtf8(cases[k].type), cases[k].cells);
        ASSERT_EQ(table.DataRowCount(), 1) << cases[k].type;
    }
    AddThroughCommand(CombinationFolder);
    CGridView& entries = Open(kEntries);
    Click(entries, kFirstEntry, 1);
    Enter({"1", "1,5"});
    ASSERT_EQ(Combination().entries.size(), 1U);
    messages.Clear();

    CalculateAll();
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].type);
        ASSERT_TRUE(LoadCase(static_cast<int>(k)).IsCalculated());
        EXPECT_NEAR(cases[k].force(LoadCase(static_cast<int>(k)).bundle), cases[k].expected, 1e-6 * 100.0);
    }
    ASSERT_TRUE(Combination().IsCalculated());
    EXPECT_NEAR(atClamp(ForceMz)(Combination().bundle), 135.0, 1e-6 * 100.0);
}

// A line load of 1.7e308 is more than any load the bar takes: "Alles berechnen" names it.
TEST_F(CLoadTablesTest, ALineLoadBeyondTheLargestMagnitudeIsRefusedByTheCalculation)
{
    CGridView& table = Open(kHorizontal);
    TypeLoad(table, "qy [kN\\m]", {{3, "1.7e308"}, {4, "0"}, {7, QString::number(kZM)}, {8, "0"}, {9, "0"}});
    ASSERT_EQ(Loads(kHorizontal).size(), 1U);
    EXPECT_EQ(Loads(kHorizontal)[0].qa, 1.7e308);
    ExpectCalculationRefused(FormatText(2045, LoadCase().GetName(), "Horizontal", 1));
}

// A unit weight of 1e308 carries the self-weight of the walls beyond the doubles, with no load
// too large: the calculation reports results that cannot be represented.
TEST_F(CLoadTablesTest, SelfWeightBeyondTheDoublesIsNoResult)
{
    Select(0);
    CGridView& project = Table(1);
    Click(project, CGridView01::UnitWeightRow, CGridView01::ValueColumn);
    Type("1e308");
    Key(Qt::Key_Return);
    Select(LoadCaseFolder);
    Click(Table(4), kFirstEntry, CGridView04::SelfWeightColumn);
    ASSERT_EQ(LoadCase().selfWeight, 1);
    ExpectCalculationRefused(FormatText(2044, LoadCase().GetName()));
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_results_beyond_doubles.png")));
}

TEST_F(CLoadTablesTest, ACombinationRebuildsFromItsMembersAfterEveryChange)
{
    QAbstractItemModelTester model(&Table(kEntries).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    SetLoads(kHorizontal, {HorizontalPoint(0, 10.0, kH, 0.0, kZM)});
    AddLoadCase();
    SetLoads(kVertical, {Vertical(0, 50.0, 0, 1, 0, 1.0)});
    AddThroughCommand(CombinationFolder);
    CGridView& table = Open(kEntries);
    EXPECT_EQ(table.GetModel().rowCount(), 3) << "title, heading and the new row";
    EXPECT_EQ(RowTexts(table, 1), (std::vector<QString>{"Lastfall", "Faktor"}));
    messages.Clear();

    // Enter in an empty table: load case 1 with factor 1.0, not yet calculated.
    Click(table, kFirstEntry, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(table, kFirstEntry, 1), QStringLiteral("1"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Combination().entries.size(), 1U);
    EXPECT_EQ(RowTexts(table, kFirstEntry), (std::vector<QString>{"1", "1.000"}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2036, "LK 1", 1)});
    // Enter replaces a text already typed in the new row.
    Type("7");
    Key(Qt::Key_Return);
    Click(table, table.NewRow(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(table, table.NewRow(), 1), QStringLiteral("1"));
    Click(table, table.NewRow(), 1);
    Type("2");
    Key(Qt::Key_Return);
    Click(table, table.NewRow(), 2);
    Type("1");
    Key(Qt::Key_Return);
    ASSERT_EQ(Combination().entries.size(), 2U);
    Click(table, kFirstEntry, 2);
    Type("1,5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Combination().entries[0], CIndexLastfall(0, 1.5));
    EXPECT_EQ(Combination().entries[1], CIndexLastfall(1, 1.0));

    // Calculated, it holds every member's loads with its entry's factor.
    messages.Clear();
    CalculateAll();
    ASSERT_TRUE(Combination().IsCalculated()) << (messages.Shown().empty() ? "" : messages.Shown().front().text);
    ASSERT_EQ(Combination().bundle.horizontal.size(), 1U);
    ASSERT_EQ(Combination().bundle.vertical.size(), 1U);
    EXPECT_EQ(Combination().bundle.horizontal[0].factor, 1.5);
    EXPECT_EQ(Combination().bundle.horizontal[0].member, 0);
    EXPECT_EQ(Combination().bundle.vertical[0].factor, 1.0);
    EXPECT_EQ(Combination().bundle.vertical[0].member, 1);
    EXPECT_EQ(IdsOfKind(GroupEntryLoads), (std::vector<int>{0, 1}));
    Click(table, kFirstEntry + 1, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{1}) << "the group of an entry has its index";
    ShowWholePicture();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_combination_entries.png")));
    EXPECT_TRUE(CGridFrame::CanDeleteRows(&table));
    EXPECT_FALSE(CGridFrame::CanDuplicateRows(&table)) << "entries are not duplicated";

    // Load case 0 names none: message 2035 with the number 0 right after the change; a
    // negative number is not taken.
    CNoticeWatch watch(Store());
    messages.Clear();
    Click(table, kFirstEntry, 1);
    Type("0");
    Key(Qt::Key_Return);
    EXPECT_EQ(watch.stepsAtNotice.size(), 1U) << "the combination had results";
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{GetText(2021), FormatText(2035, "LK 1", 0)}));
    EXPECT_EQ(Combination().entries[0].ordinal, -1);
    EXPECT_EQ(Combination().needsPrepare, 1);
    Click(table, kFirstEntry, 1);
    Type("-2");
    Key(Qt::Key_Return);
    EXPECT_EQ(Combination().entries[0].ordinal, -1);

    // Without entries the rebuild succeeds with no loads.
    messages.Clear();
    table.SelectAllDataRows(true);
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&table);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2022)});
    EXPECT_TRUE(Combination().entries.empty());
    EXPECT_EQ(Combination().needsPrepare, 0);
    EXPECT_TRUE(Combination().bundle.vertical.empty());
    EXPECT_TRUE(Combination().bundle.horizontal.empty());
}

} // namespace
