// A command of the main window clicked while a cell of a table is open: the typed text goes into
// the record and field it was typed into, or nowhere, and a command that calculates, saves or
// leaves the record takes it first as Enter takes it. Undo and redo drop it as Escape does.
//
// The building: one bundle of two storeys of 4.5 m (H = 9) of the closed box "Kern" (4 by 2,
// walls 0.25), a second box "Wand" (3 by 3, walls 0.2) beside it, and two load cases of a line
// load over the whole height: "Wind y" qy with qa = qe = 32, "Wind z" qz with qa = qe = 40.

#include "InputTableTestSupport.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBQuerbuendel.h"
#include "geometry/TextFormat.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr double kStoreyHeight = 4.5;
constexpr int kStoreys = 2;
constexpr double kH = kStoreyHeight * kStoreys;
constexpr int kDecimals = 3;

// A field of a record as a table shows it: the table, the cell, and the value stored.
struct StcField
{
    int table;
    int row;
    int column;
    std::function<double(const CDBObject&)> value;
};

// qe of load 1 on the sheet "Horizontale Lasten" (title row 0, heading rows 1 and 2).
const StcField kQe = {15, 3, 4, [](const CDBObject& record) {
                          return dynamic_cast<const CDBLastfall&>(record).bundle.horizontal.at(0).qe;
                      }};
// t of wall 1 on the sheet "Wände" (title row 0, heading row 1).
const StcField kThickness = {8, 2, 3, [](const CDBObject& record) {
                                 return dynamic_cast<const CDBEinzelquerschnitt&>(record).section.axes.at(0).t;
                             }};

class COpenCellTest : public CInputTableTest
{
protected:
    // Starts the program on the building, calculated.
    void StartBuilding()
    {
        messages.Clear();
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        CDataBase& store = Store();
        CSectionBuilder box;
        box.Ring({{0.0, 0.0}, {4.0, 0.0}, {4.0, 2.0}, {0.0, 2.0}}, 0.25);
        CDBEinzelquerschnitt core;
        core.section = box.section;
        m_core = AppendRecord(store, core, "Kern");
        CSectionBuilder square(10.0, 0.0);
        square.Ring({{0.0, 0.0}, {3.0, 0.0}, {3.0, 3.0}, {0.0, 3.0}}, 0.2);
        CDBEinzelquerschnitt wall;
        wall.section = square.section;
        m_wall = AppendRecord(store, wall, "Wand");
        CDBQuerbuendel bundle;
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = kStoreyHeight;
        bundle.storeyCount = kStoreys;
        bundle.needsPrepare = 1;
        AppendRecord(store, bundle, "EG-1.OG");
        CDBLastfall windY;
        windY.bundle.horizontal = {HorizontalLine(4, 32.0, 32.0, 0.0, 0.0, 1.0)};
        m_windY = AppendRecord(store, windY, "Wind y");
        CDBLastfall windZ;
        windZ.bundle.horizontal = {HorizontalLine(5, 40.0, 40.0, 0.0, 0.0, 2.0)};
        m_windZ = AppendRecord(store, windZ, "Wind z");
        CalculateAll();
        QApplication::processEvents();
        ASSERT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
        ASSERT_TRUE(LoadCase(m_windY).IsCalculated());
        ASSERT_TRUE(LoadCase(m_windZ).IsCalculated());
    }

    const CDBLastfall& LoadCase(int index) { return dynamic_cast<const CDBLastfall&>(*Store().GetObjectAt(index)); }
    double Value(int index, const StcField& field) { return field.value(*Store().GetObjectAt(index)); }

    // Shows the record's sheet of the field and opens the field's cell with F2; the editor.
    QLineEdit* OpenCell(int record, const StcField& field)
    {
        Select(record);
        CGridView& table = Open(field.table);
        Click(table, field.row, field.column);
        Key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(table.IsEditing());
        return editor;
    }
    // Types the text into the cell and confirms it with Enter.
    void EnterValue(int record, const StcField& field, const QString& text)
    {
        QLineEdit* editor = OpenCell(record, field);
        ASSERT_NE(editor, nullptr);
        TypeInto(editor, text);
        Key(Qt::Key_Return);
        ASSERT_FALSE(Table(field.table).IsEditing());
    }
    // Types the text into the cell and leaves it open.
    void TypeValue(int record, const StcField& field, const QString& text)
    {
        QLineEdit* editor = OpenCell(record, field);
        ASSERT_NE(editor, nullptr);
        TypeInto(editor, text);
        ASSERT_TRUE(Table(field.table).IsEditing());
    }

