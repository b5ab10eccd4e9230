#pragma once
// Whether a table shows every text of its cells whole.

#include <string>
#include <vector>

class CGridView;

// The cells whose content the table's columns cut, each described for a failure message. A cell
// shows its text in the table's font (bold where the cell is) with the margin that the style's
// item views keep left and right of a text, and the grid line; a check box shows its box. The
// first cell of a span has the width of all the columns that the span covers; the cells a span
// covers show nothing.
std::vector<std::string> CutCells(const CGridView& table);
