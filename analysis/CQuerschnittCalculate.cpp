// The calculation of a cross-section: partial cross-sections, wall elements, the section values
// of the whole, the unit stresses and their extremes, and the table of the wall segments that
// the searches of the extreme stresses read (CQuerschnittStresses.cpp).

#include "CQuerschnitt.h"

#include "AnalysisOwner.h"
#include "CTeilquerschnitt.h"
#include "ExtremeSearch.h"

#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Moves a values block from the reference point (yR, zR) to the plan origin: the centre and
// the shear centre are shifted, and the pole of the warping ordinate moves to the origin,
// which changes w by yR z - zR y (plus a constant) about the centroid.
void MoveToPlanOrigin(StcQuerschnittswerte& v, double yR, double zR)
{
    // The new Aww is the integral of (w + yR z - zR y) squared, multiplied out, so it needs Ayw
    // and Azw as they were before the move. With yR = 2 and zR = 0 it grows by 4 Azw + 4 Azz, and
    // Ayw by 2 Ayz. Ayy, Azz and Ayz refer to the centroid and do not change.
    const double Ayw = v.Ayw, Azw = v.Azw;
    v.Aww += 2 * yR * Azw - 2 * zR * Ayw + yR * yR * v.Azz - 2 * yR * zR * v.Ayz + zR * zR * v.Ayy;
    v.Ayw = Ayw + yR * v.Ayz - zR * v.Ayy;
    v.Azw = Azw + yR * v.Azz - zR * v.Ayz;
    v.yS += yR;
    v.zS += zR;
    v.yM += yR;
    v.zM += zR;
}

} // namespace

CVkPunkt CQuerschnitt::GetReferencePoint() const { return CVkPunkt(0.0, m_refY, m_refZ); }

// The valid flag is cleared first and set last, so a return on any failure leaves the
// cross-section marked as not calculated, even if parts and values are partly filled. The owner is
// stored before the checks because messages take its name from it.
bool CQuerschnitt::Calculate(const CAnalysisOwner* owner_)
{
    owner = owner_;
    valid = 0;
    ClearResults();
    try {
        // CheckInput has to come first: CalculateParts uses the point indices of the axes without
        // testing them and divides by the axis lengths.
        if (!CheckInput() || !CalculateParts())
            return false;
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(GetText(2018));
        return false;
    }
    // Overflow and division by zero in floating point throw nothing, so they are caught here by
    // looking at the numbers.
    if (!HasFiniteResults()) {
        Messages().ShowStop(FormatText(2044, OwnerName()));
        return false;
    }
    valid = 1;
    return true;
}

bool CQuerschnitt::HasFiniteResults() const
{
    if (!values.IsFinite() || !std::isfinite(largestUnitStress))
        return false;
    for (const auto& part : parts) {
        if (!part->values.IsFinite())
            return false;
    }
    for (const StcEinheitsspannungExtremwert& extreme : extremes) {
        if (!std::isfinite(extreme.s) || !std::isfinite(extreme.value))
            return false;
    }
    const StcStressTable& table = m_stressTable;
    for (std::size_t j = 0; j < table.segments.size(); ++j) {
        const StcSegment& segment = table.segments[j];
        for (int end = 0; end < 2; ++end) {
            for (const std::vector<double>& kind : table.endStresses) {
                // An end without unit stresses holds NaN on purpose and is passed over; otherwise
                // walls on one line, which are sound input, would be refused.
                if (segment.found[end] && !std::isfinite(kind[2 * j + static_cast<std::size_t>(end)]))
                    return false;
            }
        }
        // The slack is left out of the test, because infinity is a proper value there.
        if (!AllFinite(segment.slope) || !AllFinite(segment.offset))
            return false;
    }
    return true;
}

