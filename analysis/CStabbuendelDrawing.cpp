// The drawings of the bar: the stack of cross-section bundles, the loads as arrows on it, the
// internal-force diagrams along the height and the stress picture at one end of a bar section.

#include "CStabbuendel.h"

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "DrawingGroups.h"

#include "geometry/CGeoDrawing.h"
#include "geometry/CVkGerade.h"
#include "geometry/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Values of CEinwirkung::type. The same number means another load in the other list (0 is Fx or
// Fy), so each enum is compared only with loads of its own list.
enum { LoadFx = 0, LoadMx = 1, LoadMw = 2, LoadQx = 3 };
enum { LoadFy = 0, LoadFz = 1, LoadMy = 2, LoadMz = 3, LoadQy = 4, LoadQz = 5 };
// Load groups of the arrow scale.
enum { ArrowForce = 0, ArrowMoment = 1, ArrowLine = 2 };

// Indices into the SizeFactor array of the drawing settings, one for each kind of picture drawn
// here.
constexpr int SizeStress = 1;
constexpr int SizeForce = 2;
constexpr int SizeLoad = 3;

// x is the height along the bar, y and z lie in plan. The point is taken by value, so the caller's
// point keeps its height.
CVkPunkt WithX(CVkPunkt p, double x)
{
    p.x = x;
    return p;
}

} // namespace

// The section is borrowed from the bundle record, not owned, and is null for a bundle without a
// cross-section.
struct CStabbuendel::StcDrawnStorey
{
    double bottom = 0.0;
    double height = 0.0;
    const CQuerschnitt* section = nullptr;
};

// Draws each bundle as one extrusion but returns one entry per storey, so an index into the result
// is the 0-based storey number that vertical loads use. Bundles of 3 storeys of 3 m and 2 of 4 m
// give the bottoms 0, 3, 6, 9 and 13.
std::vector<CStabbuendel::StcDrawnStorey> CStabbuendel::DrawStack(CGeoDrawing* g, const CProjectContext* project,
                                                                  bool grouped, CVkPunkt& min, CVkPunkt& max)
{
    std::vector<StcDrawnStorey> stack;
    if (project == nullptr)
        return stack;
    const std::vector<StcBundleData> bundles = project->CollectBundles();
    double x = 0.0;
    for (std::size_t ordinal = 0; ordinal < bundles.size(); ++ordinal) {
        const StcBundleData& bundle = bundles[ordinal];
        // A negative count becomes 0, so the bundle adds neither height nor storeys; the upper
        // limit bounds the loop that lists the storeys.
        const int count = std::clamp(bundle.storeyCount, 0, MaxStoreyCount);
        const double height = count * bundle.storeyHeight;
        // The group is opened even for a bundle without a cross-section, so that the group index
        // stays the bundle's ordinal.
        if (grouped)
            g->BeginGroup(GroupBundle, static_cast<int>(ordinal));
        if (bundle.section != nullptr)
            bundle.section->DrawExtruded(g, x, height, min, max);
        if (grouped)
            g->EndGroup();
        // Storeys without a cross-section are listed too, otherwise the storey numbers of the
        // loads above them would shift. Users of the list must check section for null.
        for (int k = 0; k < count; ++k)
            stack.push_back({x + k * bundle.storeyHeight, bundle.storeyHeight, bundle.section});
        x += height;
    }
    return stack;
}

// Changes the visibility setting for new groups and does not restore it, so callers draw the axis
// cross after their own groups.
void CStabbuendel::DrawAxisCross(CGeoDrawing* g, const CVkPunkt& max)
{
    g->SetNewGroupsVisible(0);
    g->BeginGroup(GroupAxisCross, 0);
    g->AddAxisCross(VkOrigin, max, g->GetTextHeight(3), g->GetTextHeight(4));
    g->EndGroup();
}

