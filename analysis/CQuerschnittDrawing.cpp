// The drawings of a cross-section: its input rows with their groups, the centres and principal
// axes, the diagrams of unit stresses and stresses along the walls, and the extruded walls.

#include "CQuerschnitt.h"

#include "DrawingGroups.h"

#include "geometry/CGeoDrawing.h"
#include "geometry/CVkEbene.h"
#include "geometry/CVkGerade.h"
#include "geometry/NumericHelpers.h"
#include "geometry/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::string Number(int n) { return FormatPrintf("%d", {n}); }

// The wall-division count of a diagram, kept within the range the settings dialog accepts.
int WallDivision(const CGeoDrawing* g, int which)
{
    // DrawDiagram divides the shortest axis length by this count, so callers pass it through here
    // rather than reading the setting directly.
    return std::clamp(g->Settings().WallDivision[which], WallDivisionMin, WallDivisionMax);
}

} // namespace

// A value of -1 means the row has no drawing group. Both Draw and DrawByMember start with this, so
// a row they skip for a bad index does not keep the group number of an earlier drawing.
void CQuerschnitt::ForgetGroups()
{
    for (CWandpunkt& point : points)
        point.graphic = -1;
    for (CWandachse& axis : axes)
        axis.graphic = -1;
    for (CWandoeffnung& opening : openings)
        opening.graphic = -1;
}

void CQuerschnitt::ReserveDrawing(CGeoDrawing* g) const
{
    // A wall point records its mark and number; a wall axis its line, arrow, number and up to
    // four outline lines; an opening up to six lines; the centres and principal axes fewer than
    // 24 elements with 8 texts.
    const int pointCount = static_cast<int>(points.size());
    const int axisCount = static_cast<int>(axes.size());
    // With 10 points, 9 axes and 2 openings this reserves 20 + 63 + 12 + 24 = 119 elements and 10
    // + 9 + 8 = 27 texts.
    g->Reserve(2 * pointCount + 7 * axisCount + 6 * static_cast<int>(openings.size()) + 24, pointCount + axisCount + 8);
}

// Gives each drawable input row its own group and stores the group number in the row, which is why
// the method is not const. It does not rely on a passed input check: rows with invalid indices are
// skipped and keep -1. The centres come last because their size is taken from the extents of what
// is already recorded.
void CQuerschnitt::Draw(CGeoDrawing* g)
{
    ForgetGroups();
    ReserveDrawing(g);
    g->EnableGrouping(1);
    g->SetNewGroupsVisible(1);
    g->SetColor(VkColorBlack);
    g->SetPenStyle(VkPenSolid);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        points[i].graphic = g->BeginGroup(GroupWallPoint, i);
        DrawWallPoint(i, g);
        g->EndGroup();
    }
    const int axisPen = valid != 0 ? VkPenDashDot : VkPenSolid;
    for (int k = 0; k < static_cast<int>(axes.size()); ++k) {
        // Set again for each axis, because DrawWallAxis switches to the solid pen when it adds a
        // wall outline.
        g->SetPenStyle(axisPen);
        if (!IsPointIndexValid(axes[k].start) || !IsPointIndexValid(axes[k].end))
            continue;
        axes[k].graphic = g->BeginGroup(GroupWallAxis, k);
        DrawWallAxis(k, g);
        g->EndGroup();
    }
    g->SetColor(VkColorGreen);
    for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
        g->SetPenStyle(axisPen);
        const int k = openings[o].axis;
        // The axis index has to be tested first, since the two point tests read axes[k].
        if (!IsAxisIndexValid(k) || !IsPointIndexValid(axes[k].start) || !IsPointIndexValid(axes[k].end))
            continue;
        const CVkGerade line(GetAxisEndPoint(k, 0), GetAxisEndPoint(k, 1));
        // DrawOpening divides by the length of this line, so an axis without length must not reach
        // it.
        if (line.IsDegenerate())
            continue;
        openings[o].graphic = g->BeginGroup(GroupOpening, o);
        DrawOpening(o, g, line);
        g->EndGroup();
    }
    // Centres and principal axes come from computed values, so they are drawn only with valid
    // results. They belong to no input row, and the group number is not kept.
    if (valid != 0) {
        g->BeginGroup(GroupCentres, 0);
        DrawAxesAndCentres(g);
        g->EndGroup();
    }
}

