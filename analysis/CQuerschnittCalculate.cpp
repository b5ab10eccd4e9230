// The calculation of a cross-section: partial cross-sections, wall elements, the section values
// of the whole, the unit stresses and the extreme stresses.

#include "CQuerschnitt.h"

#include "AnalysisOwner.h"
#include "CTeilquerschnitt.h"

#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Whether value becomes the new minimum or maximum of an extreme search. The first value always
// does, so that no start value bounds what can be found (a section typed in metres can have
// unit stresses beyond 1e12); a later one only when strictly smaller or greater, so that the
// first place found keeps a tie.
template <class Extreme>
bool IsNewMinimum(const Extreme& minimum, double value)
{
    return !minimum.HasValue() || value < minimum.value;
}

template <class Extreme>
bool IsNewMaximum(const Extreme& maximum, double value)
{
    return !maximum.HasValue() || value > maximum.value;
}

enum EKind { Nx, My, Mz, Mw, Vy, Vz, MTr, MTw };

// The place x within [0, length] of a wall segment where g x + h vanishes: there a shear stress
// that varies as a parabola along the segment is extreme. Only the place, a length like the
// segment's, decides; g has a dimension of its own, which no fixed bound may judge.
bool RootWithin(double g, double h, double length, double& x)
{
    if (g == 0.0)
        return false;
    x = -h / g;
    return x >= 0.0 && x <= length;
}

// Moves a values block from the reference point (yR, zR) to the plan origin: the centre and
// the shear centre are shifted, and the pole of the warping ordinate moves to the origin,
// which changes w by yR z - zR y (plus a constant) about the centroid.
void MoveToPlanOrigin(StcQuerschnittswerte& v, double yR, double zR)
{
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

bool CQuerschnitt::Calculate(const CAnalysisOwner* owner_)
{
    owner = owner_;
    valid = 0;
    ClearResults();
    try {
        if (!CheckInput() || !CalculateParts())
            return false;
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(GetText(2018));
        return false;
    }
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
                if (segment.found[end] && !std::isfinite(kind[2 * j + static_cast<std::size_t>(end)]))
                    return false;
            }
        }
        if (!AllFinite(segment.slope) || !AllFinite(segment.offset))
            return false;
    }
    return true;
}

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
        m_refY = (yMin + yMax) / 2;
        m_refZ = (zMin + zMax) / 2;
    }

    // The wall axes at each wall point, for the walk that finds the partial cross-sections.
    StcAdjacency pointAxes;
    pointAxes.BuildFromEnds(static_cast<int>(points.size()), static_cast<int>(axes.size()),
                            [this](int k) { return std::pair(axes[k].start, axes[k].end); });
    for (CWandpunkt& p : points)
        p.part = -1;
    int count = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].part == -1)
            points[i].part = count++;
        SpreadPartIndex(i, pointAxes);
    }
    for (int k = 0; k < count; ++k) {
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
    if (v.A > 0.0) {
        v.yS /= v.A;
        v.zS /= v.A;
    } else {
        v.yS = v.zS = 0.0;
    }
    FinishSectionValues(v);
    double integral = 0.0;
    for (const auto& part : parts)
        integral += part->SecondaryTorsionIntegral(v.yM, v.zM);
    v.SetSecondaryTorsion(integral);
    m_yM = v.yM;
    m_zM = v.zM;

    for (const auto& part : parts) {
        StcQuerschnittswerte& pv = part->values;
        // The mean ordinate counts from the start node of the walk, with the pole at the origin.
        const double yRoot = points[part->root].y - m_refY, zRoot = points[part->root].z - m_refZ;
        pv.wm += m_refY * (pv.zS - zRoot) - m_refZ * (pv.yS - yRoot);
        MoveToPlanOrigin(pv, m_refY, m_refZ);
    }
    if (v.A > 0.0)
        MoveToPlanOrigin(v, m_refY, m_refZ);
    else
        v.yM = v.zM = 0.0;
    FindUnitStressExtremes();
    return true;
}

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
            if (other >= 0 && points[other].part == -1) {
                points[other].part = points[p].part;
                pending.push_back(other);
            }
        }
    }
}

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
        const int position = built[part.index]++;
        if (position == static_cast<int>(part.elements.size()))
            part.elements.emplace_back();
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

        auto pointAt = [&](double distance, double t) {
            CEinheitsverschiebung p;
            const double f = distance / e.L;
            p.y = (ps.y - m_refY) + f * (pe.y - ps.y);
            p.z = (ps.z - m_refZ) + f * (pe.z - ps.z);
            p.t = t;
            return p;
        };
        e.points.push_back(pointAt(0.0, axis.t));
        for (const StcOpeningPlace& place : openingsOfAxis[i]) {
            const CWandoeffnung& opening = openings[place.opening];
            e.points.push_back(pointAt(opening.a, axis.t));
            e.points.push_back(pointAt(opening.a + opening.b, opening.ti));
        }
        CEinheitsverschiebung last;
        last.y = pe.y - m_refY;
        last.z = pe.z - m_refZ;
        last.t = axis.t;
        e.points.push_back(last);
        axes[i].element = position;
    }
    for (const auto& part : parts)
        part->elements.resize(built[part->index]);
    return true;
}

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
    const double Sy = P0.Sy + (P0.y + y) * d * t / 2;
    const double Sz = P0.Sz + (P0.z + z) * d * t / 2;
    const double Sw = P0.Sw + (P0.w + w) * d * t / 2;
    const bool warping = v.HasWarpingStiffness();
    const double IT = v.ITo + v.ITc;

    std::fill(out, out + UnitStressKinds, 0.0);
    out[Nx] = 1.0 / part.values.A;
    out[My] = (z * v.Ayy - y * v.Ayz) / det;
    out[Mz] = -(y * v.Azz - z * v.Ayz) / det;
    out[Mw] = warping ? -(w - z * m_yM + y * m_zM) / v.Aww2 : 0.0;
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
    largestUnitStress = std::max(largestUnitStress, std::abs(value));
}

