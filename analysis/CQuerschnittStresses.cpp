// The extreme wall stresses of a cross-section under internal forces: the runs of the segment
// table with the ranges that bound their stresses, found once per calculation, and the search
// of one set of forces.
//
// A search finds, for each of the normal, shear and St. Venant shear stress, its minimum and its
// maximum over the places in their order (both ends of every wall segment, and for the shear
// stress the place inside a segment where its parabola is extreme); the first place that reaches
// an extreme keeps it. It does not visit every place: the stresses of a run of segments are
// bounded from the ranges of its unit stresses, the runs whose bounds lie farthest are searched
// first, and then only the runs whose bounds can still reach an extreme.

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

// The normal and shear stresses are compared rounded to six decimals, and rounding keeps the
// order of the stresses. Returns a stress beyond which (above it for the minimum, Lower; below it
// for the maximum) every stress rounds beyond the rounded value of stress.
template <bool Lower>
double RoundingReach(double stress)
{
    const double rounded = RoundDecimals(stress, 6);
    double step = 1.1e-6 + std::abs(stress) * 1e-15;
    for (;;) {
        const double reach = Lower ? stress + step : stress - step;
        const double r = RoundDecimals(reach, 6);
        if (!std::isfinite(reach) || (Lower ? r > rounded : r < rounded))
            return reach;
        step *= 2.0;
    }
}

// One extreme of one stress, the minimum (Lower) or the maximum, as the places are offered to it
// in their order: the first place that has a value counts, a later one only where it lies
// strictly beyond, so that the first place keeps a tie. NaN never counts.
template <bool Lower>
struct StcExtremeSide
{
    StcSpannungExtremwert& record;
    double reach = Lower ? Infinity : -Infinity; // no stress beyond it can be the extreme
    // The farthest stress offered; NaN until the first, which always makes the record.
    double reached = std::numeric_limits<double>::quiet_NaN();

    // Whether x lies beyond y, towards the extreme.
    static bool Beyond(double x, double y) { return Lower ? x < y : x > y; }

    // Whether a stress, or a bound of stresses, can change the record; NaN can.
    bool CanChange(double x) const { return !Beyond(reach, x) && !(x == reached || Beyond(reached, x)); }

    // Offers the stress of the next place, value() giving it as it is compared; set(value)
    // records the place where it changes the record.
    template <class Value, class Set>
    void Offer(double stress, Value&& value, Set&& set)
    {
        if (std::isnan(stress) || !CanChange(stress))
            return;
        reached = stress;
        if (Lower ? IsNewMinimum(record, value()) : IsNewMaximum(record, value()))
            set(value());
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
        runSagLow[kind].clear();
        runSagHigh[kind].clear();
        runSlack[kind].clear();
    }
}