void CStabbuendel::DrawBundle3D(CGeoDrawing* g, const CProjectContext* project)
{
    g->EnableGrouping(1);
    g->SetNewGroupsVisible(1);
    CVkPunkt min, max;
    DrawStack(g, project, true, min, max);
    DrawAxisCross(g, max);
}

// Takes the plain values without the load factor, just as the arrows are drawn. Fx = -200, Mx = 50
// and qx from 10 to 20 give the maxima 200, 50 and 20 and maxLoad 200. Loads of unknown type do
// not count.
void CStabbuendel::GetLoadMaxima(double out[3])
{
    out[ArrowForce] = out[ArrowMoment] = out[ArrowLine] = 0.0;
    auto raise = [&](int m, double value) { out[m] = std::max(out[m], std::abs(value)); };
    for (const CEinwirkung& load : vertical) {
        switch (load.type) {
        case LoadFx: raise(ArrowForce, load.value); break;
        case LoadMx:
        case LoadMw: raise(ArrowMoment, load.value); break;
        case LoadQx:
            raise(ArrowLine, load.qa);
            raise(ArrowLine, load.qe);
            break;
        default: break;
        }
    }
    for (const CEinwirkung& load : horizontal) {
        switch (load.type) {
        case LoadFy:
        case LoadFz: raise(ArrowForce, load.value); break;
        case LoadMy:
        case LoadMz: raise(ArrowMoment, load.value); break;
        case LoadQy:
        case LoadQz:
            raise(ArrowLine, load.qa);
            raise(ArrowLine, load.qe);
            break;
        default: break;
        }
    }
    maxLoad = std::max({out[ArrowForce], out[ArrowMoment], out[ArrowLine]});
}

// Gives the largest load of every group the same arrow length, SizeFactor * maxLoad. With a factor
// of 0.1, maxLoad 200 and a largest moment of 50 the scale is 0.4, so that moment is drawn 20
// long, as is a force of 200. A group without loads gets 0. maxLoad must come from GetLoadMaxima
// first.
double CStabbuendel::GetArrowScale(const CGeoDrawing* g, const double maxima[3], int m) const
{
    return maxima[m] > VkTolerance ? g->Settings().SizeFactor[SizeLoad] * maxLoad / maxima[m] : 0.0;
}

void CStabbuendel::DrawArrow(CGeoDrawing* g, const CVkPunkt& a, const CVkPunkt& b, int heads)
{
    const CVkGerade line(a, b);
    const double length = line.GetLength();
    // A load of value 0 ends here; it would otherwise divide by a zero length below.
    if (length <= VkTolerance)
        return;
    g->AddLine(a, b);
    const double spacing = g->GetTextHeight(2);
    CVkPunkt previous = b;
    for (int i = 1; i <= heads; ++i) {
        // The parameter runs from 0 at a to 1 at b, so the heads step back from the tip: length 2
        // and spacing 0.25 put them at 0.875 and 0.75. Each symbol reaches from its own point to
        // the previous one.
        const CVkPunkt q = line.PointAt(1.0 - i * spacing / length);
        g->AddSymbol(q, previous, VkSymbolArrowhead, -1);
        previous = q;
    }
}

