// The whole-number cells of the tables read a number by its value, however it is spelled: a
// sign, a decimal comma, an exponent or blanks around it change nothing. Where a column takes
// numbers from 1 on, every spelling of 0 is refused and the record stays as it was; where it
// takes 0 (a point number, or a reference to no element), every spelling of 0 is taken as 0 is.

#include "InputTableTestSupport.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include "CGridViewList.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBQuerbuendel.h"
#include "geometry/BinaryFile.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

// The records whose tables are typed into.
enum ERecord { SectionRecord, BundleRecord, LoadCaseRecord };
constexpr int kBundleList = 3;

// A whole-number column of one table, in a data row or in the new row, and the field it
// fills: what "0" and "1" store there, or nothing where they are refused.
struct StcWholeColumn
{
    const char* name;
    ERecord record;
    int table;
    bool newRow;
    int column;
    std::vector<std::string> newRowTexts; // the other cells of the new row, which read
    std::function<int(const CDBObject&)> field; // in the new row: of the last element
    std::optional<int> zero, one;
};

// A spelling and the plain number it must read as.
struct StcSpelling
{
    const char* typed;
    const char* plain;
};

const StcSpelling kSpellings[] = {
    {"-0", "0"}, {"+0", "0"}, {"-0,0", "0"}, {"0e0", "0"}, {" 0 ", "0"}, {"1", "1"}, {"-1", "-1"},
};

