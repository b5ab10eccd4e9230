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
    for (std::vector<double>& kind : endStresses)
        kind.clear();
    for (std::vector<double>& bulge : shearBulge)
        bulge.clear();
    runs.clear();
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
        double bulge[3] = {0.0, 0.0, 0.0};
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
                    ShearBulge(P0, P1, segment, bulge);
                else
                    std::fill(bulge, bulge + 3, std::numeric_limits<double>::infinity());
            }
            if (v.HasWarpingStiffness())
                interior(MTw, t * t * segment.slope[2] / v.Aww2, t * t * segment.offset[2] / v.Aww2);
        }
        for (int kind = 0; kind < 3; ++kind)
            table.shearBulge[kind].push_back(bulge[kind]);
    });

    constexpr int SegmentsPerRun = 32;
    const int n = static_cast<int>(table.segments.size());
    for (int first = 0; first < n;) {
        const int part = table.segments[first].part;
        int last = first + 1;
        while (last < n && last - first < SegmentsPerRun && table.segments[last].part == part)
            ++last;
        table.runs.push_back({part, first, last});
        first = last;
    }
}

void CQuerschnitt::ShearBulge(const CEinheitsverschiebung& P0, const CEinheitsverschiebung& P1,
                              const StcSegment& segment, double bulge[3]) const
{
    // Along the segment each shear unit stress is a parabola in the distance d from its start;
    // its second derivative is -slope / det (Vy, Vz) or -slope / Aww2 (MTw). A parabola with the
    // second derivative c stays within |c| l^2 / 8 of the chord between its ends, so under the
    // forces the shear stress stays within sum |F| |c| l^2 / 8 of the range of its end values.
    // The ends and the inner places are computed in floating point: every term that enters
    // them is bounded by the magnitudes below, and their rounding, also that of a place found
    // along the whole element, stays far inside a millionth of them.
    const StcQuerschnittswerte& v = values;
    const double l = segment.length, t = segment.t;
    const double det = std::abs(v.Determinant());
    const double Aww2 = v.HasWarpingStiffness() ? std::abs(v.Aww2) : 0.0;
    const double chord = l * l / 8.0 * (1.0 + 1e-9);
    const double margin = 1e-9 * (1.0 + segment.L / l);
    auto moment = [&](double S0, double a0, double a1) {
        return std::abs(S0) + (std::abs(a0) + std::max(std::abs(a0), std::abs(a1))) * l * t / 2.0;
    };
    const double Sy = moment(P0.Sy, P0.y, P1.y), Sz = moment(P0.Sz, P0.z, P1.z), Sw = moment(P0.Sw, P0.w, P1.w);
    const double magnitude[3] = {
        (Sy * std::abs(v.Azz) + Sz * std::abs(v.Ayz)) / (det * t),
        (Sz * std::abs(v.Ayy) + Sy * std::abs(v.Ayz)) / (det * t),
        Aww2 > 0.0 ? (Sw + Sz * std::abs(m_yM) + Sy * std::abs(m_zM)) / (Aww2 * t) : 0.0,
    };
    const double denominator[3] = {det, det, Aww2};
    for (int kind = 0; kind < 3; ++kind) {
        bulge[kind] = denominator[kind] > 0.0
                          ? std::abs(segment.slope[kind]) / denominator[kind] * chord + margin * magnitude[kind]
                          : 0.0;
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

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The least and the greatest of the values taken; NaN is neither.
struct StcSpan
{
    double low = Infinity, high = -Infinity;

    void Take(double x)
    {
        low = x < low ? x : low;
        high = x > high ? x : high;
    }
    void Take(const StcSpan& other)
    {
        Take(other.low);
        Take(other.high);
    }
};

// What one run of segments offers under one set of forces: the spans of the normal, shear and
// St. Venant shear stresses at the segment ends, the span that bounds the shear stress inside
// the segments, and whether a bound failed (NaN).
struct StcRunSpans
{
    StcSpan sigma, tau, tauT, inner;
    bool unbounded = false;
};

// The normal and shear stresses are compared rounded to six decimals. Rounding keeps the order
// of the sums, so the extreme is the rounded value of the extreme sum, and the first place that
// rounds to it keeps it. Returns the sum beyond which (above for the minimum, lower = true;
// below for the maximum) no sum rounds to the extreme of the rounded values of extreme's sums.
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

// One end of a rounded search: the extreme record of the minimum (lower) or the maximum, and
// the farthest sum offered. A sum that does not pass it cannot change the record.
struct StcRoundedSide
{
    StcSpannungExtremwert& record;
    bool lower;
    double reached = lower ? Infinity : -Infinity;

    // Offers the sum of a place; place(value) records it where it rounds past the record.
    template <class Place>
    void Offer(double sum, Place&& place)
    {
        if (!(lower ? sum < reached : sum > reached))
            return;
        reached = sum;
        const double value = RoundDecimals(sum, 6);
        if (lower ? IsNewMinimum(record, value) : IsNewMaximum(record, value))
            place(value);
    }
};

} // namespace

void CQuerschnitt::FindStressExtremes(std::span<const double> Nx_, const double forces[8], StcSpannungExtremwert out[6],
                                      double max[2]) const
{
    const double FVy = forces[0], FVz = forces[1], FMy = forces[3], FMz = forces[4], FMw = forces[5], FMTr = forces[6],
                 FMTw = forces[7];
    for (int i = 0; i < 6; ++i)
        out[i].Clear();
    const StcStressTable& table = m_stressTable;
    const double *const uNx = table.endStresses[Nx].data(), *const uMy = table.endStresses[My].data(),
                        *const uMz = table.endStresses[Mz].data(), *const uMw = table.endStresses[Mw].data(),
                        *const uVy = table.endStresses[Vy].data(), *const uVz = table.endStresses[Vz].data(),
                        *const uMTr = table.endStresses[MTr].data(), *const uMTw = table.endStresses[MTw].data();
    const double *const bulgeVy = table.shearBulge[0].data(), *const bulgeVz = table.shearBulge[1].data(),
                        *const bulgeMTw = table.shearBulge[2].data();
    auto normalOf = [&](int part) { return part < static_cast<int>(Nx_.size()) ? Nx_[part] : 0.0; };
    auto sigmaAt = [&](double normal, std::size_t i) {
        return uNx[i] * normal + uMy[i] * FMy + uMz[i] * FMz + uMw[i] * FMw;
    };
    auto tauAt = [&](std::size_t i) { return uVy[i] * FVy + uVz[i] * FVz + uMTw[i] * FMTw; };
    auto tauTAt = [&](std::size_t i) { return uMTr[i] * FMTr; };
    // The span of the shear stress inside segment j, from its ends a and b.
    const double aVy = std::abs(FVy), aVz = std::abs(FVz), aMTw = std::abs(FMTw);
    const bool finiteShear = std::isfinite(FVy) && std::isfinite(FVz) && std::isfinite(FMTw);
    auto innerSpan = [&](std::size_t j, double a, double b) {
        const double bulge = aVy * bulgeVy[j] + aVz * bulgeVz[j] + aMTw * bulgeMTw[j];
        StcSpan span;
        span.low = std::min(a, b) - bulge;
        span.high = std::max(a, b) + bulge;
        return std::pair(span, !finiteShear || std::isnan(a + b + bulge));
    };

    // The spans of every run under these forces, and of all ends.
    std::vector<StcRunSpans> runSpans(table.runs.size());
    StcRunSpans all;
    for (std::size_t r = 0; r < table.runs.size(); ++r) {
        const StcSegmentRun& run = table.runs[r];
        const double normal = normalOf(run.part);
        StcRunSpans spans;
        bool unbounded = false;
        for (int j = run.first; j < run.last; ++j) {
            const std::size_t i = 2 * static_cast<std::size_t>(j);
            spans.sigma.Take(sigmaAt(normal, i));
            spans.sigma.Take(sigmaAt(normal, i + 1));
            const double a = tauAt(i), b = tauAt(i + 1);
            spans.tau.Take(a);
            spans.tau.Take(b);
            spans.tauT.Take(tauTAt(i));
            spans.tauT.Take(tauTAt(i + 1));
            const auto [inner, failed] = innerSpan(static_cast<std::size_t>(j), a, b);
            spans.inner.Take(inner);
            unbounded = unbounded || failed;
        }
        spans.unbounded = unbounded;
        runSpans[r] = spans;
        all.sigma.Take(spans.sigma);
        all.tau.Take(spans.tau);
        all.tauT.Take(spans.tauT);
    }

    const StcQuerschnittswerte& v = values;
    const double det = v.Determinant();
    const bool bending = v.HasBendingStiffness();
    const bool warping = v.HasWarpingStiffness();
    // The shear stress at the place inside segment j where it is extreme, as the unit stresses
    // there give it; false where that place lies outside the segment or has none.
    auto innerPlace = [&](int j, double& s, double u[UnitStressKinds]) {
        const StcSegment& segment = table.segments[static_cast<std::size_t>(j)];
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

    // The terms of the normal (pair 0) or shear (pair 1) stress at end k, whose sum is the stress.
    auto endTerms = [&](int pair, double normal, std::size_t k, double c[4]) {
        if (pair == 0) {
            c[0] = uNx[k] * normal, c[1] = uMy[k] * FMy, c[2] = uMz[k] * FMz, c[3] = uMw[k] * FMw;
        } else {
            c[0] = uVy[k] * FVy, c[1] = uVz[k] * FVz, c[2] = uMTw[k] * FMTw, c[3] = 0.0;
        }
    };

    // The normal (pair 0) and shear (pair 1) stresses, each extreme on its own: only the runs and
    // the places that can reach the rounded extreme of the ends are offered, in the order of the
    // places, and an inner place is found only where its bound reaches so far.
    for (int pair = 0; pair < 2; ++pair) {
        const StcSpan& ends = pair == 0 ? all.sigma : all.tau;
        for (const bool lower : {true, false}) {
            const double reach = RoundingReach(lower ? ends.low : ends.high, lower);
            // Whether a sum, or the bound of sums, can round to the extreme; NaN can.
            auto reaches = [&](double x) { return lower ? !(x > reach) : !(x < reach); };
            StcRoundedSide side{out[2 * pair + (lower ? 0 : 1)], lower};
            for (std::size_t r = 0; r < table.runs.size(); ++r) {
                const StcRunSpans& spans = runSpans[r];
                const StcSpan& span = pair == 0 ? spans.sigma : spans.inner;
                if (!reaches(lower ? span.low : span.high) && !(pair == 1 && spans.unbounded))
                    continue;
                const StcSegmentRun& run = table.runs[r];
                const double normal = normalOf(run.part);
                for (int j = run.first; j < run.last; ++j) {
                    const StcSegment& segment = table.segments[static_cast<std::size_t>(j)];
                    const int p = segment.part, e = segment.element;
                    const std::size_t i = 2 * static_cast<std::size_t>(j);
                    for (int end = 0; end < 2; ++end) {
                        const std::size_t k = i + static_cast<std::size_t>(end);
                        const double sum = pair == 0 ? sigmaAt(normal, k) : tauAt(k);
                        if (!segment.found[end] || !reaches(sum))
                            continue;
                        side.Offer(sum, [&](double value) {
                            double c[4];
                            endTerms(pair, normal, k, c);
                            SetStressExtreme(side.record, p, e, segment.s[end], value, c, nullptr);
                        });
                    }
                    if (pair == 0)
                        continue;
                    const auto [inner, failed] = innerSpan(static_cast<std::size_t>(j), tauAt(i), tauAt(i + 1));
                    double s = 0.0, u[UnitStressKinds];
                    if ((failed || reaches(lower ? inner.low : inner.high)) && innerPlace(j, s, u)) {
                        const double c[4] = {u[Vy] * FVy, u[Vz] * FVz, u[MTw] * FMTw, 0.0};
                        side.Offer(c[0] + c[1] + c[2],
                                   [&](double value) { SetStressExtreme(side.record, p, e, s, value, c, nullptr); });
                    }
                }
            }
        }
    }

    // The St. Venant shear stress is compared as it is: the first place with unit stresses starts
    // both extremes, and a later one replaces an extreme only where it lies strictly beyond it,
    // so that the first place keeps a tie (and a first NaN stays).
    auto firstFound = std::find_if(table.segments.begin(), table.segments.end(),
                                   [](const StcSegment& segment) { return segment.found[0] || segment.found[1]; });
    if (firstFound != table.segments.end()) {
        const int end0 = firstFound->found[0] ? 0 : 1;
        const std::size_t k0 = 2 * static_cast<std::size_t>(firstFound - table.segments.begin()) + end0;
        const bool firstIsNaN = std::isnan(tauTAt(k0));
        for (const bool lower : {true, false}) {
            StcSpannungExtremwert& record = out[lower ? 4 : 5];
            const double extreme = firstIsNaN ? tauTAt(k0) : lower ? all.tauT.low : all.tauT.high;
            for (std::size_t r = 0; r < table.runs.size() && !record.HasValue(); ++r) {
                const StcSpan& span = runSpans[r].tauT;
                if (!firstIsNaN && (lower ? span.low : span.high) != extreme)
                    continue;
                const StcSegmentRun& run = table.runs[r];
                for (int j = run.first; j < run.last && !record.HasValue(); ++j) {
                    const StcSegment& segment = table.segments[static_cast<std::size_t>(j)];
                    for (int end = 0; end < 2 && !record.HasValue(); ++end) {
                        const std::size_t k = 2 * static_cast<std::size_t>(j) + static_cast<std::size_t>(end);
                        const double value = tauTAt(k);
                        if (segment.found[end] && (value == extreme || (firstIsNaN && k == k0))) {
                            const double c[4] = {value, 0.0, 0.0, 0.0};
                            SetStressExtreme(record, segment.part, segment.element, segment.s[end], value, c, nullptr);
                        }
                    }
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
