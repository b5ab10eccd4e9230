/*
 * Implements the lists of records and the exchange of their values with the store. The shared
 * class does the whole round trip: FillRows writes the records into rows, and StoreRows reads the
 * rows into clones, commits those that differ and fills the list again. The derived lists supply
 * their extra columns, the test for valid results and, where needed, their own click handling or
 * picture. Rows carry no record key; a row and a record belong together by position alone, so both
 * directions must collect the indices for the same class.
 */
#include "CGridViewList.h"

#include "analysis/CStabbuendel.h"
#include "analysis/DrawingGroups.h"
#include "analysis/ProjectContext.h"
#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"
#include "geometry/TextHelpers.h"

#include <limits>
#include <string>

namespace {

constexpr int kFirstTitle = 2105; // the title of table k is string 2105 + k - 1
constexpr int kUnstorableCharacter = 2040;
const std::string_view kTorsionText = GetText(2702);
const std::string_view kValid = GetText(2703);
const std::string_view kNotValid = GetText(2704);

constexpr double kLabelWidth = 1.0;
constexpr double kNameWidth = 6.0;
constexpr double kValueWidth = 1.5;

// A whole-number column that takes typed numbers from lowest to highest.
StcGridColumn WholeColumn(ECellKind kind, int lowest, int highest,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return {.width = kValueWidth,
            .kind = kind,
            .value = ECellValue::WholeNumber,
            .decimals = 0,
            .lowest = lowest,
            .highest = highest,
            .alignment = alignment};
}

// Builds the columns as label, name, the ones passed in, and status. For the bundles, with two
// passed in, this gives label 0, name 1, height 2, count 3 and status 4. The column constants of
// the derived lists depend on this order.
StcGridLayout ListLayout(int number, const CClassID& recordClass, const std::vector<StcListColumn>& columns,
                         int groupKind)
{
    StcGridLayout layout;
    layout.number = number;
    // List 2 thus takes string 2106 and list 6 string 2110.
    layout.title = kFirstTitle + number - 1;
    layout.headerRows = 1;
    layout.groupKind = groupKind;
    layout.recordClass = recordClass;
    std::vector<StcListColumn> all = {{GetText(2700).c_str(), {.width = kNameWidth, .kind = ECellKind::Edit}}};
    all.insert(all.end(), columns.begin(), columns.end());
    all.push_back({GetText(2701).c_str(), {.width = kValueWidth}});
    layout.columns = {StcGridColumn{.width = kLabelWidth}};
    for (const StcListColumn& column : all) {
        // The size is read before the column is appended, so it equals the index the column is
        // about to get: 1 for the name, as the label is already there. Swapping the two calls
        // would move the headings one column to the right.
        layout.headings.push_back({.row = 1, .column = static_cast<int>(layout.columns.size()), .text = column.heading});
        layout.columns.push_back(column.column);
    }
    return layout;
}

} // namespace

CGridViewList::CGridViewList(int number, const CClassID& recordClass, const std::vector<StcListColumn>& columns,
                             int groupKind, const StcTableLinks& links, QWidget* parent)
    : CGridView(ListLayout(number, recordClass, columns, groupKind), links, parent)
{
}

bool CGridViewList::IsShowingExpectedRecord() const
{
    const CDBObject* record = Store().GetCurrentObject();
    return record && record->GetClassID().Intersects(CID_DBExpDir);
}

void CGridViewList::TransferData(bool save)
{
    if (save)
        StoreRows();
    else
        FillRows();
}

void CGridViewList::FillRows()
{
    const CGridUpdateLock lock(*this);
    std::vector<int> indices;
    const CDataBase& store = Store();
    store.CollectIndices(indices, GetRecordClass());
    SetDataRowCount(static_cast<int>(indices.size()));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const CDBObject& record = *store.GetObjectAt(indices[i]);
        const int row = FirstDataRow() + static_cast<int>(i);
        SetCellText(row, NameColumn, record.GetName());
        FillFields(row, record);
        SetCellText(row, StatusColumn(), HasResults(record) ? kValid : kNotValid);
    }
    // Comes last, when the cells hold the stored values again and nothing typed earlier is left to
    // store.
    GetModel().ClearEdits();
}

void CGridViewList::StoreRows()
{
    const CGridUpdateLock lock(*this);
    std::vector<int> indices;
    CDataBase& store = Store();
    // Collected anew in the same way as in FillRows, so that row i meets the record it was filled
    // from.
    store.CollectIndices(indices, GetRecordClass());
    // A row is paired with the record at its position as far as both exist.
    const int rows = std::min(DataRowCount(), static_cast<int>(indices.size()));
    bool changed = false;
    for (int i = 0; i < rows; ++i) {
        const int index = indices[static_cast<std::size_t>(i)];
        const CDBObject& record = *store.GetObjectAt(index);
        // Typed values go into a clone, which leaves the stored record unchanged for the
        // comparison in CommitIfChanged. A record that gives no clone is passed over and its row
        // is reset by the refill.
        const std::unique_ptr<CDBObject> copy = record.Clone();
        if (!copy)
            continue;
        const int row = FirstDataRow() + i;
        StoreName(row, *copy);
        StoreFields(row, *copy);
        if (CommitIfChanged(index, record, *copy))
            changed = true;
    }
    // Runs even when nothing was committed, so that a refused name or a text that does not read
    // gives way to the stored value.
    FillRows();
    // The picture of a list shows its records as they now are.
    if (changed)
        ShowInGraphics();
}

void CGridViewList::DeleteSelectedRows()
{
    DeleteSelectedRecords(GetRecordClass());
    ShowInGraphics();
}