// Runs in a fixed order: reference point, grouping of the points, wall elements, values of the
// parts, values of the whole, and finally the move to plan coordinates and the search for
// extremes. Sums over the parts must be complete before the parts are moved, since the whole is
// put together relative to the reference point.
bool CQuerschnitt::CalculateParts()
{
    // Work relative to the middle of the plan extent, so that site coordinates far from the
    // origin cost no precision.
    m_refY = m_refZ = 0.0;
    if (!points.empty()) {
        double yMin = points[0].y, yMax = yMin, zMin = points[0].z, zMax = zMin;
        for (const CWandpunkt& p : points) {
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
        // Points from y = 1000 to y = 1020 give m_refY = 1010, and the calculation then works with
        // -10 to 10.
        m_refY = (yMin + yMax) / 2;
        m_refZ = (zMin + zMax) / 2;
    }

    // The wall axes at each wall point, for the walk that finds the partial cross-sections.
    StcAdjacency pointAxes;
    pointAxes.BuildFromEnds(static_cast<int>(points.size()), static_cast<int>(axes.size()),
                            [this](int k) { return std::pair(axes[k].start, axes[k].end); });
    // -1 marks a point the walk has not reached; indices of an earlier calculation would stop it.
    for (CWandpunkt& p : points)
        p.part = -1;
    int count = 0;
    // Walls 0-1, 1-2 and 3-4 give points 0 to 2 part 0 and points 3 and 4 part 1. Parts are thus
    // numbered by their lowest point, and a point without walls would form a part of its own. For
    // a point already reached the walk finds nothing new.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].part == -1)
            points[i].part = count++;
        SpreadPartIndex(i, pointAxes);
    }
    for (int k = 0; k < count; ++k) {
        // A spare part was made by this same object, so the owner passed to its constructor still
        // holds; its index and contents have to be set anew.
        if (k < static_cast<int>(m_spareParts.size())) {
            parts.push_back(std::move(m_spareParts[k]));
            parts.back()->index = k;
            parts.back()->Reset();
        } else {
            parts.push_back(std::make_unique<CTeilquerschnitt>(this, k));
        }
    }
    m_spareParts.clear();
    if (!BuildWallElements())
        return false;

    StcQuerschnittswerte& v = values;
    for (const auto& part : parts) {
        if (!part->Calculate())
            return false;
        v.AddPart(part->values);
    }
    // Until here yS and zS are sums over the parts, and dividing by the total area turns them into
    // the centroid. Without area the division is skipped and the centre is put at the reference
    // point.
    if (v.A > 0.0) {
        v.yS /= v.A;
        v.zS /= v.A;
    } else {
        v.yS = v.zS = 0.0;
    }
    FinishSectionValues(v);
    // Needs the shear centre of the whole, and so has to follow FinishSectionValues.
    double integral = 0.0;
    for (const auto& part : parts)
        integral += part->SecondaryTorsionIntegral(v.yM, v.zM);
    v.SetSecondaryTorsion(integral);
    // Kept relative to the reference point, as the unit stresses need it; v.yM and v.zM are moved
    // to plan coordinates further down.
    m_yM = v.yM;
    m_zM = v.zM;

    for (const auto& part : parts) {
        StcQuerschnittswerte& pv = part->values;
        // The mean ordinate counts from the start node of the walk, with the pole at the origin.
        const double yRoot = points[part->root].y - m_refY, zRoot = points[part->root].z - m_refZ;
        // Must precede the move: zRoot and yRoot are relative to the reference point, and so are
        // pv.zS and pv.yS up to here. With m_refY = 10, m_refZ = 0 and a centroid lying 2 beyond
        // the root in z, wm changes by 20.
        pv.wm += m_refY * (pv.zS - zRoot) - m_refZ * (pv.yS - yRoot);
        MoveToPlanOrigin(pv, m_refY, m_refZ);
    }
    // A section without area has no centre to move, so its shear centre is set to zero instead of
    // to the reference point.
    if (v.A > 0.0)
        MoveToPlanOrigin(v, m_refY, m_refZ);
    else
        v.yM = v.zM = 0.0;
    FindUnitStressExtremes();
    return true;
}

// Expects the start point to have its part index already, since neighbours copy it from the point
// they are reached from.
void CQuerschnitt::SpreadPartIndex(int point, const StcAdjacency& pointAxes)
{
    // Iterative, so that long chains of walls cannot exhaust the stack.
    std::vector<int> pending{point};
    while (!pending.empty()) {
        const int p = pending.back();
        pending.pop_back();
        for (const int k : pointAxes.At(p)) {
            const CWandachse& a = axes[k];
            int other = -1;
            if (a.start == p)
                other = a.end;
            else if (a.end == p)
                other = a.start;
            // The index is given before the point is queued, so no point is queued twice and the
            // walk also ends on closed cells.
            if (other >= 0 && points[other].part == -1) {
                points[other].part = points[p].part;
                pending.push_back(other);
            }
        }
    }
}

