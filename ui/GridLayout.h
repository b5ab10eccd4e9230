#pragma once
// The declaration of a grid: its rows above the data, its columns and the rules by which their
// cells are shown, edited and read back (see CGridWidget.h).

#include "CGridModel.h"

#include <QtGlobal>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// How the cells of a data column are read back.
enum class ECellValue {
    Text,
    Number,      // read at the column's decimals (a comma counts as the decimal point)
    WholeNumber, // read at the column's decimals, then truncated toward zero
    Position,    // a whole number that counts from 1 on screen and from 0 inside
};

// A cell's interior.
enum class EInterior { Plain, ButtonFace };

// One column of a table, as its data rows use it.
struct StcGridColumn
{
    double width = 1.0;                  // factor of the unit u = W / 20 (W: the cells' width)
    ECellKind kind = ECellKind::ReadOnly; // column 0 is always read-only
    ECellValue value = ECellValue::Text;
    std::uint16_t decimals = 3;          // 0: whole numbers are rounded before the truncation
    int lowest = std::numeric_limits<int>::min(); // the smallest whole number a cell takes, as typed
    int highest = std::numeric_limits<int>::max(); // the largest
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    int choices = 0; // string id of a drop-down column's items, one a line
};

// A column of numbers typed at the default decimals.
constexpr StcGridColumn NumberColumn(double width)
{
    return {.width = width, .kind = ECellKind::Edit, .value = ECellValue::Number};
}

// A fixed cell of the rows above the data (headings, labels, units), covering its span.
struct StcGridHeading
{
    int row = 1;
    int column = 0;
    std::string text;
    int rowSpan = 1;
    int columnSpan = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    EInterior interior = EInterior::Plain;
};

// The grid's part of a table's declaration.
struct StcGridShape
{
    int number = 0; // k of CGridViewkk: table id 3600 + k - 1, view type k - 1
    int title = 0;  // string id of the title
    int headerRows = 0;
    bool freezeHeadings = true;  // the heading rows stay in view (the title always does)
    bool rowSelection = true;    // whole rows chosen in column 0, extended with Shift
    bool rowNumbers = true;      // column 0 of the data rows shows 1, 2, ...
    bool newRow = false;         // one row after the data rows to type a new element in
    bool enterNavigation = true; // Enter moves right; false: Enter moves down
    std::vector<StcGridColumn> columns; // column 0 to the last data column
    std::vector<StcGridHeading> headings;
};

// A selected range; a range of whole rows has no columns.
struct StcGridRange
{
    int top = 0;
    int bottom = 0;
    int left = -1;
    int right = -1;

    static StcGridRange Rows(int top, int bottom) { return {top, bottom, -1, -1}; }
    bool IsWholeRows() const { return left < 0; }
};