// Draws the same content as Draw, but grouped by the member number of the points. A run of
// consecutive points with one number shares a group, together with the axes and openings that
// touch this member. Points numbered 1, 1, 2 give two groups; numbers 1, 2, 1 would give three,
// with the axes of member 1 drawn again in the third.
void CQuerschnitt::DrawByMember(CGeoDrawing* g)
{
    ForgetGroups();
    ReserveDrawing(g);
    g->EnableGrouping(1);
    g->SetNewGroupsVisible(1);
    g->SetColor(VkColorBlack);
    g->SetPenStyle(VkPenSolid);
    const int axisPen = valid != 0 ? VkPenDashDot : VkPenSolid;
    // An axis belongs to a member if either end does, so an axis between two members is drawn in
    // both groups. The index tests come first because the point numbers are read through them.
    auto axisOfMember = [&](int k, int member) {
        const CWandachse& axis = axes[k];
        return IsPointIndexValid(axis.start) && IsPointIndexValid(axis.end) &&
               (points[axis.start].number == member || points[axis.end].number == member);
    };
    // Stays -1 until the first group is opened, so that EndGroup is not called without a matching
    // BeginGroup.
    int group = -1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (i == 0 || points[i].number != points[i - 1].number) {
            const int member = points[i].number;
            if (group > -1)
                g->EndGroup();
            group = g->BeginGroup(GroupBundleMember, member);
            for (int k = 0; k < static_cast<int>(axes.size()); ++k) {
                g->SetPenStyle(axisPen);
                if (!axisOfMember(k, member))
                    continue;
                // For an axis shared by two members the later group overwrites the earlier one, so
                // the row refers to the last group it was drawn in.
                axes[k].graphic = group;
                DrawWallAxis(k, g);
            }
            g->SetColor(VkColorGreen);
            for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
                g->SetPenStyle(axisPen);
                const int k = openings[o].axis;
                if (!IsAxisIndexValid(k) || !axisOfMember(k, member))
                    continue;
                const CVkGerade line(GetAxisEndPoint(k, 0), GetAxisEndPoint(k, 1));
                if (line.IsDegenerate())
                    continue;
                openings[o].graphic = group;
                DrawOpening(o, g, line);
            }
        }
        points[i].graphic = group;
        // Drawing the openings leaves green and possibly a dash-dot pen behind. Black set here
        // also serves the axes of the next member, whose loop sets only the pen.
        g->SetColor(VkColorBlack);
        g->SetPenStyle(VkPenSolid);
        DrawWallPoint(i, g);
    }
    // Inside the loop a group is closed only when the next one starts, so the last is closed here.
    // Without points there is none to close.
    if (group > -1)
        g->EndGroup();
    if (valid != 0) {
        g->BeginGroup(GroupCentres, 0);
        DrawAxesAndCentres(g);
        g->EndGroup();
    }
}

void CQuerschnitt::DrawWallPoint(int i, CGeoDrawing* g)
{
    const CVkPunkt p = GetPoint(i);
    g->AddPoint(p);
    g->AddText(p, g->GetTextHeight(0), 0.0, VkAlignRight | VkAlignBottom, Number(i + 1));
}

