// The extreme wall stresses of a cross-section under internal forces: the runs of the segment
// table with the ranges that bound their stresses, found once per calculation, and the search
// of one set of forces.
//
// A search finds, for each of the normal, shear and St. Venant shear stress, its minimum and its
// maximum over the places in their order (both ends of every wall segment, and for the shear
// stress the place inside a segment where its parabola is extreme). The first place that has a
// value counts; a later one only where it lies strictly beyond, so the first place keeps a tie.
// It does not visit every place: the stresses of a run of segments are bounded from the ranges
// of their unit stresses, and only the runs whose bound can reach the extreme are searched.

#include "CQuerschnitt.h"

#include "CTeilquerschnitt.h"
#include "ExtremeSearch.h"

#include "geometry/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The normal and shear stresses are compared rounded to six decimals. Rounding keeps the order
// of the sums, so the extreme is the rounded value of the extreme sum, and the first place that
// rounds to it keeps it. Returns the sum beyond which (above it for the minimum, lower = true;
// below it for the maximum) no sum rounds to the rounded value of the sum extreme, or to one
// beyond it.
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

// One extreme of one stress as the places are offered to it in their order: the minimum
// (lower) or the maximum, compared as they are or rounded to six decimals. NaN never counts.
struct StcExtremeSide
{
    StcSpannungExtremwert& record;
    bool lower;
    bool rounded;
    double reach;         // no stress beyond it can be the extreme
    double reached = 0.0; // the farthest stress offered, once the record has a value

    // Whether a stress, or a bound of stresses, can change the record; NaN can.
    bool CanChange(double x) const
    {
        return !(lower ? x > reach : x < reach) && !(record.HasValue() && (lower ? x >= reached : x <= reached));
    }

    // Offers the stress of a place; place(value) records it where it lies beyond the record.
    template <class Place>
    void Offer(double stress, Place&& place)
    {
        if (std::isnan(stress) || (record.HasValue() && !(lower ? stress < reached : stress > reached)))
            return;
        reached = stress;
        const double value = rounded ? RoundDecimals(stress, 6) : stress;
        if (lower ? IsNewMinimum(record, value) : IsNewMaximum(record, value))
            place(value);
    }
};

// How far a parabola with the ends a and b, whose middle lies at most sag above its chord,
// reaches above the greater end.
double ReachBeyondEnds(double a, double b, double sag)
{
    if (!(sag > 0.0))
        return 0.0;
    const double rest = std::max(0.0, 4.0 * sag - std::abs(b - a));
    return rest * rest / (16.0 * sag);
}

} // namespace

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

