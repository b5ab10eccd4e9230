#pragma once
// The load tables of the current load case: "Tabelle vertikale Lasten" (14) and "Tabelle
// horizontale Lasten" (15), one class for both. A row is one load: its type, chosen from a
// list, and the eight components of which the type uses some; only those cells are white and
// can be typed into, the others stay empty on the button colour and keep their values. Loads
// are typed into the new row, deleted and duplicated by selected rows, and selected rows
// highlight their loads in the picture of the load case.

#include "CGridView.h"

#include "analysis/CStabbuendel.h"

#include <string>
#include <vector>

class CDBLastfall;

class CGridViewLoads : public CGridView
{
public:
    // number 14: the vertical loads; 15: the horizontal loads.
    CGridViewLoads(int number, const StcTableLinks& links, QWidget* parent = nullptr);

    void ShowInGraphics() override;
    bool CanDeleteRows() const override { return true; }
    void DeleteSelectedRows() override;
    bool CanDuplicateRows() const override { return true; }
    // Appends copies of the selected loads, in row order.
    void DuplicateSelectedRows() override;

protected:
    void FillCells(const CDBObject& record) override;
    void StoreCells(CDBObject& copy) override;
    bool ParseNewRow(CDBObject& copy) override;
    bool NeedsChangeNotice(const CDBObject& record) const override;
    // Only an empty cell: the text of the cell above, but a storey or a wall as the last load
    // holds it; in an empty table the first type, "0.0" for a value and "1" for a storey or a
    // wall.
    std::optional<std::string> ProposeNewRowText(int column, const std::string& current) const override;
    // The group of a load: the handle it keeps from the last drawing.
    int FindRowGroup(int index) const override;

private:
    // A component's field: a whole number (storeys, wall) or a value.
    struct StcComponent
    {
        int CEinwirkung::*whole = nullptr;
        double CEinwirkung::*value = nullptr;
    };

    static StcGridLayout Layout(int number);
    CDBLastfall* GetRecord() const;
    std::vector<CEinwirkung>& Loads(CDBLastfall& record) const;
    const std::vector<CEinwirkung>& Loads(const CDBLastfall& record) const;
    // The index of a type's item in the drop-down list, -1 for a text that is none.
    int TypeOf(const std::string& text) const;
    std::string TypeText(int type) const;
    // Whether a load of the type (-1: not yet chosen, every component) uses the column.
    bool UsesColumn(int type, int column) const;
    // Shows a component cell white with the text, or, when the type does not use it, empty on
    // the button colour and closed to input; the text is then emptied too.
    void SetNumberCell(int type, int row, int column, std::string& text);
    std::string ComponentText(int column, const CEinwirkung& load) const;
    // Reads the texts of the columns that the load's type uses; a column without a text (a cell
    // the user left as it was) keeps its field. After a storey was read, a storey to below the
    // storey from becomes the storey from. False when a text did not read (its field is kept).
    template <class Texts>
    bool ReadComponents(const Texts& textOf, CEinwirkung& load) const;

    int m_mode; // of the component flags: 0 vertical, 1 horizontal
    std::vector<CEinwirkung> CStabbuendel::*m_loads;
    std::vector<StcComponent> m_components; // columns 2 to 9
};
