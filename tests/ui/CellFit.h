#pragma once
// Whether a table or a window shows every text whole.

#include <string>
#include <vector>

class QTableView;
class QWidget;

// The cells whose content the view's columns cut, each described for a failure message. A cell
// shows its text in its font (the view's, with what the cell sets) with the margin that the
// style's item views keep left and right of a text, and the grid line; a check box cell shows
// its box. The first cell of a span has the width of all the columns that the span covers; the
// cells a span covers show nothing.
std::vector<std::string> CutCells(const QTableView& view);

// The controls of a window that show less than their text, each described for a failure
// message: a label, button, check box or group narrower or lower than Qt's size hint for it, a
// list narrower than its own minimum or too narrow for its current item, a field that does not
// show its whole text, and the cells and column headings of its tables. Only what is shown counts.
std::vector<std::string> CutControls(const QWidget& window);