void CQuerschnitt::StcStressTable::Clear()
{
    segments.clear();
    runs.clear();
    for (int kind = 0; kind < UnitStressKinds; ++kind) {
        endStresses[kind].clear();
        runLow[kind].clear();
        runHigh[kind].clear();
    }
    for (int kind = 0; kind < 3; ++kind) {
        shearSag[kind].clear();
        shearSlack[kind].clear();
        runSagLow[kind].clear();
        runSagHigh[kind].clear();
        runSlack[kind].clear();
    }
}

void CQuerschnitt::FindUnitStressExtremes()
{
    for (StcEinheitsspannungExtremwert& record : extremes)
        record = StcEinheitsspannungExtremwert();
    largestUnitStress = 0.0;
    const StcQuerschnittswerte& v = values;
    const double det = v.Determinant();
    const bool bending = v.HasBendingStiffness();

    auto update = [this](int kind, int p, int e, double s, double value) {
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
            std::fill(u, u + UnitStressKinds, std::numeric_limits<double>::quiet_NaN());
            segment.found[end] = GetUnitStresses(p, e, s, u);
            if (segment.found[end]) {
                for (int kind = 0; kind < UnitStressKinds; ++kind)
                    update(kind, p, e, s, u[kind]);
            }
            for (int kind = 0; kind < UnitStressKinds; ++kind)
                table.endStresses[kind].push_back(u[kind]);
            double r = 0.0;
            inSegment = inSegment && segment.found[end] && element.LocateSegment(s, r) == k;
        }
        double sag[3] = {0.0, 0.0, 0.0}, slack[3] = {0.0, 0.0, 0.0};
        if (length > VkTolerance) {
            const CEinheitsverschiebung& P0 = element.points[k];
            const CEinheitsverschiebung& P1 = element.points[k + 1];
            const double t = P1.t;
            const double cy = (P1.y - P0.y) / length, cz = (P1.z - P0.z) / length, cw = (P1.w - P0.w) / length;
            segment.t = t;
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
                interior(Vy, t * t * segment.slope[0] / det, t * t * segment.offset[0] / det);
                interior(Vz, t * t * segment.slope[1] / det, t * t * segment.offset[1] / det);
                if (inSegment)
                    ShearSag(P0, P1, segment, sag, slack);
                else
                    std::fill(slack, slack + 3, std::numeric_limits<double>::infinity());
            }
            if (v.HasWarpingStiffness())
                interior(MTw, t * t * segment.slope[2] / v.Aww2, t * t * segment.offset[2] / v.Aww2);
        }
        for (int kind = 0; kind < 3; ++kind) {
            table.shearSag[kind].push_back(sag[kind]);
            table.shearSlack[kind].push_back(slack[kind]);
        }
    });

    BuildSegmentRuns();
}

