// Every table of a calculated building shows every text of its cells and headings whole, at the
// window's start size and in a narrow window, where the columns scroll sideways instead. The
// building's stresses run to thousands of kN/m^2, so the stress tables hold their widest numbers.
//
// The building: a box core of 6 m by 4 m (walls 0.3 m) and an open channel of 4 m by 4 m
// (walls 0.25 m) beside it, in two bundles of three storeys of 3 m (H = 18 m), cut at every
// H / 24. Wind along y with a top force and a line load, wind along z off the shear centre,
// wall forces with a torque, and a factored combination of the three.

#include "CellFit.h"
#include "UiTestSupport.h"

#include "CGridFrame.h"
#include "CGridView.h"
#include "CommandIds.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBProjekt.h"
#include "database/CDBQuerbuendel.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>

#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kNormalOfLoadCase = 16;
constexpr int kNormalOfCombination = 18;
constexpr int kShearOfLoadCase = 21;
constexpr int kShearOfCombination = 23;
constexpr int kTables = 23;
constexpr double kStorey = 3.0;
constexpr int kStoreysPerBundle = 3;
constexpr double kHeight = 2 * kStoreysPerBundle * kStorey;
constexpr int kDivision = 24;
// A window narrower than the stress tables' columns.
const QSize kNarrowWindow(480, 900);

class CTableWidthsTest : public CTarvelAppTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        CDataBase& store = Store();
        CDBProjekt project(dynamic_cast<CDBProjekt&>(*store.GetObjectAt(0)));
        project.minDivision = kDivision;
        store.BeginChange();
        store.SetObject(0, &project);
        store.EndChange();

        CSectionBuilder box;
        box.Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0.3);
        CDBEinzelquerschnitt core;
        core.section = box.section;
        AppendRecord(store, core, "Kern");
        CSectionBuilder channel;
        channel.Wall(14, 0, 10, 0, 0.25);
        channel.Wall(10, 0, 10, 4, 0.25);
        channel.Wall(10, 4, 14, 4, 0.25);
        CDBEinzelquerschnitt open;
        open.section = channel.section;
        AppendRecord(store, open, "U-Wand");
        for (const char* name : {"EG-2.OG", "3.OG-5.OG"}) {
            CDBQuerbuendel bundle;
            bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(1, 0.0, 0.0, 0.0)};
            bundle.storeyHeight = kStorey;
            bundle.storeyCount = kStoreysPerBundle;
            bundle.needsPrepare = 1;
            AppendRecord(store, bundle, name);
        }

        CDBLastfall windY;
        windY.bundle.horizontal = {HorizontalPoint(0, 2500.0, kHeight, 0.0, 2.0), HorizontalLine(4, 40.0, 40.0, 0.0, 0.0, 2.0)};
        loadCase = AppendRecord(store, windY, "Wind y");
        CDBLastfall windZ;
        windZ.bundle.horizontal = {HorizontalPoint(1, 1500.0, kHeight, 3.0, 0.0)};
        AppendRecord(store, windZ, "Wind z");
        CDBLastfall walls;
        walls.bundle.vertical = {Vertical(0, 800.0, 0, 2 * kStoreysPerBundle - 1, 4, 2.0),
                                 Vertical(1, 400.0, 0, 2 * kStoreysPerBundle - 1, -1, 0.0)};
        AppendRecord(store, walls, "Wandlasten");
        CDBLastkombi all;
        all.entries = {CIndexLastfall(0, 1.35), CIndexLastfall(1, 1.5), CIndexLastfall(2, 1.0)};
        combination = AppendRecord(store, all, "LK 1");
        AddThroughCommand(ProtocolFolder);

        QAction* calculate = Frame().GetCommand(ID_CALCULATE_ALL);
        Frame().UpdateCommands();
        ASSERT_TRUE(calculate->isEnabled());
        calculate->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    }

    CGridFrame& Pane() { return *Frame().GetTablePane(); }

    // Shows the record and the tab of the table, as the user does.
    CGridView& Show(int record, int number)
    {
        Select(record);
        QTabBar& tabs = *Pane().GetTabBar();
        for (int i = 0; i < tabs.count(); ++i) {
            if (tabs.tabData(i).toInt() == number)
                tabs.setCurrentIndex(i);
        }
        QApplication::processEvents();
        EXPECT_EQ(Pane().GetActiveTable(), Pane().GetTable(number));
        return *Pane().GetTable(number);
    }

    // Shows every record with each of its tables and checks each table shown; answers the
    // tables shown.
    std::set<int> CheckEveryTable(const std::function<void(CGridView&)>& check)
    {
        std::set<int> shown;
        for (int index = 0; index < Store().GetSlotCount(); ++index) {
            const CDBObject* record = Store().GetObjectAt(index);
            if (!record)
                continue;
            Select(index);
            QTabBar& tabs = *Pane().GetTabBar();
            for (int i = 0; i < tabs.count(); ++i) {
                tabs.setCurrentIndex(i);
                QApplication::processEvents();
                CGridView& table = *Pane().GetActiveTable();
                SCOPED_TRACE(testing::Message() << record->GetName() << ", table " << table.GetLayout().number);
                check(table);
                shown.insert(table.GetLayout().number);
            }
        }
        return shown;
    }
    std::set<int> ExpectEveryTableShowsItsTextsWhole()
    {
        return CheckEveryTable([](CGridView& table) { EXPECT_EQ(CutCells(table), std::vector<std::string>()); });
    }

    void Screenshot(const QString& name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/") + name));
    }

    // The main window as the program lays it out at start on a screen of that size, without a
    // stored placement: 80 % of the screen, the explorer a quarter of the window's width, the
    // graphics 60 % of its height.
    void StartOn(const QSize& screen)
    {
        const QSize window(static_cast<int>(screen.width() * 0.8), static_cast<int>(screen.height() * 0.8));
        Frame().resize(window);
        QApplication::processEvents();
        const auto place = [this](const char* name, int first) {
            auto* splitter = Frame().findChild<QSplitter*>(QString::fromLatin1(name));
            const QList<int> sizes = splitter->sizes();
            splitter->setSizes({first, sizes[0] + sizes[1] - first});
        };
        place("OuterSplitter", static_cast<int>(window.width() * 0.25));
        place("InnerSplitter", static_cast<int>(window.height() * 0.6));
        QApplication::processEvents();
    }

    // Whether the column is as wide as its texts: two pixels narrower, it would cut one of the
    // table's texts. (The grid measures a text to the pixel above its advance, the check of the
    // cut cells to the nearest one.)
    static bool AtItsTextsWidth(CGridView& table, int column)
    {
        const int width = table.columnWidth(column);
        table.setColumnWidth(column, width - 2);
        const bool cut = !CutCells(table).empty();
        table.setColumnWidth(column, width);
        return cut;
    }

    // The pixels the column surely has beside its texts as the grid measures them: the cut cells
    // are measured to the nearest pixel, the grid's texts to the pixel above, so a column that
    // shows a text has one pixel less than the cut cells leave, or none less.
    static int Room(CGridView& table, int column)
    {
        const int width = table.columnWidth(column);
        int cutting = -1; // a width that cuts a text; -1 where none does
        int whole = width;
        while (whole - cutting > 1) {
            const int middle = (cutting + whole) / 2;
            table.setColumnWidth(column, middle);
            (CutCells(table).empty() ? whole : cutting) = middle;
        }
        table.setColumnWidth(column, width);
        return whole > 0 ? width - whole - 1 : width;
    }

    int loadCase = -1;
    int combination = -1;
};

