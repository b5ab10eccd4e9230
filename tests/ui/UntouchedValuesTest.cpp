// An edit in an input table changes only what the user changed. The tables show values rounded
// to three decimals; a value stored with more digits (as arithmetic or another program leaves
// it: 0.1 + 0.2, 1 / 3, 70.19999999999999) keeps every digit while a cell beside it, in its
// row or in another row, is typed into. Each table is typed into once; every number of its
// record is then compared bit for bit with the record before, the typed value set by hand.

#include "InputTableTestSupport.h"
#include "tests/analysis/BarTestHelpers.h"

#include "CGridView01.h"
#include "CGridViewList.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBProjekt.h"
#include "database/CDBQuerbuendel.h"

#include <functional>
#include <memory>

namespace {

constexpr int kProject = 0; // the project is the store's first record

// Values that three decimals do not show whole.
const double kSum = 0.1 + 0.2; // 0.30000000000000004
constexpr double kThird = 1.0 / 3.0;
constexpr double kNearly = 70.19999999999999; // the double before 70.2, shown as "70.200"

// Every number of a record that its input tables show, in a fixed order.
std::vector<double> ProjectValues(const CDBObject& record)
{
    const auto& project = dynamic_cast<const CDBProjekt&>(record);
    return {project.E, project.G, project.unitWeight, static_cast<double>(project.minDivision)};
}

std::vector<double> SectionValues(const CDBObject& record)
{
    const CQuerschnitt& section = dynamic_cast<const CDBEinzelquerschnitt&>(record).section;
    std::vector<double> values;
    for (const CWandpunkt& p : section.points)
        values.insert(values.end(), {static_cast<double>(p.number), p.y, p.z});
    for (const CWandachse& a : section.axes)
        values.insert(values.end(), {static_cast<double>(a.start), static_cast<double>(a.end), a.t});
    for (const CWandoeffnung& o : section.openings)
        values.insert(values.end(), {static_cast<double>(o.axis), o.ti, o.a, o.b, o.h, o.BrH});
    return values;
}

std::vector<double> BundleValues(const CDBObject& record)
{
    const auto& bundle = dynamic_cast<const CDBQuerbuendel&>(record);
    std::vector<double> values = {bundle.storeyHeight, static_cast<double>(bundle.storeyCount)};
    for (const CIndexEinzelquerschnitt& entry : bundle.entries)
        values.insert(values.end(), {static_cast<double>(entry.ordinal), entry.y, entry.z, entry.al});
    return values;
}

std::vector<double> LoadCaseValues(const CDBObject& record)
{
    const auto& loadCase = dynamic_cast<const CDBLastfall&>(record);
    std::vector<double> values = {loadCase.factor, static_cast<double>(loadCase.selfWeight)};
    for (const auto* loads : {&loadCase.bundle.vertical, &loadCase.bundle.horizontal}) {
        for (const CEinwirkung& l : *loads)
            values.insert(values.end(), {static_cast<double>(l.type), static_cast<double>(l.storeyFrom),
                                         static_cast<double>(l.storeyTo), static_cast<double>(l.wall), l.value, l.qa,
                                         l.qe, l.x, l.y, l.z, l.a, l.L});
    }
    return values;
}

std::vector<double> CombinationValues(const CDBObject& record)
{
    std::vector<double> values;
    for (const CIndexLastfall& entry : dynamic_cast<const CDBLastkombi&>(record).entries)
        values.insert(values.end(), {static_cast<double>(entry.ordinal), entry.factor});
    return values;
}

CQuerschnitt& Section(CDBObject& record)
{
    return dynamic_cast<CDBEinzelquerschnitt&>(record).section;
}
CStabbuendel& Bar(CDBObject& record)
{
    return dynamic_cast<CDBLastfall&>(record).bundle;
}

class CUntouchedValuesTest : public CInputTableTest
{
protected:
    // One record of each class with values that three decimals round, none calculated.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        QApplication::processEvents();
        CDataBase& store = Store();
        CDBProjekt project(dynamic_cast<CDBProjekt&>(*store.GetObjectAt(0)));
        project.E = 3e7 + kThird;
        project.G = 1.25e7 + kSum;
        project.unitWeight = 25.0 + kThird;
        store.BeginChange();
        store.SetObject(0, &project);
        store.EndChange();

        CDBEinzelquerschnitt box;
        box.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 4.0 + kSum, kThird), CWandpunkt(3, kSum, 2.0 + kThird)};
        for (const auto& [start, end] : {std::pair{0, 1}, std::pair{1, 2}}) {
            CWandachse axis;
            axis.start = start;
            axis.end = end;
            axis.t = 0.2 + kSum / 1000.0;
            box.section.axes.push_back(axis);
        }
        for (int axis : {0, 1}) {
            CWandoeffnung opening;
            opening.axis = axis;
            opening.ti = kSum / 10.0;
            opening.a = kThird;
            opening.b = 1.0 + kThird;
            opening.h = 2.0 + kSum;
            opening.BrH = kThird / 10.0;
            box.section.openings.push_back(opening);
        }
        section = AppendRecord(store, box, "TQ 1");

        CDBQuerbuendel bundle;
        bundle.entries = {CIndexEinzelquerschnitt(0, kThird, kSum, 90.0 + kThird),
                          CIndexEinzelquerschnitt(0, 10.0 + kSum, kThird, kSum)};
        bundle.storeyHeight = 2.8 + kSum / 1000.0;
        bundle.storeyCount = 3;
        this->bundle = AppendRecord(store, bundle, "QB 1");

        CDBLastfall loads;
        loads.factor = 1.35 + kSum / 1000.0;
        loads.bundle.vertical = {Vertical(0, 10.0 + kThird, 0, 1, 0, kThird), Vertical(1, kSum, 1, 2)};
        loads.bundle.horizontal = {HorizontalPoint(0, 5.0 + kThird, kNearly, 0.0, kSum),
                                   HorizontalPoint(1, kSum, kNearly, kThird, 0.0),
                                   HorizontalLine(4, kThird, 2.0 + kSum, kThird, 3.0 + kSum, kNearly)};
        loadCase = AppendRecord(store, loads, "LF 1");

        CDBLastkombi combination;
        combination.entries = {CIndexLastfall(0, 1.35 + kSum / 1000.0), CIndexLastfall(0, kThird)};
        this->combination = AppendRecord(store, combination, "LK 1");
        QApplication::processEvents();
        messages.Clear();
    }

    int section = -1, bundle = -1, loadCase = -1, combination = -1;
};