void CQuerschnitt::DrawWallAxis(int k, CGeoDrawing* g)
{
    const CVkPunkt A = GetAxisEndPoint(k, 0);
    const CVkPunkt B = GetAxisEndPoint(k, 1);
    const CVkGerade L(A, B);
    g->AddLine(A, B);
    const CVkPunkt M = L.PointAt(0.5);
    // An axis without length has no direction to show.
    const double length = L.GetLength();
    // PointAt takes a fraction of the length, so the text height is divided by it: for a length of
    // 4 and a height of 0.2 the arrow runs from 0.5 to 0.55, pointing from start to end.
    if (length > VkTolerance)
        g->AddSymbol(M, L.PointAt(0.5 + g->GetTextHeight(2) / length), VkSymbolArrowhead, -1);
    // The number follows the direction of the axis, with y counted negative to the right: an axis
    // along +z gives the vector (0, 1), one along +y gives (-1, 0). If no angle can be found, the
    // text stays at 0.
    double alpha = 0.0;
    if (CVkVektor(-(B.y - A.y), B.z - A.z, 0.0).GetAngleInPlane(&alpha, VkPlaneXY) == 0)
        alpha = 0.0;
    g->AddText(M, g->GetTextHeight(1), CVkAusgabe::NormalizeTextAngle(alpha), VkAlignCenter | VkAlignTop,
               Number(k + 1));

    // Without a computed wall element only the axis, its arrow and its number are shown.
    const CWandelement* element = GetWallElement(k);
    if (element == nullptr)
        return;
    g->SetPenStyle(VkPenSolid);
    const CVkPunkt* o = element->outline;
    g->AddLine(o[0], o[1]);
    g->AddLine(o[2], o[3]);
    if (element->joined[0] == 0)
        g->AddLine(o[0], o[2]);
    if (element->joined[1] == 0)
        g->AddLine(o[1], o[3]);
}

// The line must have a length, which both callers check. The first segment uses the pen set by the
// caller; the outline that follows is solid.
void CQuerschnitt::DrawOpening(int o, CGeoDrawing* g, const CVkGerade& axisLine)
{
    const CWandoeffnung& opening = openings[o];
    const double length = axisLine.GetLength();
    // Distances along the axis become fractions: with a length of 5, a = 1 and b = 1.5 the opening
    // runs from 0.2 to 0.5.
    const CVkPunkt Q0 = axisLine.PointAt(opening.a / length);
    const CVkPunkt Q1 = axisLine.PointAt((opening.a + opening.b) / length);
    g->AddLine(Q0, Q1);

    const CWandelement* element = GetWallElement(opening.axis);
    if (element == nullptr)
        return;
    g->SetPenStyle(VkPenSolid);
    const CVkGerade L(Q0, Q1);
    CVkGerade A, B;
    // The two faces lie half the wall thickness to either side of the axis. If either offset
    // fails, the opening keeps just its segment on the axis.
    if (L.Offset(A, element->t / 2.0, VkPlaneYZ) == 0 || L.Offset(B, -element->t / 2.0, VkPlaneYZ) == 0)
        return;
    const CVkPunkt A0 = A.PointAt(0.0), A1 = A.PointAt(1.0);
    const CVkPunkt B0 = B.PointAt(0.0), B1 = B.PointAt(1.0);
    g->AddLine(A0, A1);
    g->AddLine(B0, B1);
    // One diagonal marks the opening within its rectangle. With the axis segment this makes the
    // six lines ReserveDrawing counts on.
    g->AddLine(A0, B1);
    g->AddLine(A0, B0);
    g->AddLine(A1, B1);
}

