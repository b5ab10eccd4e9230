#pragma once
// The result tables that keep one row selected: the unit stresses of a bundle and the internal
// forces, normal and shear stresses of a load case or combination. The selected row names a
// component (1, 2, ...: a unit-stress kind, an internal force, a bar-section end); the picture
// shows that component, and the table writes its extremes into the corners of the picture.
//
// The one-row protocol: a request to select anything but one whole component row is turned
// into the row of the selected component; a row chosen by the user becomes the selected
// component and is drawn. The component belongs to the table, not to a record: it stays when
// another record is shown, and is set back to 1 when the shown record has fewer components.
// Every fill and every picture selects its row again; a record without components selects no
// row and draws nothing.

#include "CGridView.h"

class CGridViewResult : public CGridView
{
    Q_OBJECT

public:
    CGridViewResult(StcGridLayout layout, const StcTableLinks& links, QWidget* parent = nullptr);

    int GetSelectedComponent() const { return m_component; }

    // Fills the table (saving stores nothing: the table only shows results) and selects the
    // component's row.
    void TransferData(bool save) override;
    // Draws the component, fits it into the stored view, redraws with the corner texts and
    // selects the component's row.
    void ShowInGraphics() override;
    // Stores the view and redraws, then writes the component's corner texts.
    void RedrawGraphics() override;

protected:
    // The number of components the record has now (0 without results).
    virtual int ComponentCount(const CDBObject& record) const = 0;
    // The grid row of a component, and the component of a grid row (0 for a row of none).
    virtual int RowOfComponent(int component) const { return HeaderRows() + component; }
    virtual int ComponentOfRow(int row) const;
    // Records the picture of a component that the record has.
    virtual void DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component) = 0;
    // Writes the corner texts of a component that the record has; the board was just redrawn.
    virtual void WriteCornerTexts(const CDBObject& /*record*/, int /*component*/) {}

    bool CanChangeSelection(StcGridRange* range, bool dragging, bool key) override;
    void OnChangedSelection(const StcGridRange* range, bool dragging, bool key) override;

    // The lower-left corner texts of a minimum (red, bottom line) and a maximum (blue, above).
    void WriteExtremeTexts(const std::string& minimum, const std::string& maximum);

private:
    // The component as the record has it: back to 1 when it lies beyond the record's count.
    void ClampComponent(const CDBObject& record);
    bool HasComponent(const CDBObject& record) const;
    // The component's row as the only selected row; none when the record lacks the component.
    void SelectComponentRow(const CDBObject& record);

    int m_component = 1;
};
