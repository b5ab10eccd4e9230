/*
 * Describes the member table to its base class through Layout and a list that ties the columns
 * after the label, in order, to the fields of a member, so that a column added, removed or moved
 * in one must be changed in the other too.
 */
#include "CGridView11.h"

#include "analysis/DrawingGroups.h"
#include "geometry/StringTable.h"

namespace {

StcGridLayout Layout()
{
    StcGridLayout layout;
    layout.number = 11;
    layout.title = 2115;
    layout.headerRows = 2;
    layout.newRow = true;
    layout.groupKind = GroupBundleMember;
    layout.recordClass = CID_DBQuerbuendel;
    // The cross-section is a position in the list of single cross-sections; 0 names none.
    layout.columns = {{.width = 1},
                      {.width = 1.5, .kind = ECellKind::Edit, .value = ECellValue::Position, .lowest = 0},
                      NumberColumn(2),
                      NumberColumn(2),
                      NumberColumn(2)};
    // The first heading spans both heading rows, while the second spans columns 2 to 4 over the
    // separate headings for y, z and the angle.
    layout.headings = {{.row = 1, .column = 1, .text = GetText(2707), .rowSpan = 2},
                       {.row = 1, .column = 2, .text = GetText(2708), .columnSpan = 3, .alignment = Qt::AlignCenter},
                       {.row = 2, .column = 2, .text = "y [m]"},
                       {.row = 2, .column = 3, .text = "z [m]"},
                       {.row = 2, .column = 4, .text = GetText(2709)}};
    return layout;
}

} // namespace

CGridView11::CGridView11(const StcTableLinks& links, QWidget* parent)
    : CInputRowsTable(Layout(),
                      {{.whole = &CIndexEinzelquerschnitt::ordinal, .firstProposal = "1"},
                       {.value = &CIndexEinzelquerschnitt::y, .firstProposal = "0.0"},
                       {.value = &CIndexEinzelquerschnitt::z, .firstProposal = "0.0"},
                       {.value = &CIndexEinzelquerschnitt::al, .firstProposal = "0.0"}},
                      links, parent)
{
}

void CGridView11::AfterStore(CDBObject& record)
{
    // This must come before the picture, which is drawn from the combined section that Prepare
    // rebuilds.
    record.Prepare();
    ShowInGraphics();
}