TEST_F(CTableWidthsTest, EveryTableShowsItsTextsWholeAtTheStartSizeAndInANarrowWindow)
{
    // The stresses run to four digits before the point, as "-6314.159" does.
    const CGridView& normal = Show(loadCase, kNormalOfLoadCase);
    const QRegularExpression thousands(QStringLiteral("^-?\\d{4,}\\.\\d{3}$"));
    bool large = false;
    for (int row = normal.FirstDataRow(); row < normal.GetModel().rowCount(); ++row)
        large = large || thousands.match(normal.GetModel().GetText(row, 4)).hasMatch();
    EXPECT_TRUE(large) << "a minimum stress of thousands of kN/m^2";
    EXPECT_GE(normal.DataRowCount(), 2 * kDivision);

    std::set<int> all;
    for (int k = 1; k <= kTables; ++k)
        all.insert(k);
    EXPECT_EQ(ExpectEveryTableShowsItsTextsWhole(), all);
    Show(loadCase, kNormalOfLoadCase);
    Screenshot("table_widths_normal_stresses.png");
    Show(loadCase, kShearOfLoadCase);
    Screenshot("table_widths_shear_stresses.png");

    Frame().resize(kNarrowWindow);
    QApplication::processEvents();
    EXPECT_EQ(ExpectEveryTableShowsItsTextsWhole(), all);
    Show(combination, kNormalOfCombination);
    Screenshot("table_widths_normal_stresses_narrow.png");
}