void CQuerschnitt::BuildSegmentRuns()
{
    // Short enough that a run's ranges bound its stresses closely, long enough that the runs
    // are few beside the segments.
    constexpr int SegmentsPerRun = 32;
    StcStressTable& table = m_stressTable;
    const int n = static_cast<int>(table.segments.size());
    for (int first = 0; first < n;) {
        StcSegmentRun run{table.segments[static_cast<std::size_t>(first)].part, first, first};
        std::array<double, UnitStressKinds> low, high;
        low.fill(Infinity);
        high.fill(-Infinity);
        std::array<double, 3> sagLow{}, sagHigh{}, slack{};
        for (; run.last < n && run.last - first < SegmentsPerRun &&
               table.segments[static_cast<std::size_t>(run.last)].part == run.part;
             ++run.last) {
            const auto j = static_cast<std::size_t>(run.last);
            for (int end = 0; end < 2; ++end) {
                if (!table.segments[j].found[end])
                    continue;
                for (int kind = 0; kind < UnitStressKinds; ++kind) {
                    const double u = table.endStresses[kind][2 * j + static_cast<std::size_t>(end)];
                    low[kind] = std::min(low[kind], u);
                    high[kind] = std::max(high[kind], u);
                }
            }
            for (int kind = 0; kind < 3; ++kind) {
                sagLow[kind] = std::min(sagLow[kind], table.shearSag[kind][j]);
                sagHigh[kind] = std::max(sagHigh[kind], table.shearSag[kind][j]);
                slack[kind] = std::max(slack[kind], table.shearSlack[kind][j]);
            }
        }
        table.runs.push_back(run);
        for (int kind = 0; kind < UnitStressKinds; ++kind) {
            table.runLow[kind].push_back(low[kind]);
            table.runHigh[kind].push_back(high[kind]);
        }
        for (int kind = 0; kind < 3; ++kind) {
            table.runSagLow[kind].push_back(sagLow[kind]);
            table.runSagHigh[kind].push_back(sagHigh[kind]);
            table.runSlack[kind].push_back(slack[kind]);
        }
        first = run.last;
    }
}

void CQuerschnitt::ShearSag(const CEinheitsverschiebung& P0, const CEinheitsverschiebung& P1,
                            const StcSegment& segment, double sag[3], double slack[3]) const
{
    // Along the segment each shear unit stress is a parabola in the distance d from its start
    // with the second derivative -slope / det (Vy, Vz) or -slope / Aww2 (MTw); its middle lies
    // that times -l^2 / 8 above the chord between its ends. The ends and the inner places are
    // computed in floating point: every term that enters them is bounded by the magnitudes
    // below, and their rounding, also that of a place found along the whole element, stays far
    // inside a billionth of them.
    const StcQuerschnittswerte& v = values;
    const double l = segment.length, t = segment.t;
    const double det = v.Determinant();
    const double Aww2 = v.HasWarpingStiffness() ? v.Aww2 : 0.0;
    const double margin = 1e-9 * (1.0 + segment.L / l);
    auto moment = [&](double S0, double a0, double a1) {
        return std::abs(S0) + (std::abs(a0) + std::max(std::abs(a0), std::abs(a1))) * l * t / 2.0;
    };
    const double Sy = moment(P0.Sy, P0.y, P1.y), Sz = moment(P0.Sz, P0.z, P1.z), Sw = moment(P0.Sw, P0.w, P1.w);
    const double magnitude[3] = {
        (Sy * std::abs(v.Azz) + Sz * std::abs(v.Ayz)) / (std::abs(det) * t),
        (Sz * std::abs(v.Ayy) + Sy * std::abs(v.Ayz)) / (std::abs(det) * t),
        Aww2 > 0.0 ? (Sw + Sz * std::abs(m_yM) + Sy * std::abs(m_zM)) / (Aww2 * t) : 0.0,
    };
    const double denominator[3] = {det, det, Aww2};
    for (int kind = 0; kind < 3; ++kind) {
        sag[kind] = denominator[kind] != 0.0 ? segment.slope[kind] / denominator[kind] * (l * l / 8.0) : 0.0;
        slack[kind] = 1e-9 * std::abs(sag[kind]) + margin * magnitude[kind];
    }
}

void CQuerschnitt::SetStressExtreme(StcSpannungExtremwert& record, int p, int e, double s, double value,
                                    const double contributions[4], double* max)
{
    record.part = p;
    record.element = e;
    record.s = s;
    record.value = value;
    for (int i = 0; i < 4; ++i)
        record.contributions[i] = std::abs(value) > VkTolerance ? contributions[i] : 0.0;
    if (max != nullptr)
        *max = std::max(*max, std::abs(value));
}

