/*
 * Lets the user edit the vertical or the horizontal loads of a load case in one grid class. The
 * table number selects the layout, the load list in the bundle and the fields behind columns 2 to
 * 9, and these three must match. FillCells writes the loads into the cells, while StoreCells and
 * ParseNewRow read them back into a copy of the record through ReadComponents. The type of a load
 * decides which columns are open, so it is settled before any component is shown or read.
 */
#include "CGridViewLoads.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBLastfall.h"
#include "database/CDrawingBoard.h"
#include "geometry/CGeoDrawing.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kVerticalTable = 14;
constexpr int kTypeColumn = 1;
constexpr int kFirstComponent = 2; // columns 2 to 9 hold the components 0 to 7
// Lies outside the indices of the list, which start at 0, and stands for a text that names no
// type.
constexpr int kNoType = -1;
constexpr int kDecimals = 3;

// The picture of a load case has no axis cross.
constexpr int kNoAxisCross = 0;

// A storey or a wall: typed from 1 on, held from 0.
StcGridColumn PositionColumn()
{
    // Typing 1 for the lowest storey stores 0; the column kind does the conversion, so the fields
    // can be used as indices from 0.
    return {.width = 1, .kind = ECellKind::Edit, .value = ECellValue::Position, .lowest = 1};
}

StcGridHeading Heading(int row, int column, const char* text, int rowSpan = 1, int columnSpan = 1)
{
    return {.row = row, .column = column, .text = text, .rowSpan = rowSpan, .columnSpan = columnSpan,
            .alignment = Qt::AlignCenter};
}

} // namespace

StcGridLayout CGridViewLoads::Layout(int number)
{
    const bool vertical = number == kVerticalTable;
    StcGridLayout layout;
    layout.number = number;
    layout.title = vertical ? 2118 : 2119;
    layout.headerRows = 2;
    layout.newRow = true;
    layout.groupKind = vertical ? GroupVerticalLoad : GroupHorizontalLoad;
    layout.recordClass = CID_DBLastfall;
    // The columns are appended in order: 0 to 4 here, 5 to 7 by the branch below, 8 and 9 at the
    // end. The constructor lists the fields of columns 2 to 9 in the same order, so a column moved
    // here must be moved there too.
    layout.columns = {{.width = 1},
                      {.width = 3.5, .kind = ECellKind::DropDown, .choices = vertical ? 2100 : 2101},
                      NumberColumn(2),
                      NumberColumn(2),
                      NumberColumn(2)};
    layout.headings = {Heading(1, 0, " ", 2), Heading(1, 1, GetText(2719).c_str(), 2), Heading(1, 2, GetText(2720).c_str(), 2),
                       Heading(1, 3, GetText(2721).c_str(), 1, 2)};
    // Columns 5 to 7 are what sets the tables apart: storey from, storey to and wall for vertical
    // loads, the coordinates x, y and z for horizontal ones.
    if (vertical) {
        layout.columns.insert(layout.columns.end(), {PositionColumn(), PositionColumn(), PositionColumn()});
        layout.headings.insert(layout.headings.end(),
                               {Heading(2, 3, "qa"), Heading(2, 4, "qe"), Heading(1, 5, GetText(2722).c_str(), 1, 5),
                                Heading(2, 5, GetText(2723).c_str(), 1, 2), Heading(2, 7, GetText(2724).c_str())});
    } else {
        layout.columns.insert(layout.columns.end(), {NumberColumn(1.5), NumberColumn(1.5), NumberColumn(1.5)});
        layout.headings.insert(layout.headings.end(),
                               {Heading(2, 3, "qa [kN/m]"), Heading(2, 4, "qe [kN/m]"), Heading(1, 5, GetText(2725).c_str(), 1, 3),
                                Heading(2, 5, "x [m]"), Heading(2, 6, "y [m]"), Heading(2, 7, "z [m]"),
                                Heading(1, 8, GetText(2722).c_str(), 1, 2)});
    }
    layout.columns.insert(layout.columns.end(), {NumberColumn(2), NumberColumn(2)});
    layout.headings.insert(layout.headings.end(), {Heading(2, 8, GetText(2145).c_str()), Heading(2, 9, GetText(2146).c_str())});
    return layout;
}

CGridViewLoads::CGridViewLoads(int number, const StcTableLinks& links, QWidget* parent)
    : CGridView(Layout(number), links, parent), m_mode(number == kVerticalTable ? 0 : 1),
      m_loads(number == kVerticalTable ? &CStabbuendel::vertical : &CStabbuendel::horizontal)
{
    using E = CEinwirkung;
    // Entry 0 belongs to column 2. Each entry sets just one of the two pointers, and a null whole
    // marks a field of type double.
    if (m_mode == 0)
        m_components = {{.value = &E::value}, {.value = &E::qa},         {.value = &E::qe},
                        {.whole = &E::storeyFrom}, {.whole = &E::storeyTo}, {.whole = &E::wall},
                        {.value = &E::a},     {.value = &E::L}};
    else
        m_components = {{.value = &E::value}, {.value = &E::qa}, {.value = &E::qe}, {.value = &E::x},
                        {.value = &E::y},     {.value = &E::z},  {.value = &E::a},  {.value = &E::L}};
}