// Turns each axis into a wall element of its part, in the order of the axes. The point list
// alternates between wall and opening: an axis of length 10 with an opening at a = 3 and b = 1
// gets points at 0, 3, 4 and 10, so segments 0 and 2 are wall and segment 1 is the opening. An
// opening at the very start gives a segment of length zero, which keeps this alternation intact.
bool CQuerschnitt::BuildWallElements()
{
    shortestAxis = ShortestAxisStart;
    const std::vector<std::vector<StcOpeningPlace>> openingsOfAxis = SortedOpenings();
    // Each element is built in the place of one of an earlier calculation, which keeps the
    // storage of its points.
    std::vector<int> built(parts.size(), 0);
    for (int i = 0; i < static_cast<int>(axes.size()); ++i) {
        const CWandachse& axis = axes[i];
        CTeilquerschnitt& part = *parts[points[axis.start].part];
        // Counts the elements built so far in this part; the size of the list cannot serve, as it
        // may still include elements of an earlier calculation.
        const int position = built[part.index]++;
        if (position == static_cast<int>(part.elements.size()))
            part.elements.emplace_back();
        // This reference holds until the part's list grows again, which happens at the earliest
        // with the next axis.
        CWandelement& e = part.elements[position];
        e.Init();
        e.axis = i;
        e.nodeI = axis.start;
        e.nodeJ = axis.end;
        e.t = axis.t;
        const CWandpunkt& ps = points[axis.start];
        const CWandpunkt& pe = points[axis.end];
        e.L = GetAxisEndPoint(i, 0).Distance(GetAxisEndPoint(i, 1));
        shortestAxis = std::min(shortestAxis, e.L);
        e.BuildOutline(*this);
        e.order = position + 1;

        // The thickness given to a point belongs to the segment that ends there, which is why the
        // far end of an opening carries ti and its near end the wall's t.
        auto pointAt = [&](double distance, double t) {
            CEinheitsverschiebung p;
            const double f = distance / e.L;
            p.y = (ps.y - m_refY) + f * (pe.y - ps.y);
            p.z = (ps.z - m_refZ) + f * (pe.z - ps.z);
            p.t = t;
            return p;
        };
        e.points.push_back(pointAt(0.0, axis.t));
        // The places are sorted by distance, so the points run from start to end without stepping
        // back.
        for (const StcOpeningPlace& place : openingsOfAxis[i]) {
            const CWandoeffnung& opening = openings[place.opening];
            e.points.push_back(pointAt(opening.a, axis.t));
            e.points.push_back(pointAt(opening.a + opening.b, opening.ti));
        }
        // Taken straight from the wall point instead of interpolated, so that elements meeting
        // there share exactly the same coordinates.
        CEinheitsverschiebung last;
        last.y = pe.y - m_refY;
        last.z = pe.z - m_refZ;
        last.t = axis.t;
        e.points.push_back(last);
        // The way back from an axis to its element, used by GetWallElement.
        axes[i].element = position;
    }
    // Drops elements left over when a reused part now has fewer walls.
    for (const auto& part : parts)
        part->elements.resize(built[part->index]);
    return true;
}