    // Clicks a button of a toolbar, as the user does: the open cell keeps the focus.
    void ClickToolButton(const char* toolBar, QAction* command)
    {
        Frame().UpdateCommands();
        ASSERT_TRUE(command->isEnabled()) << command->objectName().toStdString();
        auto* bar = Frame().findChild<QToolBar*>(QLatin1String(toolBar));
        ASSERT_NE(bar, nullptr);
        QWidget* button = bar->widgetForAction(command);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void ClickMainCommand(int command) { ClickToolButton("MainToolBar", Frame().GetCommand(command)); }

    int m_core = 0;
    int m_wall = 0;
    int m_windY = 0;
    int m_windZ = 0;
};

// Each command with one record's edit confirmed and a cell of another record of the same kind
// open; the command given by the user's click. The first record's value after the command, and
// the second's: the typed value or its stored one, never the typed value in the first.
TEST_F(COpenCellTest, ACommandPutsTheOpenCellIntoItsOwnRecordOrDropsItForUndoAndRedo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("haus.tvd"));
    struct StcCase
    {
        const char* name;
        const StcField& field;
        bool loadCases; // Wind z, then Wind y; else the sections Kern, then Wand
        bool undone;    // the confirmed edit undone before the other cell is opened
        std::function<void()> command;
        double firstAfter;
        double secondAfter;
        int notices; // the typed value taken into a calculated record shows the notice
    };
    const auto click = [this](int command) { return [this, command] { ClickMainCommand(command); }; };
    const StcCase cases[] = {
        {"undo", kQe, true, false, click(ID_UNDO), 40.0, 32.0, 0},
        {"redo", kQe, true, true, click(ID_REDO), 41.0, 32.0, 0},
        {"calculate all", kQe, true, false, click(ID_CALCULATE_ALL), 41.0, 7.0, 1},
        {"save", kQe, true, false,
         [&] {
             fileDialogs.ScriptPaths({path});
             ClickMainCommand(ID_FILE_SAVE);
         },
         41.0, 7.0, 1},
        {"save as, from the menu", kQe, true, false,
         [&] {
             fileDialogs.ScriptPaths({folder.filePath(QStringLiteral("kopie.tvd"))});
             Frame().GetCommand(ID_FILE_SAVE_AS)->trigger();
         },
         41.0, 7.0, 1},
        {"close, the save prompt cancelled", kQe, true, false,
         [this] {
             messages.ScriptAnswers({EMessageAnswer::Cancel});
             EXPECT_FALSE(Frame().close());
         },
         41.0, 7.0, 1},
        {"the folder chosen in the table pane", kQe, true, false,
         [this] { ClickToolButton("TableToolBar", Pane().GetCommand(ID_TABLE_PROJECT + LoadCaseFolder)); }, 41.0,
         7.0, 1},
        {"another record clicked in the explorer", kQe, true, false,
         [this] {
             auto* item = static_cast<QTreeWidgetItem*>(Store().GetObjectAt(m_windZ)->GetTreeItem());
             QTest::mouseClick(Explorer().viewport(), Qt::LeftButton, {}, Explorer().visualItemRect(item).center());
             QApplication::processEvents();
             EXPECT_EQ(Store().GetCurrentIndex(), m_windZ);
         },
         41.0, 7.0, 1},
        {"walls: undo", kThickness, false, false, click(ID_UNDO), 0.25, 0.2, 0},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const StcCase& c = cases[k];
        SCOPED_TRACE(c.name);
        StartBuilding();
        const int first = c.loadCases ? m_windZ : m_core;
        const int second = c.loadCases ? m_windY : m_wall;
        EnterValue(first, c.field, c.loadCases ? QStringLiteral("41") : QStringLiteral("0.35"));
        ASSERT_EQ(Notices(), 1) << "the notice that results are dropped, answered";
        if (c.undone)
            ClickMainCommand(ID_UNDO);
        TypeValue(second, c.field, c.loadCases ? QStringLiteral("7") : QStringLiteral("0.5"));
        messages.Clear();

        c.command();

        EXPECT_EQ(Value(first, c.field), c.firstAfter);
        EXPECT_EQ(Value(second, c.field), c.secondAfter);
        EXPECT_EQ(Notices(), c.notices);
        CGridView& table = Table(c.field.table);
        EXPECT_FALSE(table.IsEditing());
        // The sheet shown holds what the current record holds.
        if (Pane().GetActiveTable() == &table) {
            EXPECT_EQ(Text(table, c.field.row, c.field.column).toStdString(),
                      FormatFixed(c.field.value(*Store().GetCurrentObject()), kDecimals));
        }
        EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_open_cell_%1.png").arg(k + 1)));
        Stop();
    }
}

// "Alles berechnen" and a save see the typed value: the load case is calculated with it, and
// the file holds it. Vy at the clamp is the resultant of the trapezoid qa = 32 to qe = 7 over H:
// (32 + 7) / 2 * 9 = 175.5.
TEST_F(COpenCellTest, TheCalculationAndTheSavedFileHoldTheValueTypedIntoTheOpenCell)
{
    StartBuilding();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("haus.tvd"));
    TypeValue(m_windY, kQe, QStringLiteral("7"));
    ClickMainCommand(ID_CALCULATE_ALL);
    ASSERT_TRUE(LoadCase(m_windY).IsCalculated());
    EXPECT_NEAR(LoadCase(m_windY).bundle.sections.at(1).forcesStart[ForceVy], (32.0 + 7.0) / 2.0 * kH, 1e-6 * 100.0);

    TypeValue(m_windY, kQe, QStringLiteral("12"));
    fileDialogs.ScriptPaths({path});
    ClickMainCommand(ID_FILE_SAVE);
    CDataBase saved;
    ASSERT_TRUE(saved.Load(QFile::encodeName(path).toStdString()));
    const CDBObject* windY = saved.FindByName("Wind y", CID_DBLastfall);
    ASSERT_NE(windY, nullptr);
    EXPECT_EQ(kQe.value(*windY), 12.0);
}