void CQuerschnitt::ShearSag(const CEinheitsverschiebung& P0, const CEinheitsverschiebung& P1,
                            StcSegment& segment) const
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
        segment.sag[kind] = denominator[kind] != 0.0 ? segment.slope[kind] / denominator[kind] * (l * l / 8.0) : 0.0;
        segment.slack[kind] = 1e-9 * std::abs(segment.sag[kind]) + margin * magnitude[kind];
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
        const int part = table.segments[static_cast<std::size_t>(first)].part;
        StcSegmentRun run{first, first, part, part};
        std::array<double, UnitStressKinds> low, high;
        low.fill(Infinity);
        high.fill(-Infinity);
        std::array<double, 3> sagLow{}, sagHigh{}, slack{};
        for (; run.last < n && run.last - first < SegmentsPerRun; ++run.last) {
            const auto j = static_cast<std::size_t>(run.last);
            run.lastPart = table.segments[j].part;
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
                sagLow[kind] = std::min(sagLow[kind], table.segments[j].sag[kind]);
                sagHigh[kind] = std::max(sagHigh[kind], table.segments[j].sag[kind]);
                slack[kind] = std::max(slack[kind], table.segments[j].slack[kind]);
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
          m_boundedShear(std::isfinite(FVy) && std::isfinite(FVz) && std::isfinite(FMTw)),
          m_det(section.values.Determinant()), m_bending(section.values.HasBendingStiffness()),
          m_warping(section.values.HasWarpingStiffness())
    {
    }

    // The extremes of the three stresses into out, the places offered in their order. Where
    // there are several runs, the stresses of the run whose bound lies farthest tell first how
    // far a stress can lie and still reach each extreme, so that few other runs, and few places
    // in them, are searched.
    void Search(StcSpannungExtremwert out[6]) const
    {
        StcPair normal{{out[0]}, {out[1]}, true};
        StcPair shear{{out[2]}, {out[3]}, true};
        StcPair torsion{{out[4]}, {out[5]}, false};
        if (FindNaNTorsionStress(out[4], out[5]))
            torsion.searched = torsion.open[0] = torsion.open[1] = false;
        const bool bounded = m_table.runs.size() > 1;
        if (bounded) {
            SetReach<Normal>(normal);
            SetReach<Shear>(shear);
            if (torsion.searched)
                SetReach<StVenant>(torsion);
        }
        for (std::size_t r = 0; r < m_table.runs.size(); ++r) {
            if (bounded) {
                Open<Normal>(normal, r);
                Open<Shear>(shear, r);
                Open<StVenant>(torsion, r);
            }
            if (!normal.IsOpen() && !shear.IsOpen() && !torsion.IsOpen())
                continue;
            const StcSegmentRun& run = m_table.runs[r];
            for (int j = run.first; j < run.last; ++j) {
                const StcSegment& segment = m_table.segments[static_cast<std::size_t>(j)];
                const double force = NormalOf(segment.part);
                double ends[2];
                for (int end = 0; end < 2; ++end) {
                    const std::size_t k = 2 * static_cast<std::size_t>(j) + static_cast<std::size_t>(end);
                    OfferEnd<Normal>(normal, segment, end, force, k);
                    ends[end] = OfferEnd<Shear>(shear, segment, end, force, k);
                    OfferEnd<StVenant>(torsion, segment, end, force, k);
                }
                if (!shear.IsOpen())
                    continue;
                double bounds[2], s = 0.0, c[4];
                InnerBounds(segment, ends[0], ends[1], bounds);
                const bool reaches[2] = {shear.open[0] && shear.lower.CanChange(bounds[0]),
                                         shear.open[1] && shear.upper.CanChange(bounds[1])};
                if ((reaches[0] || reaches[1]) && InnerPlace(segment, s, c)) {
                    Offer(shear, reaches, c[0] + c[1] + c[2], segment, s,
                          [&](double terms[4]) { std::copy(c, c + 4, terms); });
                }
            }
        }
    }

private:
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
        Terms<StVenant>(0.0, k, c);
        if (!std::isnan(c[0]))
            return false;
        for (StcSpannungExtremwert* record : {&minimum, &maximum})
            SetStressExtreme(*record, first->part, first->element, first->s[end], c[0], c);
        return true;
    }

    double NormalOf(int part) const { return part < static_cast<int>(m_Nx.size()) ? m_Nx[part] : 0.0; }

    // The terms of the stress at end k, each a unit stress times its force, and their sum, the
    // stress.
    template <EStress Stress>
    double Terms(double normal, std::size_t k, double c[4]) const
    {
        if constexpr (Stress == Normal) {
            c[0] = m_U[Nx][k] * normal, c[1] = m_U[My][k] * FMy, c[2] = m_U[Mz][k] * FMz, c[3] = m_U[Mw][k] * FMw;
            return c[0] + c[1] + c[2] + c[3];
        } else if constexpr (Stress == Shear) {
            c[0] = m_U[Vy][k] * FVy, c[1] = m_U[Vz][k] * FVz, c[2] = m_U[MTw][k] * FMTw, c[3] = 0.0;
            return c[0] + c[1] + c[2];
        } else {
            c[0] = m_U[MTr][k] * FMTr, c[1] = c[2] = c[3] = 0.0;
            return c[0];
        }
    }

    template <EStress Stress>
    double StressAt(double normal, std::size_t k) const
    {
        double c[4];
        return Terms<Stress>(normal, k, c);
    }

    // The least (Lower) or greatest stress that any place of run r can have. The ends are bounded
    // by the sum of the terms at the unit stresses of the run's ranges that make each term least:
    // rounded products and sums keep the order of their operands, so that sum bounds the stress
    // of every end as computed. The shear stress inside the segments stays within that bound and
    // the greatest sag of the run, with twice its slack. NaN bounds nothing.
    template <EStress Stress, bool Lower>
    double RunBound(std::size_t r) const
    {
        auto term = [&](int kind, double force) {
            return force * ((force >= 0.0) == Lower ? m_table.runLow : m_table.runHigh)[kind][r];
        };
        if constexpr (Stress == Normal) {
            // The unit stress of Nx under the normal forces of the run's partial cross-sections:
            // the least (greatest) product lies at a corner of their ranges.
            const StcSegmentRun& run = m_table.runs[r];
            double normalLow = Infinity, normalHigh = -Infinity;
            for (int part = run.firstPart; part <= run.lastPart; ++part) {
                normalLow = std::min(normalLow, NormalOf(part));
                normalHigh = std::max(normalHigh, NormalOf(part));
            }
            const double uLow = m_table.runLow[Nx][r], uHigh = m_table.runHigh[Nx][r];
            const double corners[4] = {uLow * normalLow, uLow * normalHigh, uHigh * normalLow, uHigh * normalHigh};
            const double normalTerm =
                Lower ? *std::min_element(corners, corners + 4) : *std::max_element(corners, corners + 4);
            return normalTerm + term(My, FMy) + term(Mz, FMz) + term(Mw, FMw);
        } else if constexpr (Stress == Shear) {
            const double F[3] = {FVy, FVz, FMTw};
            double sag = 0.0, slack = 0.0;
            for (int kind = 0; kind < 3; ++kind) {
                sag += F[kind] * ((F[kind] >= 0.0) == Lower ? m_table.runSagLow : m_table.runSagHigh)[kind][r];
                slack += std::abs(F[kind]) * m_table.runSlack[kind][r];
            }
            const double beyond = std::max(0.0, Lower ? slack - sag : sag + slack) + 2.0 * slack;
            const double ends = term(Vy, FVy) + term(Vz, FVz) + term(MTw, FMTw);
            return Lower ? ends - beyond : ends + beyond;
        } else {
            return term(MTr, FMTr);
        }
    }

    // The two extremes of a stress as the search keeps them, whether they are compared rounded
    // to six decimals (the normal and shear stresses) or as they are, whether they are searched
    // at all (not where a NaN found first is both), and whether the run being searched can
    // change each.
    struct StcPair
    {
        StcExtremeSide<true> lower;
        StcExtremeSide<false> upper;
        bool rounded;
        bool searched = true;
        bool open[2] = {true, true};

        bool IsOpen() const { return open[0] || open[1]; }
    };

    // Takes as the reach of each extreme how far a stress can lie and still reach it, from the
    // stresses of the run whose bound lies farthest.
    template <EStress Stress>
    void SetReach(StcPair& pair) const
    {
        auto set = [&]<bool Lower>(StcExtremeSide<Lower>& side) {
            const std::size_t runs = m_table.runs.size();
            std::size_t farthest = runs;
            double bound = 0.0;
            for (std::size_t r = 0; r < runs; ++r) {
                const double b = RunBound<Stress, Lower>(r);
                if (!std::isnan(b) && (farthest == runs || side.Beyond(b, bound)))
                    farthest = r, bound = b;
            }
            if (farthest == runs)
                return;
            const double known = ExtremeOfRun<Stress, Lower>(farthest);
            side.reach = Stress == StVenant ? known : RoundingReach<Lower>(known);
        };
        set(pair.lower);
        set(pair.upper);
    }

    // Whether the bounds of run r let it change each extreme of the stress.
    template <EStress Stress>
    void Open(StcPair& pair, std::size_t r) const
    {
        pair.open[0] = pair.searched && pair.lower.CanChange(RunBound<Stress, true>(r));
        pair.open[1] = pair.searched && pair.upper.CanChange(RunBound<Stress, false>(r));
    }

    // Offers the stress of the end of a segment at index k to the extremes it may change, where
    // the end has unit stresses; returns the stress.
    template <EStress Stress>
    double OfferEnd(StcPair& pair, const StcSegment& segment, int end, double normal, std::size_t k) const
    {
        if (!pair.IsOpen())
            return 0.0;
        const double stress = StressAt<Stress>(normal, k);
        if (segment.found[end])
            Offer(pair, pair.open, stress, segment, segment.s[end], [&](double c[4]) { Terms<Stress>(normal, k, c); });
        return stress;
    }

    // Offers the stress of a place at s along a segment to the extremes of the pair that to
    // names; terms(c) gives its terms where it takes one.
    template <class TermsOf>
    static void Offer(StcPair& pair, const bool to[2], double stress, const StcSegment& segment, double s,
                      TermsOf&& terms)
    {
        // Most stresses lie between the two offered farthest, beyond which alone they can change
        // an extreme.
        if (stress >= pair.lower.reached && stress <= pair.upper.reached)
            return;
        // Rounded once, where a side asks.
        double compared = std::numeric_limits<double>::quiet_NaN();
        auto value = [&] {
            if (std::isnan(compared))
                compared = pair.rounded ? RoundDecimals(stress, 6) : stress;
            return compared;
        };
        auto record = [&](StcSpannungExtremwert& extreme, double rounded) {
            double c[4];
            terms(c);
            SetStressExtreme(extreme, segment.part, segment.element, s, rounded, c);
        };
        if (to[0])
            pair.lower.Offer(stress, value, [&](double rounded) { record(pair.lower.record, rounded); });
        if (to[1])
            pair.upper.Offer(stress, value, [&](double rounded) { record(pair.upper.record, rounded); });
    }

    // The least (Lower) or greatest stress of the places of run r; infinite where none has one.
    template <EStress Stress, bool Lower>
    double ExtremeOfRun(std::size_t r) const
    {
        double known = Lower ? Infinity : -Infinity;
        auto take = [&](double x) { known = StcExtremeSide<Lower>::Beyond(x, known) ? x : known; };
        const StcSegmentRun& run = m_table.runs[r];
        for (int j = run.first; j < run.last; ++j) {
            const StcSegment& segment = m_table.segments[static_cast<std::size_t>(j)];
            const double normal = NormalOf(segment.part);
            double ends[2];
            for (int end = 0; end < 2; ++end) {
                ends[end] = StressAt<Stress>(normal, 2 * static_cast<std::size_t>(j) + static_cast<std::size_t>(end));
                if (segment.found[end])
                    take(ends[end]);
            }
            if constexpr (Stress == Shear) {
                double bounds[2], s = 0.0, c[4];
                InnerBounds(segment, ends[0], ends[1], bounds);
                const double bound = bounds[Lower ? 0 : 1];
                if (!(bound == known || StcExtremeSide<Lower>::Beyond(known, bound)) && InnerPlace(segment, s, c))
                    take(c[0] + c[1] + c[2]);
            }
        }
        return known;
    }

    // The least and the greatest shear stress inside a segment with the end stresses a and b:
    // where the top of its parabola can lie (see StcSegment::sag), with twice the slack; NaN
    // where they cannot be told.
    void InnerBounds(const StcSegment& segment, double a, double b, double bounds[2]) const
    {
        const double up = FVy * segment.sag[0] + FVz * segment.sag[1] + FMTw * segment.sag[2];
        const double room = std::abs(FVy) * segment.slack[0] + std::abs(FVz) * segment.slack[1] +
                            std::abs(FMTw) * segment.slack[2];
        if (!m_boundedShear || std::isnan(a + b + up + room)) {
            bounds[0] = bounds[1] = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        bounds[0] = std::min(a, b) - ReachBeyondEnds(a, b, room - up) - 2.0 * room;
        bounds[1] = std::max(a, b) + ReachBeyondEnds(a, b, up + room) + 2.0 * room;
    }

    // The place s inside a segment where its shear stress is extreme, and the terms of the shear
    // stress there; false where that place lies outside the segment or has no unit stresses.
    bool InnerPlace(const StcSegment& segment, double& s, double c[4]) const
    {
        if (segment.length <= VkTolerance || !m_bending)
            return false;
        const double t = segment.t, det = m_det, Aww2 = m_section.values.Aww2;
        double g = FVy * t * t * segment.slope[0] / det + FVz * t * t * segment.slope[1] / det;
        double h = FVy * t * t * segment.offset[0] / det + FVz * t * t * segment.offset[1] / det;
        if (m_warping) {
            g += FMTw * t * t * segment.slope[2] / Aww2;
            h += FMTw * t * t * segment.offset[2] / Aww2;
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
    // Whether the shear forces are finite, so that a segment's ends and sag bound its shear.
    const bool m_boundedShear;
    // Of the section's values: the determinant, and whether it bends about every axis and warps.
    const double m_det;
    const bool m_bending, m_warping;
};

void CQuerschnitt::FindStressExtremes(std::span<const double> Nx_, const double forces[8], StcSpannungExtremwert out[6],
                                      double max[2]) const
{
    for (int i = 0; i < 6; ++i)
        out[i].Clear();
    CStressSearch(*this, Nx_, forces).Search(out);
    for (int i = 0; i < 6; ++i) {
        if (out[i].HasValue())
            max[i < 2 ? 0 : 1] = std::max(max[i < 2 ? 0 : 1], std::abs(out[i].value));
    }
}

void CQuerschnitt::SetStressExtreme(StcSpannungExtremwert& record, int p, int e, double s, double value,
                                    const double contributions[4])
{
    record.part = p;
    record.element = e;
    record.s = s;
    record.value = value;
    for (int i = 0; i < 4; ++i)
        record.contributions[i] = std::abs(value) > VkTolerance ? contributions[i] : 0.0;
}
