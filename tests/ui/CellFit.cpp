#include "CellFit.h"

#include "CGridView.h"

#include <QFontMetrics>
#include <QStyle>

#include <set>
#include <utility>

std::vector<std::string> CutCells(const CGridView& table)
{
    const CGridModel& model = table.GetModel();
    std::set<std::pair<int, int>> covered;
    for (const StcGridSpan& span : model.GetSpans()) {
        for (int row = span.row; row < span.row + span.rowSpan; ++row) {
            for (int column = span.column; column < span.column + span.columnSpan; ++column) {
                if (row != span.row || column != span.column)
                    covered.insert({row, column});
            }
        }
    }
    QFont bold = table.font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(table.font());
    const QFontMetrics boldMetrics(bold);
    const QStyle& style = *table.style();
    const int margins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const int gridLine = table.showGrid() ? 1 : 0;
    const int box = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &table);

    std::vector<std::string> cut;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const CGridModel::StcCell& cell = model.GetCell(row, column);
            if (cell.text.isEmpty() || covered.count({row, column}) > 0)
                continue;
            const int needed = (cell.kind == ECellKind::CheckBox
                                    ? box
                                    : (cell.bold ? boldMetrics : plainMetrics).horizontalAdvance(cell.text) + margins) +
                               gridLine;
            int width = 0;
            for (int c = column; c < column + table.columnSpan(row, column); ++c)
                width += table.columnWidth(c);
            if (width < needed)
                cut.push_back("row " + std::to_string(row) + ", column " + std::to_string(column) + ": \"" +
                              cell.text.toStdString() + "\" needs " + std::to_string(needed) + " pixels, has " +
                              std::to_string(width));
        }
    }
    return cut;
}