// A text the table does not take (Enter puts the stored value back) stops the command that
// would have taken it: nothing is calculated, saved or closed with a value the user did not see.
// The cell then holds the stored value, so a second click runs the command with it: Wind y is
// calculated with qa = qe = 32, Vy at the clamp q H = 32 * 9 = 288, and the file holds 32.
TEST_F(COpenCellTest, ATextTheTableRefusesStopsTheCommandThatWouldTakeItAndASecondClickRunsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("haus.tvd"));
    // The file holds the stored value of Wind y and the value confirmed in Wind z.
    const auto expectSaved = [&] {
        CDataBase saved;
        ASSERT_TRUE(saved.Load(QFile::encodeName(path).toStdString()));
        for (const auto& [name, qe] : {std::pair{"Wind y", 32.0}, std::pair{"Wind z", 41.0}}) {
            const CDBObject* loadCase = saved.FindByName(name, CID_DBLastfall);
            ASSERT_NE(loadCase, nullptr) << name;
            EXPECT_EQ(kQe.value(*loadCase), qe) << name;
        }
    };
    struct StcCase
    {
        const char* name;
        std::function<void()> script;  // the answers the second click gets, given before the first
        std::function<void()> command; // the click, the same both times
        std::function<void()> stopped; // after the first click
        std::function<void()> ran;     // after the second
    };
    std::size_t dialogs = 0;
    bool closed = false;
    const StcCase cases[] = {
        {"calculate all", {}, [this] { ClickMainCommand(ID_CALCULATE_ALL); },
         [this] { EXPECT_FALSE(LoadCase(m_windZ).IsCalculated()) << "not calculated"; },
         [this] {
             EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
             EXPECT_TRUE(LoadCase(m_windZ).IsCalculated());
             ASSERT_TRUE(LoadCase(m_windY).IsCalculated());
             EXPECT_NEAR(LoadCase(m_windY).bundle.sections.at(1).forcesStart[ForceVy], 32.0 * kH, 1e-6);
         }},
        {"save", [&] { fileDialogs.ScriptPaths({path}); }, [this] { ClickMainCommand(ID_FILE_SAVE); },
         [&] {
             EXPECT_EQ(fileDialogs.Requests().size(), dialogs) << "no file asked for";
             EXPECT_FALSE(QFileInfo::exists(path));
         },
         [&] {
             EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
             EXPECT_EQ(fileDialogs.Requests().size(), dialogs + 1);
             expectSaved();
         }},
        {"close, the changes saved",
         [&] {
             messages.ScriptAnswers({EMessageAnswer::Yes});
             fileDialogs.ScriptPaths({path});
         },
         [&] { closed = Frame().close(); },
         [&] {
             EXPECT_FALSE(closed);
             EXPECT_TRUE(Frame().isVisible());
         },
         [&] {
             EXPECT_TRUE(closed);
             EXPECT_FALSE(Frame().isVisible());
             ASSERT_EQ(messages.Shown().size(), 1u);
             EXPECT_EQ(messages.Shown().front().kind, CRecordingMessages::EKind::SaveChanges);
             expectSaved();
         }},
    };
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path); // a case's own file
        StartBuilding();
        // Wind z loses its results, so that a calculation would show.
        EnterValue(m_windZ, kQe, QStringLiteral("41"));
        TypeValue(m_windY, kQe, QStringLiteral("x"));
        messages.Clear();
        dialogs = fileDialogs.Requests().size();
        if (c.script)
            c.script();

        c.command();

        c.stopped();
        EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
        EXPECT_EQ(Value(m_windY, kQe), 32.0);
        EXPECT_FALSE(Table(kQe.table).IsEditing());
        EXPECT_EQ(Text(Table(kQe.table), kQe.row, kQe.column), QStringLiteral("32.000")) << "the stored value shows";

        c.command();

        c.ran();
        EXPECT_EQ(Value(m_windY, kQe), 32.0);
        Stop();
    }
}

// However an edit comes to its end, it goes into the record its cells were filled from: here
// another record becomes current behind the open cell, and the sheet is then put away.
TEST_F(COpenCellTest, AnEditEndedAfterAnotherRecordBecameCurrentGoesIntoItsOwnRecord)
{
    StartBuilding();
    TypeValue(m_windY, kQe, QStringLiteral("7"));
    Store().SetCurrentIndex(m_windZ);
    Frame().UpdatePanes();
    QApplication::processEvents();
    EXPECT_FALSE(Table(kQe.table).IsEditing());
    EXPECT_EQ(Value(m_windY, kQe), 7.0);
    EXPECT_EQ(Value(m_windZ, kQe), 40.0);
}

} // namespace
