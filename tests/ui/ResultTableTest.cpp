/*
 * Builds the two-storey building through the store, runs the calculation command and then drives
 * the main window with selections, clicks and keys for the tests derived from this fixture. SetUp
 * keeps the store index of each appended record in a member, and Show takes such an index to bring
 * up a table that Click and Key can then act on. The remaining helpers read back what the window
 * shows or the drawing holds.
 */
#include "ResultTableTest.h"

#include "CGrfFrame.h"
#include "CGrfView.h"
#include "CommandIds.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBProjekt.h"
#include "database/CDBQuerbuendel.h"
#include "geometry/CVkGeoElement.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace {

CDBQuerbuendel TwoBoxes()
{
    CDBQuerbuendel bundle;
    // The leading 0 counts single cross-sections, not store records, as store index 0 holds the
    // project. Both entries therefore place "TQ 1", at y = 0 and y = 10.
    bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(0, 10.0, 0.0, 0.0)};
    bundle.storeyHeight = StoreyHeight;
    bundle.storeyCount = 1;
    bundle.needsPrepare = 1;
    return bundle;
}

} // namespace

void CResultTableTest::SetUp()
{
    ASSERT_TRUE(Start());
    CDataBase& store = Store();
    CDBProjekt project(dynamic_cast<CDBProjekt&>(*store.GetObjectAt(0)));
    // With H = 6 the cuts lie at 0, 1.5, 3, 4.5 and 6, giving 4 bar sections; the point load at
    // 2.2 splits the second one, giving 5.
    project.minDivision = MinimumDivision;
    store.BeginChange();
    store.SetObject(0, &project);
    store.EndChange();

    CDBEinzelquerschnitt box;
    const double y = BoxB / 2, z = BoxH / 2;
    CSectionBuilder walls;
    // The corner order sets the wall numbers: from (-2, -1) to (2, -1) runs wall 1 at the bottom,
    // then right, top and left follow.
    walls.Ring({{-y, -z}, {y, -z}, {y, z}, {-y, z}}, BoxT);
    box.section = walls.section;
    section = AppendRecord(store, box, "TQ 1");
    CDBQuerbuendel lower = TwoBoxes();
    bundle = AppendRecord(store, lower, "QB 1");
    CDBQuerbuendel upper = TwoBoxes();
    secondBundle = AppendRecord(store, upper, "QB 2");

    // Through the shear centre (5, 0) of the two boxes: no torsion.
    CDBLastfall first;
    first.bundle.horizontal = {HorizontalPoint(0, TopForceFy, BuildingHeight, 0.0, 0.0),
                               HorizontalPoint(1, ForceFz, ForceFzHeight, 5.0, 0.0)};
    loadCase = AppendRecord(store, first, "LF 1");
    CDBLastfall second;
    second.bundle.vertical = {Vertical(0, WallForceFx, 0, 1, 4, 2.0), Vertical(1, TopTorque, 1, 1, -1, 0.0)};
    secondLoadCase = AppendRecord(store, second, "LF 2");
    CDBLastkombi both;
    // Load cases are counted in the order they were appended, so 0 is "LF 1" and 1 is "LF 2";
    // swapping the appends above would swap the factors.
    both.entries = {CIndexLastfall(0, 1.5), CIndexLastfall(1, 1.0)};
    combination = AppendRecord(store, both, "LK 1");

    Frame().resize(1200, 900);
    CalculateAll();
    QApplication::processEvents();
    // The text after << is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
}

void CResultTableTest::CalculateAll()
{
    QAction* command = Frame().GetCommand(ID_CALCULATE_ALL);
    // Brings the enabled state up to date before it is checked; triggering a disabled action would
    // do nothing.
    Frame().UpdateCommands();
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
}

CGridView& CResultTableTest::Show(int record, int number)
{
    Select(record);
    QTabBar& tabs = *Pane().GetTabBar();
    for (int i = 0; i < tabs.count(); ++i) {
        // Tabs are matched by the table number in their data, not by position. Without a match the
        // current tab stays, and the check below reports it.
        if (tabs.tabData(i).toInt() == number)
            tabs.setCurrentIndex(i);
    }
    EXPECT_EQ(Pane().GetActiveTable(), &Table(number)) << "the record has the tab of table " << number;
    QApplication::processEvents();
    return Table(number);
}

void CResultTableTest::Click(int number, int row, int column)
{
    CGridView& table = Table(number);
    QTableView& view = row == 0 ? *table.findChild<QTableView*>(QStringLiteral("FrozenRows")) : table;
    // Scrolling comes first, because the rectangle of a cell out of view gives no point inside the
    // viewport to click.
    view.scrollTo(table.GetModel().index(row, column));
    const QPoint at = view.visualRect(table.GetModel().index(row, column)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
}

void CResultTableTest::Key(int number, Qt::Key key)
{
    QTest::keyClick(&Table(number), key);
}

std::vector<CResultTableTest::StcCorner> CResultTableTest::CornerTexts()
{
    std::vector<StcCorner> texts;
    const CDrawingBoardWindow& window = *Frame().GetGraphicsPane()->GetGraphicsView()->GetBoardWindow();
    for (const auto& [place, text] : window.GetCornerTexts())
        texts.push_back({place.first, place.second, text.color, text.text});
    return texts;
}

std::vector<std::string> CResultTableTest::DrawingTexts()
{
    std::vector<std::string> texts;
    const CGeoDrawing& drawing = app->GetGeoDrawing();
    CVkGeoElement element;
    for (int i = 0; i < drawing.GetElementCount(); ++i) {
        drawing.CopyElement(i, &element);
        // Elements without a text are skipped, so a position in the result is not an element
        // index.
        if (const std::string* text = drawing.GetTextOf(element))
            texts.push_back(*text);
    }
    return texts;
}

int CResultTableTest::DrawingElements()
{
    return app->GetGeoDrawing().GetElementCount();
}

void CResultTableTest::Screenshot(const char* name)
{
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/") + QString::fromUtf8(name)));
}