void CGridViewList::StoreName(int row, CDBObject& copy)
{
    const std::string name = GetCellText(row, NameColumn);
    // An unchanged name returns before the character check, so storing other columns does not
    // bring up a message about a name already in the record.
    if (name == copy.GetName())
        return;
    // A character the project file cannot hold is refused as in the object dialog; any other
    // name goes in as typed, an empty one or one that another record has too.
    const std::string character = FindUnstorableCharacter(name);
    if (!character.empty()) {
        // The copy keeps its old name, but StoreRows goes on with StoreFields, so the other values
        // typed in the row are still stored.
        Messages().ShowStop(FormatText(kUnstorableCharacter, character));
        return;
    }
    copy.SetName(name);
}

// The single cross-sections

CGridView02::CGridView02(const StcTableLinks& links, QWidget* parent)
    : CGridViewList(2, CID_DBEinzelquerschnitt, {}, -1, links, parent)
{
}

bool CGridView02::HasResults(const CDBObject& record) const
{
    return static_cast<const CDBEinzelquerschnitt&>(record).section.valid != 0;
}

// The bundles

CGridView03::CGridView03(const StcTableLinks& links, QWidget* parent)
    : CGridViewList(3, CID_DBQuerbuendel,
                    {{GetText(2144).c_str(), NumberColumn(kValueWidth)}, {"n", WholeColumn(ECellKind::Edit, MinStoreyCount, MaxStoreyCount)}}, GroupBundle,
                    links, parent)
{
}

bool CGridView03::HasResults(const CDBObject& record) const
{
    return static_cast<const CDBQuerbuendel&>(record).section.valid != 0;
}

void CGridView03::FillFields(int row, const CDBObject& record)
{
    const auto& bundle = static_cast<const CDBQuerbuendel&>(record);
    // The height as stored, not rounded first.
    SetCellText(row, HeightColumn, FormatFixed(bundle.storeyHeight, 3));
    SetCellText(row, CountColumn, std::to_string(bundle.storeyCount));
    const std::optional<double> torsion = bundle.GetTEw();
    // The torsion value needs both a valid section and a value from GetTEw. Otherwise an empty
    // text is written, which also removes a value shown before the results were dropped.
    const bool shown = HasResults(record) && torsion.has_value();
    // This cell lies one column beyond the status, in the filler, and so is not part of the
    // columns passed to the constructor.
    SetCellText(row, DataColumns() + 1, shown ? FormatPrintf(kTorsionText, {RoundDecimals(*torsion, 1)}) : "");
}

void CGridView03::StoreFields(int row, CDBObject& copy)
{
    auto& bundle = static_cast<CDBQuerbuendel&>(copy);
    // Any height is taken; the bundle's own check meets a useless one when it is calculated.
    ReadCell(row, HeightColumn, bundle.storeyHeight);
    // The limits for the count are those given to its column in the constructor; nothing is
    // checked here.
    ReadCell(row, CountColumn, bundle.storeyCount);
}

void CGridView03::ShowInGraphics()
{
    // Draws from the store as a whole and not from a selected record, so the picture needs no
    // current bundle. The zoom follows the drawing because it has to fit the new content.
    CGeoDrawing& drawing = StartDrawing(0);
    CStabbuendel::DrawBundle3D(&drawing, &Store());
    Board().ZoomToView();
    Board().Redraw();
}

// The load cases

CGridView04::CGridView04(const StcTableLinks& links, QWidget* parent)
    : CGridViewList(4, CID_DBLastfall,
                    {{GetText(2705).c_str(), NumberColumn(kValueWidth)},
                     {GetText(2706).c_str(), WholeColumn(ECellKind::CheckBox, 0, std::numeric_limits<int>::max(), Qt::AlignCenter)}},
                    -1, links, parent)
{
}

bool CGridView04::HasResults(const CDBObject& record) const
{
    return static_cast<const CDBLastfall&>(record).IsCalculated();
}

void CGridView04::FillFields(int row, const CDBObject& record)
{
    const auto& loadCase = static_cast<const CDBLastfall&>(record);
    SetCellText(row, FactorColumn, FormatFixed(loadCase.factor, 3));
    // Any nonzero value ticks the box, which is why the column accepts numbers up to the largest
    // int and not just 0 and 1.
    SetChecked(row, SelfWeightColumn, loadCase.selfWeight != 0);
}

void CGridView04::StoreFields(int row, CDBObject& copy)
{
    auto& loadCase = static_cast<CDBLastfall&>(copy);
    ReadCell(row, FactorColumn, loadCase.factor);
    ReadCell(row, SelfWeightColumn, loadCase.selfWeight);
}

bool CGridView04::OnLButtonClickedRowCol(int row, int column)
{
    // The base class handles the click first, and if it declines, the box stays as it is.
    if (!CGridView::OnLButtonClickedRowCol(row, column))
        return false;
    if (row >= FirstDataRow() && column == SelfWeightColumn) {
        ToggleCheckBox(row, column);
        // Stores through the whole list, not just the clicked row, so other rows whose texts
        // differ from their records are committed as well.
        TransferData(true);
    }
    return true;
}

// The combinations and the output protocols

CGridView05::CGridView05(const StcTableLinks& links, QWidget* parent)
    : CGridViewList(5, CID_DBLastkombi, {}, -1, links, parent)
{
}

bool CGridView05::HasResults(const CDBObject& record) const
{
    return static_cast<const CDBLastkombi&>(record).IsCalculated();
}

// Passes no columns of its own, so name and status stand side by side and the empty FillFields and
// StoreFields of the base class suffice. Renaming and deleting work as in the other lists.
CGridView06::CGridView06(const StcTableLinks& links, QWidget* parent)
    : CGridViewList(6, CID_DBAusgabe, {}, -1, links, parent)
{
}