void CQuerschnitt::BuildSegmentRuns()
{
    // Short enough that a run's ranges bound its stresses closely, long enough that bounding
    // the runs costs little beside searching them.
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

// The search of the extreme stresses of one cross-section under one set of forces.
class CQuerschnitt::CStressSearch
{
public:
    // The stresses, each with its minimum and maximum, in the order of the extremes.
    enum EStress { Normal, Shear, StVenant };

    CStressSearch(const CQuerschnitt& section, std::span<const double> Nx_, const double forces[8])
        : m_section(section), m_table(section.m_stressTable), m_U(m_table.endStresses), m_Nx(Nx_), FVy(forces[0]),
          FVz(forces[1]), FMy(forces[3]), FMz(forces[4]), FMw(forces[5]), FMTr(forces[6]), FMTw(forces[7]),
          m_bounds(m_table.runs.size())
    {
    }

    // A St. Venant shear stress that is NaN at the first place with unit stresses is both its
    // extremes: the first place always counts, and nothing lies beyond NaN. Returns whether it
    // is.
    bool FindNaNTorsionStress(StcSpannungExtremwert& minimum, StcSpannungExtremwert& maximum) const
    {
        const auto& segments = m_table.segments;
        const auto first = std::find_if(segments.begin(), segments.end(), [](const StcSegment& segment) {
            return segment.found[0] || segment.found[1];
        });
        if (first == segments.end())
            return false;
        const int end = first->found[0] ? 0 : 1;
        const std::size_t k = 2 * static_cast<std::size_t>(first - segments.begin()) + static_cast<std::size_t>(end);
        double c[4];
        Terms(StVenant, 0.0, k, c);
        if (!std::isnan(c[0]))
            return false;
        for (StcSpannungExtremwert* record : {&minimum, &maximum})
            SetStressExtreme(*record, first->part, first->element, first->s[end], c[0], c, nullptr);
        return true;
    }

    // The minimum (lower) or maximum of the stress into record. The stress of some place of the
    // run whose bound lies farthest tells how far a stress can lie and still reach the extreme;
    // then only the runs whose bound reaches so far and beyond the extreme found so far are
    // searched, and in them the places that can change it, in their order; an inner place is
    // found only where its segment's bound can.
    void Search(EStress stress, bool lower, StcSpannungExtremwert& record)
    {
        BoundRuns(stress, lower);
        const double known = StressOfFarthestRun(stress, lower);
        StcExtremeSide side{record, lower, stress != StVenant, stress == StVenant ? known : RoundingReach(known, lower)};
        for (std::size_t r = 0; r < m_bounds.size(); ++r) {
            if (!side.CanChange(m_bounds[r]))
                continue;
            const StcSegmentRun& run = m_table.runs[r];
            const double normal = NormalOf(run.part);
            for (int j = run.first; j < run.last; ++j) {
                const StcSegment& segment = m_table.segments[static_cast<std::size_t>(j)];
                const std::size_t k0 = 2 * static_cast<std::size_t>(j);
                for (int end = 0; end < 2; ++end) {
                    const std::size_t k = k0 + static_cast<std::size_t>(end);
                    double c[4];
                    const double sum = Terms(stress, normal, k, c);
                    if (segment.found[end] && side.CanChange(sum)) {
                        side.Offer(sum, [&](double value) {
                            SetStressExtreme(record, segment.part, segment.element, segment.s[end], value, c, nullptr);
                        });
                    }
                }
                double s = 0.0, c[4];
                if (stress == Shear && side.CanChange(InnerBound(j, lower)) && InnerPlace(segment, s, c)) {
                    side.Offer(c[0] + c[1] + c[2], [&](double value) {
                        SetStressExtreme(record, segment.part, segment.element, s, value, c, nullptr);
                    });
                }
            }
        }
    }

private:
    double NormalOf(int part) const { return part < static_cast<int>(m_Nx.size()) ? m_Nx[part] : 0.0; }

    // The terms of the stress at end k, each a unit stress times its force, and their sum, the
    // stress.
    double Terms(EStress stress, double normal, std::size_t k, double c[4]) const
    {
        switch (stress) {
        case Normal:
            c[0] = m_U[Nx][k] * normal, c[1] = m_U[My][k] * FMy, c[2] = m_U[Mz][k] * FMz, c[3] = m_U[Mw][k] * FMw;
            return c[0] + c[1] + c[2] + c[3];
        case Shear:
            c[0] = m_U[Vy][k] * FVy, c[1] = m_U[Vz][k] * FVz, c[2] = m_U[MTw][k] * FMTw, c[3] = 0.0;
            return c[0] + c[1] + c[2];
        case StVenant:
            c[0] = m_U[MTr][k] * FMTr, c[1] = c[2] = c[3] = 0.0;
            return c[0];
        }
        return 0.0;
    }

    // The least (lower) or greatest stress that any place of each run can have, into m_bounds.
    // The ends are bounded by the sum of the terms at the unit stresses of the run's ranges that
    // make each term least: rounded products and sums keep the order of their operands, so that
    // sum bounds the stress of every end as computed. The shear stress inside the segments
    // stays within that bound and the greatest sag of the run, with twice its slack. NaN bounds
    // nothing.
    void BoundRuns(EStress stress, bool lower)
    {
        auto at = [&](int kind, double force) -> const std::vector<double>& {
            return (force >= 0.0) == lower ? m_table.runLow[kind] : m_table.runHigh[kind];
        };
        const std::size_t runs = m_bounds.size();
        switch (stress) {
        case Normal: {
            const auto &uMy = at(My, FMy), &uMz = at(Mz, FMz), &uMw = at(Mw, FMw);
            for (std::size_t r = 0; r < runs; ++r) {
                const double normal = NormalOf(m_table.runs[r].part);
                m_bounds[r] = at(Nx, normal)[r] * normal + uMy[r] * FMy + uMz[r] * FMz + uMw[r] * FMw;
            }
            break;
        }
        case Shear: {
            const auto &uVy = at(Vy, FVy), &uVz = at(Vz, FVz), &uMTw = at(MTw, FMTw);
            const double F[3] = {FVy, FVz, FMTw};
            for (std::size_t r = 0; r < runs; ++r) {
                double sag = 0.0, slack = 0.0;
                for (int kind = 0; kind < 3; ++kind) {
                    sag += F[kind] * ((F[kind] >= 0.0) == lower ? m_table.runSagLow : m_table.runSagHigh)[kind][r];
                    slack += std::abs(F[kind]) * m_table.runSlack[kind][r];
                }
                const double beyond = std::max(0.0, lower ? slack - sag : sag + slack) + 2.0 * slack;
                const double ends = uVy[r] * FVy + uVz[r] * FVz + uMTw[r] * FMTw;
                m_bounds[r] = lower ? ends - beyond : ends + beyond;
            }
            break;
        }
        case StVenant: {
            const auto& uMTr = at(MTr, FMTr);
            for (std::size_t r = 0; r < runs; ++r)
                m_bounds[r] = uMTr[r] * FMTr;
            break;
        }
        }
    }

    // The stress farthest towards the extreme (lower: the least) of the places of the run whose
    // bound lies farthest; infinite where no run has a place with a value.
    double StressOfFarthestRun(EStress stress, bool lower) const
    {
        auto beyond = [lower](double x, double y) { return lower ? x < y : x > y; };
        std::size_t farthest = m_bounds.size();
        for (std::size_t r = 0; r < m_bounds.size(); ++r) {
            if (!std::isnan(m_bounds[r]) && (farthest == m_bounds.size() || beyond(m_bounds[r], m_bounds[farthest])))
                farthest = r;
        }
        double known = lower ? Infinity : -Infinity;
        if (farthest == m_bounds.size())
            return known;
        const StcSegmentRun& run = m_table.runs[farthest];
        const double normal = NormalOf(run.part);
        auto take = [&](double x) { known = beyond(x, known) ? x : known; };
        for (int j = run.first; j < run.last; ++j) {
            const StcSegment& segment = m_table.segments[static_cast<std::size_t>(j)];
            for (int end = 0; end < 2; ++end) {
                double c[4];
                const double sum = Terms(stress, normal, 2 * static_cast<std::size_t>(j) + static_cast<std::size_t>(end), c);
                if (segment.found[end])
                    take(sum);
            }
            // The shear stress is mostly extreme inside a segment.
            double s = 0.0, c[4];
            if (stress == Shear && !beyond(known, InnerBound(j, lower)) && InnerPlace(segment, s, c))
                take(c[0] + c[1] + c[2]);
        }
        return known;
    }

    // The least (lower) or greatest shear stress inside segment j from its ends: where the top of
    // its parabola can lie (see shearSag), with twice the slack; NaN where it cannot be told.
    double InnerBound(int j, bool lower) const
    {
        const auto i = static_cast<std::size_t>(j);
        double c[4];
        const double a = Terms(Shear, 0.0, 2 * i, c), b = Terms(Shear, 0.0, 2 * i + 1, c);
        const double F[3] = {FVy, FVz, FMTw};
        double sag = 0.0, slack = 0.0;
        for (int kind = 0; kind < 3; ++kind) {
            sag += F[kind] * m_table.shearSag[kind][i];
            slack += std::abs(F[kind]) * m_table.shearSlack[kind][i];
        }
        if (!std::isfinite(FVy) || !std::isfinite(FVz) || !std::isfinite(FMTw) || std::isnan(a + b + sag + slack))
            return std::numeric_limits<double>::quiet_NaN();
        return lower ? std::min(a, b) - ReachBeyondEnds(a, b, slack - sag) - 2.0 * slack
                     : std::max(a, b) + ReachBeyondEnds(a, b, sag + slack) + 2.0 * slack;
    }

    // The place s inside a segment where its shear stress is extreme, and the terms of the shear
    // stress there; false where that place lies outside the segment or has no unit stresses.
    bool InnerPlace(const StcSegment& segment, double& s, double c[4]) const
    {
        const StcQuerschnittswerte& v = m_section.values;
        if (segment.length <= VkTolerance || !v.HasBendingStiffness())
            return false;
        const double det = v.Determinant();
        const double t = segment.t;
        double g = FVy * t * t * segment.slope[0] / det + FVz * t * t * segment.slope[1] / det;
        double h = FVy * t * t * segment.offset[0] / det + FVz * t * t * segment.offset[1] / det;
        if (v.HasWarpingStiffness()) {
            g += FMTw * t * t * segment.slope[2] / v.Aww2;
            h += FMTw * t * t * segment.offset[2] / v.Aww2;
        }
        double x = 0.0;
        if (!RootWithin(g, h, segment.length, x))
            return false;
        s = (segment.d0 + x) / segment.L;
        double u[UnitStressKinds];
        if (!m_section.GetUnitStresses(segment.part, segment.element, s, u))
            return false;
        c[0] = u[Vy] * FVy, c[1] = u[Vz] * FVz, c[2] = u[MTw] * FMTw, c[3] = 0.0;
        return true;
    }

    const CQuerschnitt& m_section;
    const StcStressTable& m_table;
    const std::array<std::vector<double>, UnitStressKinds>& m_U;
    std::span<const double> m_Nx;
    const double FVy, FVz, FMy, FMz, FMw, FMTr, FMTw;
    std::vector<double> m_bounds;
};

void CQuerschnitt::FindStressExtremes(std::span<const double> Nx_, const double forces[8], StcSpannungExtremwert out[6],
                                      double max[2]) const
{
    for (int i = 0; i < 6; ++i)
        out[i].Clear();
    CStressSearch search(*this, Nx_, forces);
    const bool torsionIsNaN = search.FindNaNTorsionStress(out[4], out[5]);
    for (const auto stress : {CStressSearch::Normal, CStressSearch::Shear, CStressSearch::StVenant}) {
        if (stress == CStressSearch::StVenant && torsionIsNaN)
            continue;
        for (const bool lower : {true, false})
            search.Search(stress, lower, out[2 * stress + (lower ? 0 : 1)]);
    }
    // Every value an extreme took on the way lies between the two it ends with.
    for (int i = 0; i < 6; ++i) {
        if (out[i].HasValue())
            max[i < 2 ? 0 : 1] = std::max(max[i < 2 ? 0 : 1], std::abs(out[i].value));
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
