// The records' drawing forwarders to the cross-section and bar drawings.

#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"

#include "analysis/ProjectContext.h"
#include "geometry/CGeoDrawing.h"
#include "geometry/NumericHelpers.h"

#include <algorithm>
#include <cmath>

// Hands the drawing on without a prepare step, unlike the bundle's DrawSection below.
void CDBEinzelquerschnitt::DrawSection(CGeoDrawing* drawing) { section.Draw(drawing); }

void CDBQuerbuendel::DrawSection(CGeoDrawing* drawing)
{
    // The combined section depends on Prepare, so a pending one has to run before the section is
    // drawn.
    if (needsPrepare != 0)
        Prepare();
    section.DrawByMember(drawing);
}

void CDBQuerbuendel::DrawUnitStresses(CGeoDrawing* drawing, int kind)
{
    // kind indexes the extremes below in pairs, so a value outside the range would read past the
    // pairs of the known kinds.
    if (kind < 0 || kind >= CQuerschnitt::UnitStressKinds)
        return;
    if (needsPrepare != 0)
        Prepare();
    // The largest unit stress of all calculated bundles gives every diagram the same scale.
    double largest = section.valid != 0 ? section.largestUnitStress : 0.0;
    if (const CProjectContext* project = GetProject()) {
        for (const StcBundleData& bundle : project->CollectBundles())
            if (bundle.section != nullptr && bundle.section->valid != 0)
                largest = std::max(largest, bundle.section->largestUnitStress);
    }
    const double sizeFactor = drawing->Settings().SizeFactor[0];
    double f = sizeFactor;
    double own = 0.0;
    // Each kind owns two neighbouring extremes: kind 3 reads entries 6 and 7. The larger magnitude
    // counts, and an entry without a value is passed over.
    for (int m = 0; m < 2; ++m) {
        const StcEinheitsspannungExtremwert& extreme = section.extremes[2 * kind + m];
        if (extreme.HasValue())
            own = std::max(own, std::abs(extreme.value));
    }
    // With largest 10, own 4 and a size factor of 2, f becomes 5. A bundle whose own peak is
    // practically zero keeps the plain size factor, which avoids dividing by it.
    if (own > VkTolerance)
        f = largest / own * f;
    section.DrawUnitStresses(drawing, kind, f);
    // The cross is sized from the common maximum and not from f, so it does not vary with the
    // bundle's own peak.
    const double L = largest * (sizeFactor / 2.0);
    drawing->AddAxisCross(VkOrigin, CVkPunkt(L, L, L), drawing->GetTextHeight(3), drawing->GetTextHeight(4));
}

void CDBLastfall::DrawForceDiagram(CGeoDrawing* drawing, int index)
{
    // Without calculated results nothing is drawn; the caller gets no notice of it.
    if (IsCalculated())
        bundle.DrawForceDiagram(drawing, 0, index);
}

void CDBLastfall::DrawSectionStresses(CGeoDrawing* drawing, int row, int end, int kind)
{
    if (IsCalculated())
        bundle.DrawSectionStresses(drawing, row, end, kind);
}

void CDBLastkombi::DrawForceDiagram(CGeoDrawing* drawing, int index)
{
    if (IsCalculated())
        bundle.DrawForceDiagram(drawing, 0, index);
}

void CDBLastkombi::DrawSectionStresses(CGeoDrawing* drawing, int row, int end, int kind)
{
    if (IsCalculated())
        bundle.DrawSectionStresses(drawing, row, end, kind);
}