TEST_F(CUntouchedValuesTest, AnEditChangesOnlyTheValueTypedInEveryInputTable)
{
    const struct
    {
        const char* name;
        int record; // the record edited
        int select; // the record, or the folder of the list, selected
        int table;
        int row;
        int column;
        const char* typed;
        std::function<std::vector<double>(const CDBObject&)> values;
        std::function<void(CDBObject&)> typedValue; // the change the typed text makes
    } cases[] = {
        {"G of the project", kProject, kProject, 1, CGridView01::ShearModulusRow, CGridView01::ValueColumn, "12000000",
         ProjectValues, [](CDBObject& r) { dynamic_cast<CDBProjekt&>(r).G = 12000000.0; }},
        {"z of wall point 2", section, section, 7, 3, 3, "1,5", SectionValues,
         [](CDBObject& r) { Section(r).points[1].z = 1.5; }},
        {"t of wall axis 2", section, section, 8, 3, 3, "0.3", SectionValues,
         [](CDBObject& r) { Section(r).axes[1].t = 0.3; }},
        {"b of opening 1", section, section, 9, 2, 4, "1.25", SectionValues,
         [](CDBObject& r) { Section(r).openings[0].b = 1.25; }},
        {"al of bundle entry 2", bundle, bundle, 11, 4, 4, "45", BundleValues,
         [](CDBObject& r) { dynamic_cast<CDBQuerbuendel&>(r).entries[1].al = 45.0; }},
        {"n of the bundle in its list", bundle, BundleFolder, 3, 2, CGridView03::CountColumn, "4", BundleValues,
         [](CDBObject& r) { dynamic_cast<CDBQuerbuendel&>(r).storeyCount = 4; }},
        {"value of vertical load 2", loadCase, loadCase, 14, 4, 2, "7", LoadCaseValues,
         [](CDBObject& r) { Bar(r).vertical[1].value = 7.0; }},
        {"value of horizontal load 1", loadCase, loadCase, 15, 3, 2, "3", LoadCaseValues,
         [](CDBObject& r) { Bar(r).horizontal[0].value = 3.0; }},
        {"name of the load case in its list", loadCase, LoadCaseFolder, 4, 2, CGridViewList::NameColumn, "Wind",
         LoadCaseValues, [](CDBObject& r) { r.SetName("Wind"); }},
        {"factor of combination entry 2", combination, combination, 17, 3, 2, "1.5", CombinationValues,
         [](CDBObject& r) { dynamic_cast<CDBLastkombi&>(r).entries[1].factor = 1.5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = c.record;
        const std::unique_ptr<CDBObject> expected = Store().GetObjectAt(index)->Clone();
        c.typedValue(*expected);
        Select(c.select);
        CGridView& table = Table(c.table);
        if (Pane().GetActiveTable() != &table)
            Open(c.table);
        Click(table, c.row, c.column);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        const CDBObject& stored = *Store().GetObjectAt(index);
        EXPECT_EQ(c.values(stored), c.values(*expected));
        EXPECT_EQ(stored.GetName(), expected->GetName());
    }
    // The lever arms of the horizontal loads as they are stored and shown.
    Select(loadCase);
    Open(15);
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_untouched_values.png")));
}

// A cell typed into counts as changed only until the table is filled again: after an undo has
// brought back the value with all its digits, typing into another cell leaves it alone.
TEST_F(CUntouchedValuesTest, AnUndoneEditIsNotReadBackWithTheNextEdit)
{
    constexpr int kWalls = 8;
    constexpr int kThickness = 3;
    const std::unique_ptr<CDBObject> expected = Store().GetObjectAt(section)->Clone();
    Section(*expected).axes[0].t = 0.25;
    Select(section);
    Open(kWalls);
    CGridView& table = Table(kWalls);
    Click(table, table.FirstDataRow() + 1, kThickness);
    Type(QStringLiteral("0.3"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Section(*Store().GetObjectAt(section)).axes[1].t, 0.3);
    Frame().GetCommand(ID_UNDO)->trigger();
    QApplication::processEvents();

    Click(table, table.FirstDataRow(), kThickness);
    Type(QStringLiteral("0.25"));
    Key(Qt::Key_Return);
    EXPECT_EQ(SectionValues(*Store().GetObjectAt(section)), SectionValues(*expected));
}

} // namespace
