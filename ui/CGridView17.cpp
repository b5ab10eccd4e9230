/*
 * Ties the columns of Layout, in order, to the load-case position and the factor of a member, and
 * after a stored change rebuilds the combination before it is drawn.
 */
#include "CGridView17.h"

#include "analysis/DrawingGroups.h"
#include "geometry/StringTable.h"

namespace {

StcGridLayout Layout()
{
    StcGridLayout layout;
    layout.number = 17;
    layout.title = 2117;
    layout.headerRows = 1;
    layout.newRow = true;
    layout.groupKind = GroupEntryLoads;
    layout.recordClass = CID_DBLastkombi;
    // The load case is a position in the list of load cases; 0 names none.
    layout.columns = {{.width = 1},
                      {.width = 2, .kind = ECellKind::Edit, .value = ECellValue::Position, .lowest = 0},
                      NumberColumn(2)};
    layout.headings = {{.row = 1, .column = 1, .text = GetText(2710)}, {.row = 1, .column = 2, .text = GetText(2705)}};
    return layout;
}

} // namespace

CGridView17::CGridView17(const StcTableLinks& links, QWidget* parent)
    : CInputRowsTable(Layout(),
                      {{.whole = &CIndexLastfall::ordinal, .firstProposal = "1"},
                       {.value = &CIndexLastfall::factor, .firstProposal = "1.0"}},
                      links, parent)
{
}

void CGridView17::AfterStore(CDBObject& record)
{
    // The picture is drawn from record.bundle, so the loads must be rebuilt first; drawn earlier,
    // it would still show the previous members and factors.
    record.Prepare();
    ShowInGraphics();
}