// Finds the segment that holds s, carries the static moments from its first point to the place,
// and forms the stresses from them. Works in coordinates relative to the reference point, and
// therefore with m_yM and m_zM.
bool CQuerschnitt::GetUnitStresses(int p, int e, double s, double out[UnitStressKinds]) const
{
    if (p < 0 || p >= static_cast<int>(parts.size()) || s < -VkTolerance || s > 1.0 + VkTolerance)
        return false;
    const CTeilquerschnitt& part = *parts[p];
    if (e < 0 || e >= static_cast<int>(part.elements.size()))
        return false;
    const CWandelement& element = part.elements[e];
    if (element.axis < 0)
        return false;
    double r = 0.0;
    const int j = element.LocateSegment(s, r);
    if (j < 0)
        return false;
    const StcQuerschnittswerte& v = values;
    // Without bending stiffness the determinant is no usable divisor, so none of the eight kinds
    // is given, not even Nx.
    if (!v.HasBendingStiffness())
        return false;
    const double det = v.Determinant();

    const CEinheitsverschiebung& P0 = element.points[j];
    const CEinheitsverschiebung& P1 = element.points[j + 1];
    const double t = P1.t;
    const double d = r * std::hypot(P1.y - P0.y, P1.z - P0.z);
    const double y = P0.y + r * (P1.y - P0.y);
    const double z = P0.z + r * (P1.z - P0.z);
    const double w = P0.w + r * (P1.w - P0.w);
    // The coordinate varies linearly along the segment, so its mean times the area d * t is exact.
    // With P0.y = 2, y = 4, d = 2 and t = 0.5 the addition is (2 + 4) * 2 * 0.5 / 2 = 3.
    const double Sy = P0.Sy + (P0.y + y) * d * t / 2;
    const double Sz = P0.Sz + (P0.z + z) * d * t / 2;
    const double Sw = P0.Sw + (P0.w + w) * d * t / 2;
    const bool warping = v.HasWarpingStiffness();
    const double IT = v.ITo + v.ITc;

    std::fill(out, out + UnitStressKinds, 0.0);
    // Uses the area of the part and not of the whole, because normal forces are given per partial
    // cross-section.
    out[Nx] = 1.0 / part.values.A;
    // For Ayz = 0 and det = Ayy * Azz this and the next line reduce to z / Azz and -y / Ayy; the
    // mixed terms account for axes that are not principal.
    out[My] = (z * v.Ayy - y * v.Ayz) / det;
    out[Mz] = -(y * v.Azz - z * v.Ayz) / det;
    // The brackets shift the warping ordinate to the shear centre as pole. Without warping
    // stiffness the stress is zero rather than a division by zero.
    out[Mw] = warping ? -(w - z * m_yM + y * m_zM) / v.Aww2 : 0.0;
    // The static moments give a shear flow, and dividing by t makes it a stress; the thickness is
    // that of the segment found, so it jumps at the edge of an opening.
    out[Vy] = (Sy * v.Azz - Sz * v.Ayz) / (det * t);
    out[Vz] = (Sz * v.Ayy - Sy * v.Ayz) / (det * t);
    out[MTr] = element.used != 0 ? element.q * part.values.ITc / (t * IT) : t / IT;
    out[MTw] = warping ? (Sw - Sz * m_yM + Sy * m_zM) / (v.Aww2 * t) : 0.0;
    return true;
}

template <class Visit>
void CQuerschnitt::ForEachSegment(Visit&& visit) const
{
    for (int p = 0; p < static_cast<int>(parts.size()); ++p) {
        const auto& elements = parts[p]->elements;
        for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
            const CWandelement& element = elements[e];
            double distance = 0.0;
            for (int k = 0; k + 1 < static_cast<int>(element.points.size()); ++k) {
                const CEinheitsverschiebung& a = element.points[k];
                const CEinheitsverschiebung& b = element.points[k + 1];
                const double length = std::hypot(b.y - a.y, b.z - a.z);
                // Even segments are wall, odd ones openings. Openings are not visited but still
                // add to the distance: lengths 3, 1 and 6 give visits with k = 0 at distance 0 and
                // k = 2 at distance 4.
                if (k % 2 == 0)
                    visit(p, e, element, k, distance, length);
                distance += length;
            }
        }
    }
}

void CQuerschnitt::SetUnitStressExtreme(StcEinheitsspannungExtremwert& record, int p, int e, double s, double value)
{
    record.part = p;
    record.element = e;
    record.s = s;
    record.value = value;
    // One maximum over all kinds, raised by minima too through their absolute value.
    largestUnitStress = std::max(largestUnitStress, std::abs(value));
}