CDBLastfall* CGridViewLoads::GetRecord() const
{
    // Null when there is no current object or it is not a load case; callers test for it.
    return dynamic_cast<CDBLastfall*>(GetTableObject());
}

std::vector<CEinwirkung>& CGridViewLoads::Loads(CDBLastfall& record) const
{
    // m_loads is a pointer to member chosen once in the constructor, so the remaining code need
    // not ask which of the two lists it edits.
    return record.bundle.*m_loads;
}

const std::vector<CEinwirkung>& CGridViewLoads::Loads(const CDBLastfall& record) const
{
    return record.bundle.*m_loads;
}

int CGridViewLoads::TypeOf(const std::string& text) const
{
    // The whole text has to match an item; anything else, such as an empty cell, gives kNoType.
    const qsizetype item = GetModel().GetChoices(kTypeColumn).indexOf(QString::fromStdString(text));
    return item < 0 ? kNoType : static_cast<int>(item);
}

std::string CGridViewLoads::TypeText(int type) const
{
    // No text for a type beyond the list.
    return GetModel().GetChoices(kTypeColumn).value(type).toStdString();
}

bool CGridViewLoads::UsesColumn(int type, int column) const
{
    // The flags are looked up by mode, type row and component, with column 2 as component 0; any
    // value but zero means that the type uses it.
    return CDBLastfall::GetComponentFlag(m_mode, CEinwirkung::TypeRow(type), column - kFirstComponent) != 0.0;
}

void CGridViewLoads::SetNumberCell(int type, int row, int column, std::string& text)
{
    if (UsesColumn(type, column)) {
        SetCellStyle(row, column, ECellKind::Edit, true);
    } else {
        SetCellStyle(row, column, ECellKind::Edit, false, EInterior::ButtonFace);
        // The text belongs to the caller: for the new row this empties the buffer itself, so a
        // value typed before the type was changed does not linger unseen. For a stored load it is
        // only a local text, and the load keeps its field.
        text.clear();
    }
    SetCellText(row, column, text);
}

std::string CGridViewLoads::ComponentText(int column, const CEinwirkung& load) const
{
    const StcComponent& component = m_components[static_cast<std::size_t>(column - kFirstComponent)];
    // The stored value as it is, not rounded first.
    return component.whole ? WholeNumberText(column, load.*component.whole) : FormatFixed(load.*component.value, kDecimals);
}

template <class Texts>
bool CGridViewLoads::ReadComponents(const Texts& textOf, CEinwirkung& load) const
{
    // The load's type must be set before the call, as it decides which columns are read.
    bool all = true;
    bool storeys = false;
    for (int column = kFirstComponent; column <= DataColumns(); ++column) {
        if (!UsesColumn(load.type, column))
            continue;
        // An empty optional means that the cell was not touched, which is not an error; an empty
        // string is still handed to ReadValue.
        const std::optional<std::string> text = textOf(column);
        if (!text)
            continue;
        const StcComponent& component = m_components[static_cast<std::size_t>(column - kFirstComponent)];
        const bool read = component.whole ? ReadValue(column, *text, load.*component.whole)
                                          : ReadValue(column, *text, load.*component.value);
        storeys = storeys || (read && (component.whole == &CEinwirkung::storeyFrom ||
                                       component.whole == &CEinwirkung::storeyTo));
        // Comes after the read, so one bad text does not keep the later columns from being read.
        all = all && read;
    }
    // Raises the upper storey to the lower one: from 5 to 3 becomes from 5 to 5. It waits until
    // the loop is done because both ends may have been typed, and it leaves loads alone whose
    // storeys were not read.
    if (storeys)
        load.storeyTo = std::max(load.storeyTo, load.storeyFrom);
    return all;
}

void CGridViewLoads::FillCells(const CDBObject& record)
{
    // The cast relies on the record class that Layout sets, CID_DBLastfall.
    const std::vector<CEinwirkung>& loads = Loads(static_cast<const CDBLastfall&>(record));
    SetDataRowCount(static_cast<int>(loads.size()));
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const int row = FirstDataRow() + static_cast<int>(i);
        SetCellText(row, kTypeColumn, TypeText(loads[i].type));
        for (int column = kFirstComponent; column <= DataColumns(); ++column) {
            std::string text = ComponentText(column, loads[i]);
            SetNumberCell(loads[i].type, row, column, text);
        }
    }
    // The new row offers the components of the type chosen in it, every one before a type is.
    std::vector<std::string>& buffer = NewRowBuffer();
    // The buffer has no slot for column 0, so column 1, the type, is slot 0 and column n is slot n
    // - 1.
    const int type = TypeOf(buffer[kTypeColumn - 1]);
    for (int column = kFirstComponent; column <= DataColumns(); ++column)
        SetNumberCell(type, NewRow(), column, buffer[static_cast<std::size_t>(column - 1)]);
}