class CWholeNumberCellsTest : public CInputTableTest
{
protected:
    // The kept fields differ from what "0" and "1" store: a section whose first point is
    // numbered 5, whose first wall runs from its second point and whose opening lies in its
    // second wall; a bundle of two storeys whose entry names a second section; a load case of
    // one vertical torque on storey 2.
    void SetUp() override
    {
        StartWith(SectionFolder);
        CSectionBuilder walls;
        walls.Point(4.0, 0.0);
        walls.Wall(0.0, 0.0, 4.0, 0.0, 0.25);
        walls.Wall(4.0, 0.0, 4.0, 3.0, 0.25);
        walls.Opening(1, 1.0, 1.0, 0.1);
        walls.section.points[0].number = 5;
        CDBEinzelquerschnitt section(dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()));
        section.section = walls.section;
        Keep(SectionRecord, section);
        AddThroughCommand(BundleFolder);
        CDBQuerbuendel bundle(dynamic_cast<CDBQuerbuendel&>(*Store().GetCurrentObject()));
        bundle.entries = {CIndexEinzelquerschnitt(1, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = 2;
        Keep(BundleRecord, bundle);
        AddThroughCommand(LoadCaseFolder);
        CDBLastfall loadCase(dynamic_cast<CDBLastfall&>(*Store().GetCurrentObject()));
        loadCase.bundle.vertical = {Vertical(1, 10.0, 1, 1)};
        Keep(LoadCaseRecord, loadCase);
        messages.Clear();
    }

    // Stores the current record as the user made it, and keeps it to start every case from.
    void Keep(ERecord kind, const CDBObject& record)
    {
        m_kept[kind] = {Store().GetCurrentIndex(), record.Clone()};
        Store().BeginChange();
        Store().SetObject(m_kept[kind].index, &record);
        Store().EndChange();
    }

    const CDBObject& Record(ERecord kind) { return *Store().GetObjectAt(m_kept[kind].index); }
    // The record's part of the project file.
    std::vector<std::uint8_t> Bytes(ERecord kind)
    {
        CBinaryWriter file;
        Record(kind).Save(file);
        return file.Bytes();
    }

    // Puts the kept record back and shows the column's table; returns the row to type into.
    int Restore(const StcWholeColumn& c)
    {
        const StcKept& kept = m_kept[c.record];
        Select(kept.index);
        Store().BeginChange();
        Store().SetObject(kept.index, kept.record.get());
        Store().EndChange();
        Frame().UpdateViews(CMainFrame::UpdateTables);
        if (c.table == kBundleList) {
            Select(BundleFolder);
            EXPECT_EQ(Pane().GetActiveTable(), &Table(kBundleList));
        } else {
            Open(c.table);
        }
        CGridView& table = Table(c.table);
        if (!c.newRow)
            return table.FirstDataRow();
        table.NewRowBuffer() = c.newRowTexts;
        table.TransferData(false);
        return table.NewRow();
    }
    // Types the text into the column's cell of the kept record and ends the edit with Enter.
    void TypeInto(const StcWholeColumn& c, const char* text)
    {
        const int row = Restore(c);
        CGridView& table = Table(c.table);
        Click(table, row, c.column);
        Type(QString::fromUtf8(text));
        Key(Qt::Key_Return);
        table.NewRowBuffer().assign(table.NewRowBuffer().size(), std::string());
    }

private:
    struct StcKept
    {
        int index = -1;
        std::shared_ptr<CDBObject> record;
    };
    std::map<ERecord, StcKept> m_kept;
};

const CQuerschnitt& SectionOf(const CDBObject& record)
{
    return dynamic_cast<const CDBEinzelquerschnitt&>(record).section;
}
const CDBQuerbuendel& BundleOf(const CDBObject& record)
{
    return dynamic_cast<const CDBQuerbuendel&>(record);
}

const StcWholeColumn kColumns[] = {
    {"the number of a wall point", SectionRecord, 7, false, 1, {},
     [](const CDBObject& r) { return SectionOf(r).points[0].number; }, 0, 1},
    {"the number of a new wall point", SectionRecord, 7, true, 1, {"", "1", "1"},
     [](const CDBObject& r) { return SectionOf(r).points.back().number; }, 0, 1},
    {"the start point of a wall", SectionRecord, 8, false, 1, {},
     [](const CDBObject& r) { return SectionOf(r).axes[0].start; }, -1, 0},
    {"the end point of a new wall", SectionRecord, 8, true, 2, {"2", "", "0.2"},
     [](const CDBObject& r) { return SectionOf(r).axes.back().end; }, std::nullopt, 0},
    {"the wall of an opening", SectionRecord, 9, false, 1, {},
     [](const CDBObject& r) { return SectionOf(r).openings[0].axis; }, std::nullopt, 0},
    {"the cross-section of a bundle entry", BundleRecord, 11, false, 1, {},
     [](const CDBObject& r) { return BundleOf(r).entries[0].ordinal; }, -1, 0},
    {"the cross-section of a new bundle entry", BundleRecord, 11, true, 1, {"", "1", "1", "0"},
     [](const CDBObject& r) { return BundleOf(r).entries.back().ordinal; }, -1, 0},
    {"the storey count of a bundle", BundleRecord, kBundleList, false, CGridView03::CountColumn, {},
     [](const CDBObject& r) { return BundleOf(r).storeyCount; }, std::nullopt, 1},
    {"the first storey of a vertical load", LoadCaseRecord, 14, false, 5, {},
     [](const CDBObject& r) { return dynamic_cast<const CDBLastfall&>(r).bundle.vertical[0].storeyFrom; },
     std::nullopt, 0},
};

TEST_F(CWholeNumberCellsTest, AWholeNumberReadsByItsValueHoweverItIsSpelled)
{
    for (const StcWholeColumn& c : kColumns) {
        for (const StcSpelling& s : kSpellings) {
            SCOPED_TRACE(std::string(c.name) + ", typed '" + s.typed + "'");
            Restore(c);
            const std::vector<std::uint8_t> kept = Bytes(c.record);
            TypeInto(c, s.plain);
            const std::vector<std::uint8_t> plain = Bytes(c.record);
            const std::string number = s.plain;
            const std::optional<int> held = number == "0" ? c.zero : number == "1" ? c.one : std::nullopt;
            if (held) {
                EXPECT_NE(plain, kept);
                EXPECT_EQ(c.field(Record(c.record)), *held);
            } else {
                EXPECT_EQ(plain, kept) << "refused: the record and so its file stay as they were";
            }
            TypeInto(c, s.typed);
            EXPECT_EQ(Bytes(c.record), plain) << "as the plain number";
        }
    }
    EXPECT_EQ(Notices(), 0) << "nothing had results";
}

} // namespace