// Tests both ends of each wall segment and the places inside where a shear stress can peak, and in
// the same pass fills the segment table, so that later searches under internal forces need not
// evaluate the section again. Normal stresses run linearly along a segment, so its ends are enough
// for them.
void CQuerschnitt::FindUnitStressExtremes()
{
    for (StcEinheitsspannungExtremwert& record : extremes)
        record = StcEinheitsspannungExtremwert();
    largestUnitStress = 0.0;
    const StcQuerschnittswerte& v = values;
    const double det = v.Determinant();
    const bool bending = v.HasBendingStiffness();

    auto update = [this](int kind, int p, int e, double s, double value) {
        // Kind 3 keeps its minimum at index 6 and its maximum at index 7.
        if (IsNewMinimum(extremes[2 * kind], value))
            SetUnitStressExtreme(extremes[2 * kind], p, e, s, value);
        if (IsNewMaximum(extremes[2 * kind + 1], value))
            SetUnitStressExtreme(extremes[2 * kind + 1], p, e, s, value);
    };
    StcStressTable& table = m_stressTable;
    table.Clear();
    ForEachSegment([&](int p, int e, const CWandelement& element, int k, double d0, double length) {
        StcSegment& segment = table.segments.emplace_back();
        segment.part = p;
        segment.element = e;
        segment.d0 = d0;
        segment.length = length;
        segment.L = element.L;
        bool inSegment = true; // whether both ends lie on this segment of the element
        for (int end = 0; end < 2; ++end) {
            const double s = (end == 0 ? d0 : d0 + length) / element.L;
            segment.s[end] = s;
            double u[UnitStressKinds];
            // Stays NaN if the call below fails, because that leaves the array untouched.
            std::fill(u, u + UnitStressKinds, std::numeric_limits<double>::quiet_NaN());
            segment.found[end] = GetUnitStresses(p, e, s, u);
            if (segment.found[end]) {
                for (int kind = 0; kind < UnitStressKinds; ++kind)
                    update(kind, p, e, s, u[kind]);
            }
            // Pushed even for an end without stresses; otherwise index 2 * segment + end would no
            // longer fit the segments that follow.
            for (int kind = 0; kind < UnitStressKinds; ++kind)
                table.endStresses[kind].push_back(u[kind]);
            double r = 0.0;
            // An end shared with an opening may be found in the neighbouring segment, whose
            // thickness differs. Its stress then does not describe the end of this segment.
            inSegment = inSegment && segment.found[end] && element.LocateSegment(s, r) == k;
        }
        // A segment without length has no direction, and dividing by it would spoil the factors;
        // they stay zero.
        if (length > VkTolerance) {
            const CEinheitsverschiebung& P0 = element.points[k];
            const CEinheitsverschiebung& P1 = element.points[k + 1];
            const double t = P1.t;
            const double cy = (P1.y - P0.y) / length, cz = (P1.z - P0.z) / length, cw = (P1.w - P0.w) / length;
            segment.t = t;
            // The shear stress peaks where the derivative of its static moments vanishes, a linear
            // equation in the distance x from P0: slope * x + offset = 0. With Ayz = 0, Azz = 1,
            // P0.y = -2 and cy = 1 the slope is -1 and the offset 2, so the peak lies at x = 2,
            // where y is zero.
            segment.slope[0] = cz * v.Ayz - cy * v.Azz;
            segment.offset[0] = P0.z * v.Ayz - P0.y * v.Azz;
            segment.slope[1] = cy * v.Ayz - cz * v.Ayy;
            segment.offset[1] = P0.y * v.Ayz - P0.z * v.Ayy;
            segment.slope[2] = cz * m_yM - cy * m_zM - cw;
            segment.offset[2] = P0.z * m_yM - P0.y * m_zM - P0.w;
            double u[UnitStressKinds];
            auto interior = [&](int kind, double g, double h) {
                // Only inside the segment, never inside an opening.
                double x = 0.0;
                if (!RootWithin(g, h, length, x))
                    return;
                const double s = (d0 + x) / element.L;
                if (GetUnitStresses(p, e, s, u))
                    update(kind, p, e, s, u[kind]);
            };
            if (bending) {
                // Slope and offset get the same factor, which leaves the root where it is.
                interior(Vy, t * t * segment.slope[0] / det, t * t * segment.offset[0] / det);
                interior(Vz, t * t * segment.slope[1] / det, t * t * segment.offset[1] / det);
                // The sag is measured from the chord between the end values, so it means something
                // only if both were taken on this segment. Otherwise the infinite slack keeps a
                // search from relying on a bound drawn from them.
                if (inSegment)
                    ShearSag(P0, P1, segment);
                else
                    std::fill(segment.slack, segment.slack + 3, std::numeric_limits<double>::infinity());
            }
            // Asked separately, because Aww2 is the divisor here and a section can bend without
            // having warping stiffness.
            if (v.HasWarpingStiffness())
                interior(MTw, t * t * segment.slope[2] / v.Aww2, t * t * segment.offset[2] / v.Aww2);
        }
    });

    // Has to wait until the table is complete, since the runs cover ranges of its segments.
    BuildSegmentRuns();
}