void CQuerschnitt::DrawAxesAndCentres(CGeoDrawing* g)
{
    g->SetColor(VkColorBlue);
    g->SetPenStyle(VkPenSolid);
    g->SetNewGroupsVisible(0);

    double xMin, yMin, xMax, yMax;
    // The extents cover what has been recorded so far, so points, walls and openings must be drawn
    // before. R is half the larger side: a plan of 8 by 6 gives axes of length 4.
    g->ComputeExtents(&xMin, &yMin, &xMax, &yMax, nullptr, 0, -1, -1);
    const double R = std::max(xMax - xMin, yMax - yMin) / 2.0;
    const double arrow = g->GetTextHeight(6);
    const double label = g->GetTextHeight(5);

    // A segment from its start with an arrowhead at its tip.
    auto axisWithHead = [&](const CVkGerade& line) {
        const CVkPunkt tip = line.PointAt(1.0);
        g->AddLine(line.PointAt(0.0), tip);
        // Every line passed in has length R, so arrow / R is the fraction taken by the head: with
        // R = 4 and arrow = 0.2 it starts at 0.95.
        g->AddSymbol(line.PointAt(1.0 - arrow / R), tip, VkSymbolArrowhead, -1);
        return tip;
    };

    // The input axes and their origin are added for this kind of target only; the principal axes
    // below are drawn for every kind.
    if (g->GetTargetKind() == VkTargetRect) {
        g->AddText(axisWithHead(CVkGerade(VkOrigin, CVkPunkt(0.0, R, 0.0))), label, 0.0, VkAlignRight | VkAlignBottom,
                   "y");
        g->AddText(axisWithHead(CVkGerade(VkOrigin, CVkPunkt(0.0, 0.0, R))), label, 0.0, VkAlignLeft | VkAlignTop, "z");
        g->AddPoint(VkOrigin);
        g->AddText(VkOrigin, label, 0.0, VkAlignLeft | VkAlignBottom, "0");
    }

    const CVkPunkt S(0.0, values.yS, values.zS);
    CVkGerade principalY(S, CVkPunkt(0.0, values.yS + R, values.zS));
    // Turning keeps the length R that axisWithHead relies on. Both principal axes use the same
    // angle and so stay perpendicular.
    principalY.Rotate(0.0, values.phi, VkPlaneYZ);
    g->AddSymbolText(axisWithHead(principalY), label, -values.phi, VkAlignRight | VkAlignBottom, "y");
    CVkGerade principalZ(S, CVkPunkt(0.0, values.yS, values.zS + R));
    principalZ.Rotate(0.0, values.phi, VkPlaneYZ);
    g->AddSymbolText(axisWithHead(principalZ), label, -values.phi, VkAlignLeft | VkAlignTop, "z");

    g->AddPoint(S);
    g->AddText(S, label, 0.0, VkAlignRight | VkAlignBottom, "S");
    const CVkPunkt M(0.0, values.yM, values.zM);
    g->AddPoint(M);
    g->AddText(M, label, 0.0, VkAlignLeft | VkAlignTop, "M");
}

// Gives the line from the first to the last point of an element, in the coordinates of the whole
// section. Parameters 0 and 1 are these two points, which the diagrams use to place their values.
// On a bad index or an element without points it returns false and leaves the line unchanged.
bool CQuerschnitt::GetElementLine(int p, int e, CVkGerade& line) const
{
    if (p < 0 || p >= static_cast<int>(parts.size()))
        return false;
    const CTeilquerschnitt& part = *parts[p];
    if (e < 0 || e >= static_cast<int>(part.elements.size()) || part.elements[e].points.empty())
        return false;
    // Element points are relative to the centroid of their partial cross-section.
    const CEinheitsverschiebung& first = part.elements[e].points.front();
    const CEinheitsverschiebung& last = part.elements[e].points.back();
    // With yS = 2, a stored y of -0.5 becomes 1.5.
    line.Set(CVkPunkt(0.0, first.y + part.values.yS, first.z + part.values.zS),
             CVkPunkt(0.0, last.y + part.values.yS, last.z + part.values.zS));
    return true;
}