// Repeats the load at the top of each storey in its range; a range whose end lies before its start
// draws nothing.
void CStabbuendel::DrawVerticalLoad(CGeoDrawing* g, const CEinwirkung& load, const double maxima[3],
                                    const std::vector<StcDrawnStorey>& stack) const
{
    // Also catches the default storey -1. A single point at the origin stands in for the load, so
    // that its group is not empty. Past this check every index of the loop lies within the stack.
    if (load.storeyFrom < 0 || load.storeyTo >= static_cast<int>(stack.size())) {
        g->AddPoint(VkOrigin);
        return;
    }
    for (int s = load.storeyFrom; s <= load.storeyTo; ++s) {
        const CQuerschnitt* C = stack[s].section;
        const double top = stack[s].bottom + stack[s].height;
        if (load.type == LoadMx || load.type == LoadMw) {
            if (C == nullptr) {
                g->AddPoint(VkOrigin);
                continue;
            }
            const CVkPunkt P1(top, C->values.yM, C->values.zM);
            const CVkPunkt P2 = WithX(P1, top + std::abs(load.value) * GetArrowScale(g, maxima, ArrowMoment));
            // A positive value points up, away from the storey top, a negative one down onto it.
            // The number of heads tells the moments apart: 2 for Mx, 3 for Mw.
            if (load.value > VkTolerance)
                DrawArrow(g, P1, P2, load.type + 1);
            else
                DrawArrow(g, P2, P1, load.type + 1);
            continue;
        }
        if (load.type != LoadFx && load.type != LoadQx)
            continue;
        CVkGerade axis;
        // The order matters: the axis index must be valid before its start and end are read, and
        // both of these before the end points are fetched.
        const bool axisValid = C != nullptr && C->IsAxisIndexValid(load.wall) &&
                               C->IsPointIndexValid(C->axes[load.wall].start) &&
                               C->IsPointIndexValid(C->axes[load.wall].end);
        if (axisValid)
            axis.Set(C->GetAxisEndPoint(load.wall, 0), C->GetAxisEndPoint(load.wall, 1));
        // A degenerate axis has no usable length, and the positions below divide by it.
        if (!axisValid || axis.IsDegenerate()) {
            g->AddPoint(VkOrigin);
            continue;
        }
        const double length = axis.GetLength();
        if (load.type == LoadFx) {
            // Turns the distance from the axis start into a fraction of the axis: a = 1.5 on a
            // wall of 6 gives 0.25.
            const CVkPunkt P1 = WithX(axis.PointAt(load.a / length), top);
            const CVkPunkt P2 = WithX(P1, top + std::abs(load.value) * GetArrowScale(g, maxima, ArrowForce));
            if (load.value > VkTolerance)
                DrawArrow(g, P1, P2, 1);
            else
                DrawArrow(g, P2, P1, 1);
            continue;
        }
        const double f = GetArrowScale(g, maxima, ArrowLine);
        // Without a length the load runs to the end of the wall: a = 2 on a wall of 6 gives a span
        // of 4. This is found per storey, as the axis may differ in length.
        const double span = load.L > VkTolerance ? load.L : length - load.a;
        const CVkPunkt P1 = WithX(axis.PointAt(load.a / length), top);
        const CVkPunkt P3 = WithX(axis.PointAt((load.a + span) / length), top);
        // The line load keeps its sign here, unlike the point load: a negative ordinate goes below
        // the storey top, and with qa and qe of opposite sign the edge crosses the wall axis.
        const CVkPunkt P2 = WithX(P1, top + load.qa * f);
        const CVkPunkt P4 = WithX(P3, top + load.qe * f);
        g->AddLine(P1, P3);
        g->AddLine(P2, P4);
        DrawArrow(g, P1, P2, 1);
        DrawArrow(g, P3, P4, 1);
    }
}