// The columns share the cells' area: the window inside its frame and beside the vertical scroll
// bar where the rows need one, with u = that area's width / 20. In the window that a screen
// starts with, every table whose texts fit that area fits it: the filler column ends at its
// right edge and nothing scrolls sideways, so no column lies under the scroll bar. Each column c
// is trunc(u' f_c) wide for one unit u' of the table, or wider where its texts need it; u' = u
// where those widths fit, else the largest unit at which they do. A table whose texts are wider
// than the area has its columns as wide as their texts and scrolls to its last one.
TEST_F(CTableWidthsTest, EveryTableWhoseTextsFitItsPaneFitsItInTheWindowsThatScreensStartWith)
{
    const struct
    {
        QSize screen;
        std::set<int> shrunk;   // the tables whose texts leave the other columns less than u
        std::set<int> scrolled; // the tables whose texts are wider than the pane
    } cases[] = {
        // The St. Venant stresses stand after the shear stresses.
        {{1920, 1080}, {kShearOfLoadCase, kShearOfCombination}, {}},
        // The combination's stresses are wider than the load cases'.
        {{1280, 1024}, {kNormalOfCombination}, {kShearOfLoadCase, kShearOfCombination}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.width() << " x " << c.screen.height());
        StartOn(c.screen);
        std::set<int> scrolledDown;
        const std::set<int> shown = CheckEveryTable([&](CGridView& table) {
            const int number = table.GetLayout().number;
            const int cells = table.viewport()->width();
            EXPECT_EQ(cells, table.width() - 2 * table.frameWidth() -
                                 (table.verticalScrollBar()->isVisible() ? table.verticalScrollBar()->width() : 0));
            if (table.verticalScrollBar()->isVisible())
                scrolledDown.insert(number);
            EXPECT_EQ(CutCells(table), std::vector<std::string>());
            QScrollBar& sideways = *table.horizontalScrollBar();
            const int filler = table.DataColumns() + 1;
            if (c.scrolled.count(number) > 0) {
                EXPECT_GT(sideways.maximum(), 0);
                for (int column = 0; column <= table.DataColumns(); ++column)
                    EXPECT_TRUE(AtItsTextsWidth(table, column)) << "column " << column;
                sideways.setValue(sideways.maximum());
                EXPECT_EQ(table.columnViewportPosition(filler) + table.columnWidth(filler), cells);
                sideways.setValue(0);
                return;
            }
            EXPECT_EQ(sideways.maximum(), 0);
            EXPECT_EQ(table.columnViewportPosition(filler) + table.columnWidth(filler), cells);
            // The units at which each column that its texts do not widen is as wide as it is.
            std::vector<std::pair<double, int>> free; // factor and width of each such column
            double lowest = 0.0;
            double beyond = std::numeric_limits<double>::max();
            for (int column = 0; column <= table.DataColumns(); ++column) {
                const double factor = table.GetLayout().columns[static_cast<std::size_t>(column)].width;
                const int width = table.columnWidth(column);
                if (factor > 0.0 && !AtItsTextsWidth(table, column)) {
                    free.emplace_back(factor, width);
                    lowest = std::max(lowest, width / factor);
                    beyond = std::min(beyond, (width + 1) / factor);
                }
            }
            EXPECT_LT(lowest, beyond) << "the columns share one unit";
            const double unit = cells / 20.0;
            if (c.shrunk.count(number) > 0) {
                EXPECT_LE(beyond, unit) << "a smaller unit than " << unit;
                // The largest unit that fits (the grid's search ends far closer to it than a pixel's
                // step): just above the first unit at which one of those columns gains a pixel,
                // they gain more than the filler has beside its texts, so they would not fit. The
                // relative step of 1e-9 only clears the rounding of the product.
                const double next = beyond * (1.0 + 1e-9);
                int gain = 0;
                for (const auto& [factor, width] : free)
                    gain += static_cast<int>(next * factor) - width;
                EXPECT_GT(gain, Room(table, filler)) << "a unit above " << beyond << " fits";
            } else {
                EXPECT_LE(lowest, unit);
                EXPECT_LT(unit, beyond) << "the unit " << unit;
            }
        });
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(kTables));
        EXPECT_TRUE(scrolledDown.count(kNormalOfCombination) > 0) << "the combination's stresses need the scroll bar";
        Show(combination, kNormalOfCombination);
        Screenshot(QStringLiteral("table_widths_normal_stresses_of_the_combination_%1.png").arg(c.screen.width()));
    }
}

// The St. Venant text after the shear stresses is as wide as it is long: the table scrolls to it,
// and the headings scroll along with the body.
TEST_F(CTableWidthsTest, ANarrowTableScrollsSidewaysToItsLastTextWithItsHeadings)
{
    Frame().resize(kNarrowWindow);
    CGridView& table = Show(combination, kShearOfCombination);
    QScrollBar& bar = *table.horizontalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the columns do not fit the narrow window";
    EXPECT_TRUE(bar.isVisible());
    bar.setValue(bar.maximum());
    QApplication::processEvents();

    const int filler = table.DataColumns() + 1;
    const QString text = table.GetModel().GetText(table.FirstDataRow(), filler);
    EXPECT_TRUE(text.startsWith(QStringLiteral("min/max Randspannung infolge MTr="))) << text.toStdString();
    EXPECT_EQ(table.columnViewportPosition(filler) + table.columnWidth(filler), table.viewport()->width())
        << "the text's column ends at the window's edge";
    const QTableView& headings = *table.findChild<QTableView*>(QStringLiteral("FrozenRows"));
    for (int column = 0; column <= filler; ++column)
        EXPECT_EQ(headings.columnViewportPosition(column), table.columnViewportPosition(column)) << column;
    Screenshot("table_widths_shear_stresses_narrow.png");

    // A window wide enough for every column has nothing to scroll.
    Frame().resize(2400, 900);
    QApplication::processEvents();
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
