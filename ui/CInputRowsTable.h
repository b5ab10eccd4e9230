#pragma once
// An input table over one array of the record it shows: one data row per element, in array
// order, then the new row through which the user appends an element. Each data column is bound
// to one field of the element, a whole number or a value, and the column's declaration
// (StcGridColumn) says how its cells read back. Data rows and the new row read alike: a data
// cell that does not read keeps its field, and the new row appends its element only when
// every one of its cells reads.
//
// Rows describes the array and its record:
//   struct CWallPointRows {
//       using Record = CDBEinzelquerschnitt;
//       using Element = CWandpunkt;
//       static auto& Elements(auto& record) { return record.section.points; }
//       // Whether a change first shows message 2021.
//       static bool HasResults(const Record& record) { return record.section.valid != 0; }
//       // The picture, with one group per element.
//       static void Draw(Record& record, CGeoDrawing& drawing) { record.DrawSection(&drawing); }
//       static constexpr bool AxisCross = true; // the picture's axis cross of the Y-Z plane
//   };

#include "CGridView.h"

#include "database/CDBObject.h"
#include "database/CDrawingBoard.h"
#include "geometry/CGeoDrawing.h"
#include "geometry/TextFormat.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The field that a data column shows, and what Enter proposes in it while the table is empty.
template <class Element>
struct StcElementField
{
    int Element::*whole = nullptr;    // a whole-number field, or
    double Element::*value = nullptr; // a value field, shown with three decimals
    const char* firstProposal = "";
    // The smallest whole number the new row takes, as typed, where it is stricter than the
    // column's: a new element's reference names an element that exists.
    int newRowLowest = std::numeric_limits<int>::min();
};

template <class Rows>
class CInputRowsTable : public CGridView
{
public:
    using Record = typename Rows::Record;
    using Element = typename Rows::Element;
    using Fields = std::vector<StcElementField<Element>>;

    CInputRowsTable(StcGridLayout layout, Fields fields, const StcTableLinks& links, QWidget* parent)
        : CGridView(std::move(layout), links, parent), m_fields(std::move(fields))
    {
    }

    bool CanDeleteRows() const override { return true; }
    // References held by other rows or records keep their numbers.
    void DeleteSelectedRows() override
    {
        ChangeSelectedRows([](CDBObject& copy, const std::vector<int>& rows) {
            RemoveElements(Rows::Elements(static_cast<Record&>(copy)), rows);
        });
    }

    void ShowInGraphics() override
    {
        Record* record = GetRecord();
        if (!record) {
            CGridView::ShowInGraphics();
            return;
        }
        Rows::Draw(*record, StartDrawing(Rows::AxisCross ? 1 : 0));
        Board().ZoomToView();
        Board().Redraw();
    }

protected:
    Record* GetRecord() const { return dynamic_cast<Record*>(GetTableObject()); }

    void FillCells(const CDBObject& record) override
    {
        const auto& elements = Rows::Elements(static_cast<const Record&>(record));
        SetDataRowCount(static_cast<int>(elements.size()));
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const int row = FirstDataRow() + static_cast<int>(i);
            for (int column = 1; column <= DataColumns(); ++column)
                SetCellText(row, column, FieldText(column, elements[i]));
        }
    }

    void StoreCells(CDBObject& copy) override
    {
        auto& elements = Rows::Elements(static_cast<Record&>(copy));
        const int rows = std::min(DataRowCount(), static_cast<int>(elements.size()));
        for (int i = 0; i < rows; ++i) {
            const int row = FirstDataRow() + i;
            for (int column = 1; column <= DataColumns(); ++column) {
                if (IsCellChanged(row, column))
                    ReadField(column, GetCellText(row, column), elements[static_cast<std::size_t>(i)]);
            }
        }
    }

    bool ParseNewRow(CDBObject& copy) override
    {
        Element element;
        const std::vector<std::string>& texts = NewRowBuffer();
        for (int column = 1; column <= DataColumns(); ++column) {
            if (!ReadNewRowField(column, texts[static_cast<std::size_t>(column - 1)], element))
                return false;
        }
        Rows::Elements(static_cast<Record&>(copy)).push_back(element);
        ClearNewRow();
        return true;
    }

    bool NeedsChangeNotice(const CDBObject& record) const override
    {
        return Rows::HasResults(static_cast<const Record&>(record));
    }

    // The text the last data row shows in the column; in an empty table the column's first
    // proposal.
    std::optional<std::string> ProposeNewRowText(int column, const std::string& /*current*/) const override
    {
        if (DataRowCount() > 0)
            return GetCellText(NewRow() - 1, column);
        return m_fields[static_cast<std::size_t>(column - 1)].firstProposal;
    }

    // The group of a data row: the handle its element keeps from the last drawing; elements
    // without one (bundle and combination entries) by the table's kind and their index as the
    // group's id.
    int FindRowGroup(int index) const override
    {
        const Record* record = GetRecord();
        if (!record)
            return -1;
        const auto& elements = Rows::Elements(*record);
        if (index < 0 || index >= static_cast<int>(elements.size()))
            return -1;
        if constexpr (requires(const Element& element) { element.graphic; }) {
            return elements[static_cast<std::size_t>(index)].graphic;
        } else {
            const CGeoDrawing& drawing = Drawing();
            StcVkGeoGroup group;
            for (int i = 0; i < drawing.GetGroupCount(); ++i) {
                if (drawing.GetGroup(i, group) && group.Kind == GetGroupKind() && group.Id == index)
                    return i;
            }
            return -1;
        }
    }

    std::string FieldText(int column, const Element& element) const
    {
        const StcElementField<Element>& field = m_fields[static_cast<std::size_t>(column - 1)];
        // The stored value as it is, not rounded first.
        return field.whole ? WholeNumberText(column, element.*field.whole)
                           : FormatFixed(element.*field.value, GetLayout().columns[static_cast<std::size_t>(column)].decimals);
    }

    // Reads a cell into the element's field; false (field untouched) when it does not read.
    bool ReadField(int column, const std::string& text, Element& element) const
    {
        const StcElementField<Element>& field = m_fields[static_cast<std::size_t>(column - 1)];
        return field.whole ? ReadValue(column, text, element.*field.whole) : ReadValue(column, text, element.*field.value);
    }

private:
    bool ReadNewRowField(int column, const std::string& text, Element& element) const
    {
        const StcElementField<Element>& field = m_fields[static_cast<std::size_t>(column - 1)];
        StcGridColumn rule = GetLayout().columns[static_cast<std::size_t>(column)];
        if (!field.whole || field.newRowLowest <= rule.lowest)
            return ReadField(column, text, element);
        rule.lowest = field.newRowLowest;
        return ReadValue(rule, text, element.*field.whole);
    }

    Fields m_fields; // one per data column
};