// Without forces the values are the unit stresses of the given kind; with forces they are combined
// into stresses. Each value is plotted along x, at right angles to the plan, at stations along the
// walls. The division must not be zero.
void CQuerschnitt::DrawDiagram(CGeoDrawing* g, int kind, double scale, int division, std::span<const double> Nx,
                               const double* forces, const char* format) const
{
    g->EnableGrouping(0);
    g->SetNewGroupsVisible(0);
    g->SetPenStyle(VkPenSolid);
    // The step is set by the shortest axis and used for all walls: a shortest axis of 2 with
    // division 10 gives 0.2, and a piece of length 3 then needs 15 steps.
    const double delta = shortestAxis / division;
    auto valueOf = [&](const double u[UnitStressKinds], int p) {
        if (forces == nullptr)
            return u[kind];
        if (kind == 0) {
            // The normal force is given for each partial cross-section, unlike the other forces; a
            // missing entry counts as zero.
            const double normal = p < static_cast<int>(Nx.size()) ? Nx[p] : 0.0;
            return u[0] * normal + u[1] * forces[3] + u[2] * forces[4] + u[3] * forces[5];
        }
        return u[4] * forces[0] + u[5] * forces[1] + u[7] * forces[7];
    };

    for (int p = 0; p < static_cast<int>(parts.size()); ++p) {
        const CTeilquerschnitt& part = *parts[p];
        for (int e = 0; e < static_cast<int>(part.elements.size()); ++e) {
            const CWandelement& element = part.elements[e];
            CVkGerade L;
            if (!GetElementLine(p, e, L))
                continue;
            double d0 = 0.0;
            for (int k = 0; k + 1 < static_cast<int>(element.points.size()); ++k) {
                const CEinheitsverschiebung& a = element.points[k];
                const CEinheitsverschiebung& b = element.points[k + 1];
                const double length = std::hypot(b.y - a.y, b.z - a.z);
                // The points pair up as start and end of a drawn piece: of four points, 0-1 and
                // 2-3 are drawn and 1-2 is left as a gap.
                if (k % 2 == 0) {
                    g->SetColor(VkColorBlack);
                    g->AddLine(CVkPunkt(0.0, a.y + part.values.yS, a.z + part.values.zS),
                               CVkPunkt(0.0, b.y + part.values.yS, b.z + part.values.zS));
                    const int n = delta > 0.0 ? StepsToCover(length, delta) : 1;
                    g->SetColor(VkColorGrey);
                    CVkPunkt previous;
                    // Starts anew for each piece, so the curve is not carried across a gap.
                    bool hasPrevious = false;
                    // j goes one past n, which may be the largest int.
                    for (std::int64_t j = 0; j <= n; ++j) {
                        // The last station is held at the end of the piece: for length 1.0, delta
                        // 0.3 and n = 4 the stations are 0, 0.3, 0.6, 0.9 and 1.0.
                        const double s = length > j * delta ? j * delta : length;
                        // The fraction refers to the whole element, not to the piece: d0 = 2, s =
                        // 0.3 and L = 5 give 0.46.
                        const double r = (d0 + s) / element.L;
                        double u[UnitStressKinds];
                        // A station without values is left out, and the curve then joins its
                        // neighbours directly.
                        if (!GetUnitStresses(p, e, r, u))
                            continue;
                        const double value = valueOf(u, p);
                        const CVkPunkt X = L.PointAt(r);
                        const CVkPunkt T(value * scale, X.y, X.z);
                        g->AddLine(X, T);
                        if (hasPrevious)
                            g->AddLine(previous, T);
                        previous = T;
                        hasPrevious = true;
                        // Only the two ends of a piece get a number and a mark, which keeps the
                        // inner stations readable.
                        if (j == 0 || j == n) {
                            g->AddText(T, g->GetTextHeight(0) / 5.0, 0.0, VkAlignRight | VkAlignBottom,
                                       FormatPrintf(format, {value}));
                            g->AddPoint(T);
                        }
                    }
                }
                // Gaps count as well; otherwise the stations of later pieces would move towards
                // the start.
                d0 += length;
            }
        }
    }
}