void CStabbuendel::DrawHorizontalLoad(CGeoDrawing* g, const CEinwirkung& load, const double maxima[3],
                                      const CVkPunkt& min, const CVkPunkt& max, double height) const
{
    switch (load.type) {
    case LoadFy:
    case LoadFz:
    case LoadMy:
    case LoadMz: {
        // Moments are drawn as straight arrows along their axis, like forces, and differ by their
        // own scale and a second head.
        const bool moment = load.type == LoadMy || load.type == LoadMz;
        const double f = GetArrowScale(g, maxima, moment ? ArrowMoment : ArrowForce);
        CVkPunkt P0(load.x, load.y, load.z);
        CVkPunkt P1;
        if (load.type == LoadFy || load.type == LoadMy) {
            // The arrow ends on the face of the building that it meets first, with its tail
            // outside. With faces at 0 and 10, a value of -50 and a scale of 0.04, the tip is at
            // 10 and the tail at 12. The load's own coordinate in this direction is not used.
            P0.y = load.value < 0.0 ? max.y : min.y;
            P1 = P0;
            P1.y -= load.value * f;
        } else {
            P0.z = load.value < 0.0 ? max.z : min.z;
            P1 = P0;
            P1.z -= load.value * f;
        }
        DrawArrow(g, P1, P0, moment ? 2 : 1);
        break;
    }
    case LoadQy:
    case LoadQz: {
        // Without a length the load runs up to the top of the drawn stack.
        const double span = load.L > VkTolerance ? load.L : height - load.a;
        const double f = GetArrowScale(g, maxima, ArrowLine);
        CVkPunkt P0, P2, P3;
        if (load.type == LoadQy)
            P0 = CVkPunkt(load.a, load.qa < 0.0 ? max.y : min.y, load.z);
        else
            P0 = CVkPunkt(load.a, load.y, load.qa < 0.0 ? max.z : min.z);
        const CVkPunkt P1 = WithX(P0, load.a + span);
        P2 = P0;
        P3 = P1;
        // The references pick the coordinate across the building, so one calculation serves both
        // directions. P2 and P3 must already hold the base points, from which the ordinates are
        // subtracted.
        double& across2 = load.type == LoadQy ? P2.y : P2.z;
        double& across3 = load.type == LoadQy ? P3.y : P3.z;
        across2 -= load.qa * f;
        across3 -= load.qe * f;
        g->AddLine(P0, P1);
        g->AddLine(P2, P3);
        DrawArrow(g, P2, P0, 1);
        DrawArrow(g, P3, P1, 1);
        break;
    }
    default: break;
    }
}

// The order counts: the stack is recorded before new groups are switched to visible, and
// GetLoadMaxima sets maxLoad before any arrow is scaled.
std::vector<CStabbuendel::StcDrawnStorey> CStabbuendel::BeginLoadDrawing(CGeoDrawing* g, double maxima[3],
                                                                         CVkPunkt& min, CVkPunkt& max)
{
    g->EnableGrouping(1);
    g->SetNewGroupsVisible(0);
    std::vector<StcDrawnStorey> stack = DrawStack(g, owner ? owner->GetProject() : nullptr, false, min, max);
    GetLoadMaxima(maxima);
    g->SetNewGroupsVisible(1);
    g->SetColor(VkColorGreen);
    g->SetPenStyle(VkPenSolid);
    return stack;
}

namespace {

// Taken from the drawn storeys instead of the member H, so the loads can be drawn without a
// calculation.
double StackHeight(const auto& stack) { return stack.empty() ? 0.0 : stack.back().bottom + stack.back().height; }

} // namespace

// Stores in each load the number of its display-list group, which links the graphic to the load;
// the group's index is the load's position in its list.
void CStabbuendel::DrawLoadCase(CGeoDrawing* g)
{
    double maxima[3];
    CVkPunkt min, max;
    const std::vector<StcDrawnStorey> stack = BeginLoadDrawing(g, maxima, min, max);
    for (int i = 0; i < static_cast<int>(vertical.size()); ++i) {
        vertical[i].graphic = g->BeginGroup(GroupVerticalLoad, i);
        DrawVerticalLoad(g, vertical[i], maxima, stack);
        g->EndGroup();
    }
    for (int i = 0; i < static_cast<int>(horizontal.size()); ++i) {
        horizontal[i].graphic = g->BeginGroup(GroupHorizontalLoad, i);
        DrawHorizontalLoad(g, horizontal[i], maxima, min, max, StackHeight(stack));
        g->EndGroup();
    }
    DrawAxisCross(g, max);
}