namespace {


// The normal and shear stresses are compared rounded to six decimals. Rounding keeps the order
// of the sums, so the extreme is the rounded value of the extreme sum, and the first place that
// rounds to it keeps it. Returns the sum beyond which (above for the minimum, lower = true;
// below for the maximum) no sum rounds to the extreme of the rounded values of a sum extreme.
double RoundingReach(double extreme, bool lower)
{
    const double rounded = RoundDecimals(extreme, 6);
    double step = 1.1e-6 + std::abs(extreme) * 1e-15;
    for (;;) {
        const double reach = lower ? extreme + step : extreme - step;
        const double r = RoundDecimals(reach, 6);
        if (!std::isfinite(reach) || (lower ? r > rounded : r < rounded))
            return reach;
        step *= 2.0;
    }
}

// One extreme of one stress, as places are offered to it in their order: the minimum (lower)
// or the maximum, compared as they are or rounded to six decimals. The first place that has a
// value counts; a later one only where it lies strictly beyond, so that the first place keeps a
// tie. NaN never counts.
struct StcExtremeSide
{
    StcSpannungExtremwert& record;
    bool lower;
    bool rounded;
    double reach;         // no sum beyond it can be the extreme
    double reached = 0.0; // the farthest sum offered

    // Whether a sum, or a bound of sums, can change the record; NaN can.
    bool CanChange(double x) const
    {
        return !(lower ? x > reach : x < reach) && !(record.HasValue() && (lower ? x >= reached : x <= reached));
    }

    // Offers the sum of a place; place(value) records it where it lies beyond the record.
    template <class Place>
    void Offer(double sum, Place&& place)
    {
        if (std::isnan(sum) || (record.HasValue() && !(lower ? sum < reached : sum > reached)))
            return;
        reached = sum;
        const double value = rounded ? RoundDecimals(sum, 6) : sum;
        if (lower ? IsNewMinimum(record, value) : IsNewMaximum(record, value))
            place(value);
    }
};

// How far a parabola with the given ends a and b, whose middle lies at most sag above its chord,
// reaches above the greater end within the segment.
double ReachBeyondEnds(double a, double b, double sag)
{
    if (!(sag > 0.0))
        return 0.0;
    const double rest = std::max(0.0, 4.0 * sag - std::abs(b - a));
    return rest * rest / (16.0 * sag);
}

} // namespace

