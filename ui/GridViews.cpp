/*
 * Turns a table number into a new view of the matching class, passing links and parent on
 * unchanged. The numbers 1 to 23 are covered without a gap; some classes serve several tables and
 * are also given the number.
 */
#include "GridViews.h"

#include "CGridView01.h"
#include "CGridView11.h"
#include "CGridView13.h"
#include "CGridView17.h"
#include "CGridView19.h"
#include "CGridViewList.h"
#include "CGridViewLoadResults.h"
#include "CGridViewLoads.h"
#include "CGridViewSectionValues.h"
#include "SectionInputTables.h"

#include "database/CDrawingBoard.h"

// Table k keeps the view of its picture on the drawing board under view type k - 1
// (CGridView::GetViewType).
static_assert(GridViewCount == CDrawingBoard::ViewCount, "one stored view per table");

// The view is created with new and returned as a plain pointer, with the parent handed to its
// constructor. Callers must expect nullptr for an unknown number.
CGridView* CreateGridView(int number, const StcTableLinks& links, QWidget* parent)
{
    // Each table class takes its number's place here.
    switch (number) {
    case 1:
        return new CGridView01(links, parent);
    case 2:
        return new CGridView02(links, parent);
    case 3:
        return new CGridView03(links, parent);
    case 4:
        return new CGridView04(links, parent);
    case 5:
        return new CGridView05(links, parent);
    case 6:
        return new CGridView06(links, parent);
    case 7:
        return new CGridView07(links, parent);
    case 8:
        return new CGridView08(links, parent);
    case 9:
        return new CGridView09(links, parent);
    // Tables 10 and 12 share one class, which can tell them apart only by the number passed in.
    case 10:
    case 12:
        return new CGridViewSectionValues(number, links, parent);
    case 11:
        return new CGridView11(links, parent);
    case 13:
        return new CGridView13(links, parent);
    case 14:
    case 15:
        return new CGridViewLoads(number, links, parent);
    case 16:
    case 18:
    case 21:
    case 23:
        return new CGridViewStresses(number, links, parent);
    case 17:
        return new CGridView17(links, parent);
    case 19:
        return new CGridView19(links, parent);
    case 20:
    case 22:
        return new CGridViewForces(number, links, parent);
    // Numbers outside 1 to 23, such as 0 or 24, end here and create nothing.
    default:
        return nullptr;
    }
}