void CStabbuendel::DrawLoadCombination(CGeoDrawing* g, int entryCount)
{
    double maxima[3];
    CVkPunkt min, max;
    const std::vector<StcDrawnStorey> stack = BeginLoadDrawing(g, maxima, min, max);
    // Count the loads drawn so far, so that the search for an entry can skip those of earlier
    // entries. With members 0, 0, 1 the first entry raises v to 2 and the second starts there.
    std::size_t v = 0, h = 0;
    for (int i = 0; i < entryCount; ++i) {
        // Opened for an entry without loads too. All loads of the entry, vertical and horizontal,
        // share this group number.
        const int group = g->BeginGroup(GroupEntryLoads, i);
        // The loads of an entry follow one another, in entry order.
        for (std::size_t j = v, n = vertical.size(); j < n; ++j) {
            if (vertical[j].member != i)
                continue;
            vertical[j].graphic = group;
            DrawVerticalLoad(g, vertical[j], maxima, stack);
            ++v;
        }
        for (std::size_t j = h, n = horizontal.size(); j < n; ++j) {
            if (horizontal[j].member != i)
                continue;
            horizontal[j].graphic = group;
            DrawHorizontalLoad(g, horizontal[j], maxima, min, max, StackHeight(stack));
            ++h;
        }
        g->EndGroup();
    }
    DrawAxisCross(g, max);
}

// Clears the display list first, so an index out of range leaves an empty drawing. With P = 3,
// index 4 of mode 0 is Vz, the second force after the three parts; in mode 1 Vz is index 2.
void CStabbuendel::DrawForceDiagram(CGeoDrawing* g, int mode, int index)
{
    g->Clear();
    g->EnableGrouping(0);
    g->SetNewGroupsVisible(0);
    double s = g->Settings().SizeFactor[SizeForce];
    CVkMatrix M;

    // Which force (-1 the normal force) and, for the normal force, which parts.
    int force = -1;
    // An empty range until the normal force is chosen; it also stays empty on the page of all
    // parts when P is 0.
    int firstPart = 0, lastPart = -1;
    if (mode == 0) {
        if (index < 0 || index >= P + ForceCount)
            return;
        if (index < P)
            firstPart = lastPart = index;
        else
            force = index - P;
    } else {
        if (index < 0 || index > ForceCount)
            return;
        if (index == 0)
            lastPart = P - 1;
        else
            force = index - 1;
    }

    double F = 0.0;
    // A slot holds the minimum and the next one the maximum. Without extremes from a calculation F
    // stays 0 and the scale is left as it is.
    auto raise = [&](int slot) {
        if (slot + 1 < static_cast<int>(extremes.size()))
            F = std::max({F, std::abs(extremes[slot].value), std::abs(extremes[slot + 1].value)});
    };
    if (force < 0) {
        for (int k = firstPart; k <= lastPart; ++k)
            raise(NxExtremeIndex(k));
    } else {
        // On their own pages both parts of the torsional moment take the scale of the whole, so
        // that the three pages can be compared.
        const bool sharesMT = mode == 1 && (force == ForceMTr || force == ForceMTw);
        raise(ForceExtremeIndex(sharesMT ? ForceMT : force));
    }

    // Vy and Mz show their ordinates in y, the others in z; both end at model y = -value.
    const bool inY = force == ForceVy || force == ForceMz;
    M.Rotate(inY ? std::numbers::pi : std::numbers::pi / 2.0, 0.0, 0.0);
    g->SetInputMatrix(&M);
    // Draws the largest ordinate of every diagram equally long, at maxForce times the size factor.
    // With maxForce 800, F = 200 and a factor of 0.01, s becomes 0.04 and the ordinate 8.
    if (F > VkTolerance)
        s = maxForce / F * s;

    auto ordinate = [&](double x, double value) {
        return inY ? CVkPunkt(x, value * s, 0.0) : CVkPunkt(x, 0.0, value * s);
    };
    // Only the values at the section ends are known, so the edge between them is straight.
    auto outline = [&](double x0, double x1, double v0, double v1) {
        const CVkPunkt A = ordinate(x0, v0), B = ordinate(x1, v1);
        g->AddLine(CVkPunkt(x0, 0.0, 0.0), A);
        g->AddLine(A, B);
        g->AddLine(B, CVkPunkt(x1, 0.0, 0.0));
    };
    // The entry at index 0 is not drawn; DrawSectionStresses likewise maps its row 0 to index 1.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        const CStababschnitt& S = sections[i];
        const double x0 = S.start, x1 = S.start + S.length;
        // Sets pen and colour anew for each section, because the torsion curves below leave a
        // green dotted pen behind.
        auto axisLine = [&] {
            g->SetPenStyle(VkPenSolid);
            g->SetColor(VkColorBlack);
            g->AddLine(CVkPunkt(x0, 0.0, 0.0), CVkPunkt(x1, 0.0, 0.0));
        };
        if (force < 0) {
            for (int k = firstPart; k <= lastPart; ++k) {
                axisLine();
                // A part for which the section holds no normal force is drawn as 0.
                const double v0 = k < static_cast<int>(S.NxStart.size()) ? S.NxStart[k] : 0.0;
                const double v1 = k < static_cast<int>(S.NxEnd.size()) ? S.NxEnd[k] : 0.0;
                outline(x0, x1, v0, v1);
            }
            continue;
        }
        axisLine();
        outline(x0, x1, S.forcesStart[force], S.forcesEnd[force]);
        // The diagram of a result table lays both parts of the torsional moment over the total, in
        // the same scale: MTr dashed, MTw dotted.
        if (mode == 0 && force == ForceMT) {
            g->SetColor(VkColorGreen);
            g->SetPenStyle(VkPenDash);
            g->AddLine(ordinate(x0, S.forcesStart[ForceMTr]), ordinate(x1, S.forcesEnd[ForceMTr]));
            g->SetPenStyle(VkPenDot);
            g->AddLine(ordinate(x0, S.forcesStart[ForceMTw]), ordinate(x1, S.forcesEnd[ForceMTw]));
        }
    }
    g->AddAxisCross(VkOrigin, CVkPunkt(H, H / 5.0, H / 5.0), g->GetTextHeight(3), g->GetTextHeight(4));
}

