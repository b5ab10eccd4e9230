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
