#pragma once
// The 23 tables of the table pane, made by their numbers.

#include "TableLinks.h"

class CGridView;
class QWidget;

inline constexpr int GridViewCount = 23;

// The table CGridViewkk of number k (1 to 23) on the store and the board; nullptr for any other
// number.
CGridView* CreateGridView(int number, const StcTableLinks& links, QWidget* parent);