void CStabbuendel::DrawSectionStresses(CGeoDrawing* g, int row, int end, int kind) const
{
    // Nothing is drawn without valid results, as maxima and stress blocks would not belong to the
    // bar.
    if (calculated == 0 || row < 0 || row + 1 >= static_cast<int>(sections.size()) || (end != 0 && end != 1) ||
        (kind != 0 && kind != 1))
        return;
    const CStababschnitt& S = sections[row + 1];
    const CProjectContext* project = owner ? owner->GetProject() : nullptr;
    StcBundleData bundle;
    // The section keeps only the database index of its bundle, so the record is fetched again and
    // may fail to be found.
    if (project == nullptr || !project->GetBundleAt(S.bundle, bundle) || bundle.section == nullptr)
        return;
    // The maximum of the whole bar sets the scale, so pictures of different sections and ends can
    // be compared.
    const double largest = kind == 0 ? maxSigma : maxTau;
    double s = g->Settings().SizeFactor[SizeStress];
    if (largest > VkTolerance)
        s /= largest;
    const bool atStart = end == 0;
    // The bar keeps normal forces per part of the bottom storey, while the picture needs them per
    // part of this bundle's cross-section; GetPartNormalForces converts them.
    bundle.section->DrawStresses(g, kind, S.GetPartNormalForces(atStart),
                                 (atStart ? S.forcesStart : S.forcesEnd).data(),
                                 (atStart ? S.stressesStart : S.stressesEnd).data(), s);
    // Half the drawn length of the largest stress. With a largest stress of 250 and a size factor
    // of 4, s is 0.016 and c is 2.
    const double c = largest / 2.0 * s;
    g->AddAxisCross(VkOrigin, CVkPunkt(c, c, c), g->GetTextHeight(3), g->GetTextHeight(4));
}