// Here s is a fraction of the element line, not a distance. The scale must be the one given to
// DrawDiagram for the ordinate to match the curve.
void CQuerschnitt::DrawExtremeOrdinate(CGeoDrawing* g, int p, int e, double s, double value, double scale,
                                       std::uint32_t color) const
{
    CVkGerade L;
    if (!GetElementLine(p, e, L))
        return;
    const CVkPunkt X = L.PointAt(s);
    g->SetColor(color);
    g->AddLine(X, CVkPunkt(value * scale, X.y, X.z));
}

void CQuerschnitt::DrawUnitStresses(CGeoDrawing* g, int kind, double scale) const
{
    // The range test protects both the unit stress array in DrawDiagram and the index into the
    // extremes.
    if (valid == 0 || kind < 0 || kind >= UnitStressKinds)
        return;
    DrawDiagram(g, kind, scale, WallDivision(g, 0), {}, nullptr, "%.4lf");
    for (int m = 0; m < 2; ++m) {
        // Each kind has two neighbouring entries: kind 3 uses 6 in red and 7 in blue. They are
        // drawn after the diagram and so lie over it.
        const StcEinheitsspannungExtremwert& x = extremes[2 * kind + m];
        if (x.HasValue())
            DrawExtremeOrdinate(g, x.part, x.element, x.s, x.value, scale, m == 0 ? VkColorRed : VkColorBlue);
    }
}

// The forces must not be null, because DrawDiagram would then plot unit stresses instead. Only
// kinds 0 and 1 are accepted, so the entries 0 to 3 of ext are read.
void CQuerschnitt::DrawStresses(CGeoDrawing* g, int kind, std::span<const double> Nx, const double forces[8],
                                const StcSpannungExtremwert ext[6], double scale) const
{
    if (valid == 0 || (kind != 0 && kind != 1))
        return;
    DrawDiagram(g, kind, scale, WallDivision(g, 1), Nx, forces, "%.2lf");
    for (int m = 0; m < 2; ++m) {
        const StcSpannungExtremwert& x = ext[2 * kind + m];
        if (x.HasValue())
            DrawExtremeOrdinate(g, x.part, x.element, x.s, x.value, scale, m == 0 ? VkColorRed : VkColorBlue);
    }
}

// Shows each wall as a rectangle without thickness between x0 and x0 + h, from the input rows
// alone, so no valid results are needed. The box min, max is only widened, never reset: the caller
// must set its start values and can collect several calls in one box.
void CQuerschnitt::DrawExtruded(CGeoDrawing* g, double x0, double h, CVkPunkt& min, CVkPunkt& max) const
{
    for (const CWandachse& axis : axes) {
        if (!IsPointIndexValid(axis.start) || !IsPointIndexValid(axis.end))
            continue;
        const CWandpunkt& A = points[axis.start];
        const CWandpunkt& B = points[axis.end];
        // Corners 0 and 1 lie at x0, 2 and 3 at x0 + h, with the axis start at the even indices;
        // the four lines below depend on this order.
        const CVkPunkt corners[4] = {CVkPunkt(x0, A.y, A.z), CVkPunkt(x0, B.y, B.z), CVkPunkt(x0 + h, A.y, A.z),
                                     CVkPunkt(x0 + h, B.y, B.z)};
        g->SetColor(VkColorBlack);
        g->SetPenStyle(VkPenSolid);
        g->AddLine(corners[0], corners[1]);
        g->AddLine(corners[2], corners[3]);
        g->SetColor(VkColorGrey);
        g->SetPenStyle(VkPenDash);
        g->AddLine(corners[0], corners[2]);
        g->AddLine(corners[1], corners[3]);
        for (const CVkPunkt& c : corners) {
            min.x = std::min(min.x, c.x);
            min.y = std::min(min.y, c.y);
            min.z = std::min(min.z, c.z);
            max.x = std::max(max.x, c.x);
            max.y = std::max(max.y, c.y);
            max.z = std::max(max.z, c.z);
        }
    }
}