void CQuerschnitt::FindStressExtremes(std::span<const double> Nx_, const double forces[8], StcSpannungExtremwert out[6],
                                      double max[2]) const
{
    const double FVy = forces[0], FVz = forces[1], FMy = forces[3], FMz = forces[4], FMw = forces[5], FMTr = forces[6],
                 FMTw = forces[7];
    for (int i = 0; i < 6; ++i)
        out[i].Clear();
    const StcStressTable& table = m_stressTable;
    const auto& U = table.endStresses;
    const std::size_t runCount = table.runs.size();
    auto normalOf = [&](int part) { return part < static_cast<int>(Nx_.size()) ? Nx_[part] : 0.0; };
    // The normal (pair 0), shear (1) and St. Venant shear (2) stress at end k, and its terms.
    auto stressAt = [&](int pair, double normal, std::size_t k) {
        if (pair == 0)
            return U[Nx][k] * normal + U[My][k] * FMy + U[Mz][k] * FMz + U[Mw][k] * FMw;
        if (pair == 1)
            return U[Vy][k] * FVy + U[Vz][k] * FVz + U[MTw][k] * FMTw;
        return U[MTr][k] * FMTr;
    };
    auto terms = [&](int pair, double normal, std::size_t k, double c[4]) {
        if (pair == 0) {
            c[0] = U[Nx][k] * normal, c[1] = U[My][k] * FMy, c[2] = U[Mz][k] * FMz, c[3] = U[Mw][k] * FMw;
        } else if (pair == 1) {
            c[0] = U[Vy][k] * FVy, c[1] = U[Vz][k] * FVz, c[2] = U[MTw][k] * FMTw, c[3] = 0.0;
        } else {
            c[0] = U[MTr][k] * FMTr, c[1] = c[2] = c[3] = 0.0;
        }
    };

    // The least (lower) or greatest stress of the pair that any place of each run can have, as
    // bounds[r]. A run's ends are bounded by the sum of the terms force * u at the unit
    // stresses u that make each term least: rounded products and sums keep the order of their
    // operands, so that sum bounds the sums of the places as computed. The shear stress inside
    // a segment is a parabola between its ends (see shearSag): it stays within the ends' bound
    // and the greatest sag of the run's segments, with twice their slack for rounding. NaN
    // bounds nothing.
    const double F3[3] = {FVy, FVz, FMTw};
    std::vector<double> bounds(runCount);
    auto boundRuns = [&](int pair, bool lower) {
        // The unit stresses that make the term of a force least (lower) or greatest.
        auto at = [&](int kind, double force) -> const std::vector<double>& {
            return (force >= 0.0) == lower ? table.runLow[kind] : table.runHigh[kind];
        };
        if (pair == 0) {
            const auto &uMy = at(My, FMy), &uMz = at(Mz, FMz), &uMw = at(Mw, FMw);
            for (std::size_t r = 0; r < runCount; ++r) {
                const double normal = normalOf(table.runs[r].part);
                bounds[r] = at(Nx, normal)[r] * normal + uMy[r] * FMy + uMz[r] * FMz + uMw[r] * FMw;
            }
        } else if (pair == 1) {
            const auto &uVy = at(Vy, FVy), &uVz = at(Vz, FVz), &uMTw = at(MTw, FMTw);
            for (std::size_t r = 0; r < runCount; ++r) {
                double sag = 0.0, slack = 0.0;
                for (int kind = 0; kind < 3; ++kind) {
                    sag += F3[kind] * ((F3[kind] >= 0.0) == lower ? table.runSagLow : table.runSagHigh)[kind][r];
                    slack += std::abs(F3[kind]) * table.runSlack[kind][r];
                }
                const double beyond = std::max(0.0, lower ? slack - sag : sag + slack) + 2.0 * slack;
                const double ends = uVy[r] * FVy + uVz[r] * FVz + uMTw[r] * FMTw;
                bounds[r] = lower ? ends - beyond : ends + beyond;
            }
        } else {
            const auto& uMTr = at(MTr, FMTr);
            for (std::size_t r = 0; r < runCount; ++r)
                bounds[r] = uMTr[r] * FMTr;
        }
    };
    // The least (lower) or greatest shear stress inside segment j with the ends a and b: where
    // the top of its parabola can lie.
    const bool finiteShear = std::isfinite(FVy) && std::isfinite(FVz) && std::isfinite(FMTw);
    auto innerBound = [&](std::size_t j, double a, double b, bool lower) {
        double sag = 0.0, slack = 0.0;
        for (int kind = 0; kind < 3; ++kind) {
            sag += F3[kind] * table.shearSag[kind][j];
            slack += std::abs(F3[kind]) * table.shearSlack[kind][j];
        }
        if (!finiteShear || std::isnan(a + b + sag + slack))
            return std::numeric_limits<double>::quiet_NaN();
        return lower ? std::min(a, b) - ReachBeyondEnds(a, b, slack - sag) - 2.0 * slack
                     : std::max(a, b) + ReachBeyondEnds(a, b, sag + slack) + 2.0 * slack;
    };
    const StcQuerschnittswerte& v = values;
    const double det = v.Determinant();
    const bool bending = v.HasBendingStiffness();
    const bool warping = v.HasWarpingStiffness();
    // The place inside a segment where its shear stress is extreme and the unit stresses there;
    // false where that place lies outside the segment or has none.
    auto innerPlace = [&](const StcSegment& segment, double& s, double u[UnitStressKinds]) {
        if (segment.length <= VkTolerance || !bending)
            return false;
        const double t = segment.t;
        double g = FVy * t * t * segment.slope[0] / det + FVz * t * t * segment.slope[1] / det;
        double h = FVy * t * t * segment.offset[0] / det + FVz * t * t * segment.offset[1] / det;
        if (warping) {
            g += FMTw * t * t * segment.slope[2] / v.Aww2;
            h += FMTw * t * t * segment.offset[2] / v.Aww2;
        }
        double x = 0.0;
        if (!RootWithin(g, h, segment.length, x))
            return false;
        s = (segment.d0 + x) / segment.L;
        return GetUnitStresses(segment.part, segment.element, s, u);
    };

    // A St. Venant shear stress that is NaN at the first place with unit stresses is both its
    // extremes, as the first place found always counts and nothing lies beyond NaN.
    const auto first = std::find_if(table.segments.begin(), table.segments.end(),
                                    [](const StcSegment& segment) { return segment.found[0] || segment.found[1]; });
    if (first != table.segments.end()) {
        const int end = first->found[0] ? 0 : 1;
        const std::size_t k = 2 * static_cast<std::size_t>(first - table.segments.begin()) + end;
        if (std::isnan(stressAt(2, 0.0, k))) {
            const double c[4] = {stressAt(2, 0.0, k), 0.0, 0.0, 0.0};
            for (const int i : {4, 5})
                SetStressExtreme(out[i], first->part, first->element, first->s[end], c[0], c, nullptr);
        }
    }

    // Each extreme of each stress on its own. The stress at some place of the run whose bound
    // is the most extreme tells how far a stress can lie and still reach the extreme; then only
    // the runs whose bound reaches so far and can change the extreme found are searched, and in
    // them the places that can, in their order, an inner place only where its segment's bound
    // reaches so far.
    for (int pair = 0; pair < 3; ++pair) {
        for (const bool lower : {true, false}) {
            boundRuns(pair, lower);
            auto beyond = [lower](double x, double y) { return lower ? x < y : x > y; };
            std::size_t best = runCount;
            for (std::size_t r = 0; r < runCount; ++r) {
                if (!std::isnan(bounds[r]) && (best == runCount || beyond(bounds[r], bounds[best])))
                    best = r;
            }
            double known = lower ? Infinity : -Infinity;
            if (best < runCount) {
                const StcSegmentRun& run = table.runs[best];
                const double normal = normalOf(run.part);
                for (int j = run.first; j < run.last; ++j) {
                    const StcSegment& segment = table.segments[static_cast<std::size_t>(j)];
                    const std::size_t k0 = 2 * static_cast<std::size_t>(j);
                    for (int end = 0; end < 2; ++end) {
                        const double stress = stressAt(pair, normal, k0 + static_cast<std::size_t>(end));
                        if (segment.found[end] && beyond(stress, known))
                            known = stress;
                    }
                    // The shear stress is mostly extreme inside a segment.
                    double s = 0.0, u[UnitStressKinds];
                    if (pair == 1 &&
                        !beyond(known, innerBound(static_cast<std::size_t>(j), stressAt(1, normal, k0),
                                                  stressAt(1, normal, k0 + 1), lower)) &&
                        innerPlace(segment, s, u)) {
                        const double stress = u[Vy] * FVy + u[Vz] * FVz + u[MTw] * FMTw;
                        if (beyond(stress, known))
                            known = stress;
                    }
                }
            }
            StcExtremeSide side{out[2 * pair + (lower ? 0 : 1)], lower, pair < 2,
                                pair == 2 ? known : RoundingReach(known, lower)};
            for (std::size_t r = 0; r < runCount; ++r) {
                if (!side.CanChange(bounds[r]))
                    continue;
                const StcSegmentRun& run = table.runs[r];
                const double normal = normalOf(run.part);
                for (int j = run.first; j < run.last; ++j) {
                    const StcSegment& segment = table.segments[static_cast<std::size_t>(j)];
                    const std::size_t k0 = 2 * static_cast<std::size_t>(j);
                    for (int end = 0; end < 2; ++end) {
                        const std::size_t k = k0 + static_cast<std::size_t>(end);
                        const double stress = stressAt(pair, normal, k);
                        if (!segment.found[end] || !side.CanChange(stress))
                            continue;
                        side.Offer(stress, [&](double value) {
                            double c[4];
                            terms(pair, normal, k, c);
                            SetStressExtreme(side.record, segment.part, segment.element, segment.s[end], value, c,
                                             nullptr);
                        });
                    }
                    double s = 0.0, u[UnitStressKinds];
                    if (pair != 1 ||
                        !side.CanChange(innerBound(static_cast<std::size_t>(j), stressAt(1, normal, k0),
                                                   stressAt(1, normal, k0 + 1), lower)) ||
                        !innerPlace(segment, s, u))
                        continue;
                    const double c[4] = {u[Vy] * FVy, u[Vz] * FVz, u[MTw] * FMTw, 0.0};
                    side.Offer(c[0] + c[1] + c[2], [&](double value) {
                        SetStressExtreme(side.record, segment.part, segment.element, s, value, c, nullptr);
                    });
                }
            }
        }
    }

    // Every value an extreme took on the way lies between the two it ends with.
    for (int i = 0; i < 6; ++i) {
        if (out[i].HasValue())
            max[i < 2 ? 0 : 1] = std::max(max[i < 2 ? 0 : 1], std::abs(out[i].value));
    }
}
