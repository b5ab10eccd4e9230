/*
 * Ties a result table to its picture: one row, the component m_component, is selected, and its
 * drawing is shown. Derived classes supply the number of components, the drawing and the corner
 * texts. A selection made by mouse or key sets m_component and redraws, while a refill or redraw
 * first brings m_component into range and then selects its row again.
 */
#include "CGridViewResult.h"

#include "database/CDBObject.h"
#include "database/CDrawingBoard.h"
#include "geometry/CVkDevice.h"

namespace {

// The lower-left corner of the picture, and the lines of its minimum and its maximum text.
constexpr int kLowerLeft = 0;
constexpr double kMinimumLine = 0.1;
constexpr double kMaximumLine = 1.2;

} // namespace

CGridViewResult::CGridViewResult(StcGridLayout layout, const StcTableLinks& links, QWidget* parent)
    : CGridView(std::move(layout), links, parent)
{
}

int CGridViewResult::ComponentOfRow(int row) const
{
    // The first row below the header is component 1, so 0 is free to mean a row without a
    // component.
    const int component = row - HeaderRows();
    return component >= 1 && component <= DataRowCount() ? component : 0;
}

void CGridViewResult::ClampComponent(const CDBObject& record)
{
    // Falls back to the first component, not the last. With no components at all it still becomes
    // 1, and HasComponent is then false.
    if (m_component > ComponentCount(record))
        m_component = 1;
}

bool CGridViewResult::HasComponent(const CDBObject& record) const
{
    return m_component >= 1 && m_component <= ComponentCount(record);
}

void CGridViewResult::SelectComponentRow(const CDBObject& record)
{
    SelectRows(0, GetModel().rowCount() - 1, false);
    if (HasComponent(record))
        SelectRows(RowOfComponent(m_component), RowOfComponent(m_component), true);
}

void CGridViewResult::TransferData(bool save)
{
    const CDBObject* record = GetTableObject();
    // Results are only shown, so there is nothing to save.
    if (save || !record)
        return;
    const CGridUpdateLock lock(*this);
    // Done before the fill, so that the row selected afterwards exists.
    ClampComponent(*record);
    CGridView::TransferData(false);
    SelectComponentRow(*record);
}

void CGridViewResult::ShowInGraphics()
{
    CDBObject* record = GetTableObject();
    if (!record) {
        CGridView::ShowInGraphics();
        return;
    }
    ClampComponent(*record);
    CGeoDrawing& drawing = StartDrawing(0);
    if (HasComponent(*record))
        DrawComponent(*record, drawing, m_component);
    Board().ZoomToView();
    // Corner texts are written on each redraw, not in DrawComponent, so they come after the
    // picture.
    RedrawGraphics();
    SelectComponentRow(*record);
}

void CGridViewResult::RedrawGraphics()
{
    const CDBObject* record = GetTableObject();
    if (!record)
        return;
    CGridView::RedrawGraphics();
    // A record changed since the last fill may have lost the component.
    if (HasComponent(*record))
        WriteCornerTexts(*record, m_component);
}

bool CGridViewResult::CanChangeSelection(StcGridRange* range, bool dragging, bool key)
{
    // The row stays selected: clearing the selection is refused.
    if (!range)
        return false;
    // A range other than one whole data row, such as a header row or several rows, is replaced by
    // the current component's row.
    if (!(range->IsWholeRows() && range->top == range->bottom && ComponentOfRow(range->top) != 0)) {
        const int row = RowOfComponent(m_component);
        *range = StcGridRange::Rows(row, row);
    }
    return dragging || key;
}

void CGridViewResult::OnChangedSelection(const StcGridRange* range, bool dragging, bool key)
{
    // Ignores selections made by the code itself, since ShowInGraphics ends by selecting a row.
    if (!range || !(dragging || key))
        return;
    const std::vector<int> rows = GetSelectedRows();
    if (rows.size() != 1)
        return;
    if (const int component = ComponentOfRow(rows.front()))
        m_component = component;
    ShowInGraphics();
}

void CGridViewResult::WriteExtremeTexts(const std::string& minimum, const std::string& maximum)
{
    Board().DrawCornerText(kLowerLeft, kMinimumLine, VkColorRed, minimum);
    Board().DrawCornerText(kLowerLeft, kMaximumLine, VkColorBlue, maximum);
}
