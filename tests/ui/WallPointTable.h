#pragma once
// A small table for the tests and benchmarks of the table base: the wall points of the current
// single cross-section with a new row, declared the way the program's tables are.

#include "CGridView.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDrawingBoard.h"
#include "geometry/TextFormat.h"

#include <algorithm>

class CWallPointTable : public CGridView
{
public:
    explicit CWallPointTable(QWidget* parent = nullptr) : CGridView(Layout(), parent) {}

    static StcGridLayout Layout()
    {
        StcGridLayout layout;
        layout.number = 7;
        layout.title = 2111;
        layout.headerRows = 1;
        layout.newRow = true;
        layout.groupKind = GroupWallPoint;
        layout.recordClass = CID_DBEinzelquerschnitt;
        layout.columns = {{.width = 1},
                          {.width = 3, .kind = ECellKind::Edit, .value = ECellValue::WholeNumber},
                          {.width = 3, .kind = ECellKind::Edit, .value = ECellValue::Number},
                          {.width = 3, .kind = ECellKind::Edit, .value = ECellValue::Number}};
        layout.headings = {{.row = 1, .column = 1, .text = "Bez.Pkt."},
                           {.row = 1, .column = 2, .text = "y [m]"},
                           {.row = 1, .column = 3, .text = "z [m]"}};
        return layout;
    }

    bool CanDeleteRows() const override { return true; }
    void DeleteSelectedRows() override
    {
        ChangeSelectedRows([](CDBObject& copy, const std::vector<int>& rows) { RemoveElements(Points(copy), rows); });
    }

    void ShowInGraphics() override
    {
        auto* record = dynamic_cast<CDBEinzelquerschnitt*>(GetTableObject());
        if (!record) {
            CGridView::ShowInGraphics();
            return;
        }
        record->DrawSection(&StartDrawing(1));
        Board().ZoomToView();
        Board().Redraw();
    }

protected:
    void FillCells(const CDBObject& record) override
    {
        const std::vector<CWandpunkt>& points = static_cast<const CDBEinzelquerschnitt&>(record).section.points;
        SetDataRowCount(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int row = FirstDataRow() + static_cast<int>(i);
            SetCellText(row, 1, std::to_string(points[i].number));
            SetCellText(row, 2, FormatFixed(points[i].y, 3));
            SetCellText(row, 3, FormatFixed(points[i].z, 3));
        }
    }

    void StoreCells(CDBObject& copy) override
    {
        std::vector<CWandpunkt>& points = Points(copy);
        const int rows = std::min(DataRowCount(), static_cast<int>(points.size()));
        for (int i = 0; i < rows; ++i) {
            CWandpunkt& point = points[static_cast<std::size_t>(i)];
            const int row = FirstDataRow() + i;
            int number = 0;
            if (ReadCell(row, 1, number) && number >= 0)
                point.number = number;
            ReadCell(row, 2, point.y);
            ReadCell(row, 3, point.z);
        }
    }

    bool ParseNewRow(CDBObject& copy) override
    {
        const std::vector<std::string>& texts = NewRowBuffer();
        CWandpunkt point;
        if (!ReadValue(1, texts[0], point.number) || point.number < 0 || !ReadValue(2, texts[1], point.y) ||
            !ReadValue(3, texts[2], point.z))
            return false;
        Points(copy).push_back(point);
        ClearNewRow();
        return true;
    }

    bool NeedsChangeNotice(const CDBObject& record) const override
    {
        return static_cast<const CDBEinzelquerschnitt&>(record).section.valid != 0;
    }

    std::optional<std::string> ProposeNewRowText(int column, const std::string& /*current*/) const override
    {
        if (DataRowCount() > 0)
            return GetCellText(NewRow() - 1, column);
        return column == 1 ? "0" : "0.000";
    }

    int FindRowGroup(int dataIndex) const override
    {
        const auto* record = dynamic_cast<const CDBEinzelquerschnitt*>(GetTableObject());
        if (!record || dataIndex >= static_cast<int>(record->section.points.size()))
            return -1;
        return record->section.points[static_cast<std::size_t>(dataIndex)].graphic;
    }

private:
    static std::vector<CWandpunkt>& Points(CDBObject& record)
    {
        return static_cast<CDBEinzelquerschnitt&>(record).section.points;
    }
};