void CGridViewLoads::StoreCells(CDBObject& copy)
{
    std::vector<CEinwirkung>& loads = Loads(static_cast<CDBLastfall&>(copy));
    // Rows and loads are paired by position, and the smaller count keeps both within bounds should
    // they differ.
    const int rows = std::min(DataRowCount(), static_cast<int>(loads.size()));
    for (int i = 0; i < rows; ++i) {
        const int row = FirstDataRow() + i;
        CEinwirkung& load = loads[static_cast<std::size_t>(i)];
        // Stored first, so that the components are read by the columns of the new type. A text
        // that is no type leaves the old one in place.
        if (const int type = TypeOf(GetCellText(row, kTypeColumn)); type != kNoType)
            load.type = type;
        ReadComponents(
            [&](int column) {
                // Cells show 3 decimals while the field may hold more: 1.23456 is shown as 1.235,
                // and reading back an unchanged cell would store the rounded number.
                return IsCellChanged(row, column) ? std::optional(GetCellText(row, column)) : std::nullopt;
            },
            load);
    }
}

bool CGridViewLoads::ParseNewRow(CDBObject& copy)
{
    const std::vector<std::string>& buffer = NewRowBuffer();
    // Filled apart from the copy, so a row that fails to read adds nothing, and the buffer keeps
    // its texts for correction.
    CEinwirkung load;
    load.type = TypeOf(buffer[kTypeColumn - 1]);
    if (load.type == kNoType ||
        !ReadComponents([&](int column) { return std::optional(buffer[static_cast<std::size_t>(column - 1)]); }, load))
        return false;
    Loads(static_cast<CDBLastfall&>(copy)).push_back(load);
    // Follows the push because it discards the texts that the load was read from.
    ClearNewRow();
    return true;
}

bool CGridViewLoads::NeedsChangeNotice(const CDBObject& record) const
{
    // Asks for the notice while the load case holds calculated results, which its loads were the
    // basis of.
    return static_cast<const CDBLastfall&>(record).IsCalculated();
}

std::optional<std::string> CGridViewLoads::ProposeNewRowText(int column, const std::string& current) const
{
    if (!current.empty())
        return std::nullopt;
    const CDBLastfall* record = GetRecord();
    if (record && !Loads(*record).empty()) {
        // Storeys and the wall come from the last load itself: its row leaves the wall empty
        // when its type uses none.
        if (column != kTypeColumn && m_components[static_cast<std::size_t>(column - kFirstComponent)].whole)
            return ComponentText(column, Loads(*record).back());
        // The new row directly follows the last load, so with at least one load the row above it
        // is a data row.
        return GetCellText(NewRow() - 1, column);
    }
    if (column == kTypeColumn)
        return TypeText(0);
    // A storey or wall is proposed as typed, from 1 on, and becomes 0 when read.
    return m_components[static_cast<std::size_t>(column - kFirstComponent)].whole ? "1" : "0.0";
}

int CGridViewLoads::FindRowGroup(int index) const
{
    // Also called for rows that have no load, hence the range check; -1 stands for no group.
    const CDBLastfall* record = GetRecord();
    if (!record || index < 0 || index >= static_cast<int>(Loads(*record).size()))
        return -1;
    return Loads(*record)[static_cast<std::size_t>(index)].graphic;
}

void CGridViewLoads::ShowInGraphics()
{
    CDBLastfall* record = GetRecord();
    if (!record) {
        CGridView::ShowInGraphics();
        return;
    }
    // Draws before the zoom, so that the view is fitted to the new picture, and redraws last.
    record->bundle.DrawLoadCase(&StartDrawing(kNoAxisCross));
    Board().ZoomToView();
    Board().Redraw();
}

void CGridViewLoads::DeleteSelectedRows()
{
    // The change is made on the copy that ChangeSelectedRows passes in, never on the current
    // record directly; Loads picks the list that this table shows.
    ChangeSelectedRows([this](CDBObject& copy, const std::vector<int>& rows) {
        RemoveElements(Loads(static_cast<CDBLastfall&>(copy)), rows);
    });
}

void CGridViewLoads::DuplicateSelectedRows()
{
    ChangeSelectedRows([this](CDBObject& copy, const std::vector<int>& rows) {
        AppendCopies(Loads(static_cast<CDBLastfall&>(copy)), rows);
    });
}
