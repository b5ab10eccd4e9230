// The input check of a cross-section: five stages in a fixed order, the first fault found is
// shown with the owner's name and 1-based numbers, and nothing of the input changes.

#include "CQuerschnitt.h"

#include "ProjectContext.h"

#include "geometry/CVkGerade.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

template <class... Args>
bool Fault(int id, const Args&... args)
{
    Messages().ShowStop(FormatText(id, args...));
    return false;
}

bool LiesOn(const CVkGerade& line, const CVkPunkt& p)
{
    double t = 0.0;
    return line.GetParameter(p, &t, 1) != 0;
}

// An axis-parallel box in the plan (y, z); the empty box overlaps nothing.
struct StcBox
{
    std::array<double, 2> lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    std::array<double, 2> hi{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
};

// The box of a and b grown by margin on every side; empty unless all is finite.
StcBox BoxAround(const CVkPunkt& a, const CVkPunkt& b, double margin)
{
    StcBox box;
    if (std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.y) && std::isfinite(b.z) && std::isfinite(margin)) {
        box.lo = {std::min(a.y, b.y) - margin, std::min(a.z, b.z) - margin};
        box.hi = {std::max(a.y, b.y) + margin, std::max(a.z, b.z) + margin};
    }
    return box;
}

// The pairs (i, j), i < j, of boxes that overlap, in ascending order. A sweep along the longer
// side of the plan compares only boxes that overlap along that side.
std::vector<std::pair<int, int>> OverlappingPairs(const std::vector<StcBox>& boxes)
{
    std::array<double, 2> spread{};
    for (int c = 0; c < 2; ++c) {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const StcBox& box : boxes) {
            if (box.lo[c] <= box.hi[c]) {
                low = std::min(low, box.lo[c]);
                high = std::max(high, box.hi[c]);
            }
        }
        spread[c] = high - low;
    }
    const int along = spread[1] > spread[0] ? 1 : 0, across = 1 - along;
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return boxes[a].lo[along] < boxes[b].lo[along] || (boxes[a].lo[along] == boxes[b].lo[along] && a < b);
    });
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t a = 0; a < order.size(); ++a) {
        const StcBox& boxA = boxes[order[a]];
        for (std::size_t b = a + 1; b < order.size() && boxes[order[b]].lo[along] <= boxA.hi[along]; ++b) {
            const StcBox& boxB = boxes[order[b]];
            if (boxB.lo[across] <= boxA.hi[across] && boxA.lo[across] <= boxB.hi[across])
                pairs.push_back(std::minmax(order[a], order[b]));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace

bool CQuerschnitt::CheckInput() const
{
    return CheckPoints() && CheckAxes() && CheckAxisPairs() && CheckOpenings() && CheckOpeningPlaces();
}

bool CQuerschnitt::CheckPoints() const
{
    const int count = static_cast<int>(points.size());
    std::vector<bool> used(count, false);
    for (const CWandachse& a : axes) {
        for (const int end : {a.start, a.end}) {
            if (IsPointIndexValid(end))
                used[end] = true;
        }
    }
    // For each point the first later point at the same place; only points within twice the
    // tolerance of each other are compared.
    std::vector<StcBox> boxes(count);
    for (int i = 0; i < count; ++i)
        boxes[i] = BoxAround(GetPoint(i), GetPoint(i), VkTolerance);
    std::vector<int> twin(count, -1);
    for (const auto& [i, j] : OverlappingPairs(boxes)) {
        if (twin[i] < 0 && GetPoint(i) == GetPoint(j))
            twin[i] = j;
    }
    for (int i = 0; i < count; ++i) {
        if (!IsSaneLength(points[i].y) || !IsSaneLength(points[i].z))
            return Fault(2042, OwnerName(), i + 1);
        if (!used[i])
            return Fault(2020, OwnerName(), i + 1);
        if (twin[i] >= 0)
            return Fault(2014, OwnerName(), i + 1, twin[i] + 1);
    }
    return true;
}

bool CQuerschnitt::CheckAxes() const
{
    for (int k = 0; k < static_cast<int>(axes.size()); ++k) {
        const CWandachse& a = axes[k];
        if (!(a.t > VkTolerance && a.t <= MaxLength))
            return Fault(2026, OwnerName(), k + 1);
        if (!IsPointIndexValid(a.start))
            return Fault(2015, OwnerName(), GetText(2053), k + 1);
        if (!IsPointIndexValid(a.end))
            return Fault(2015, OwnerName(), GetText(2054), k + 1);
    }
    return true;
}

bool CQuerschnitt::CheckAxisPairs() const
{
    // Two axes can fault only where they come within the tolerance of each other: a point lies
    // on an axis when it lies within 1e-6 of the line and within 1e-6 of the axis length beyond
    // its ends.
    const int count = static_cast<int>(axes.size());
    std::vector<StcBox> boxes(count);
    for (int k = 0; k < count; ++k) {
        const CVkPunkt s = GetAxisEndPoint(k, 0), e = GetAxisEndPoint(k, 1);
        boxes[k] = BoxAround(s, e, VkTolerance * (2.0 + s.Distance(e)));
    }
    const std::vector<std::pair<int, int>> pairs = OverlappingPairs(boxes);
    auto pair = pairs.begin();
    for (int k = 0; k < count; ++k) {
        if (axes[k].start == axes[k].end)
            return Fault(2008, OwnerName(), k + 1);
        for (; pair != pairs.end() && pair->first == k; ++pair) {
            if (!CheckAxisPair(k, pair->second))
                return false;
        }
    }
    return true;
}

bool CQuerschnitt::CheckAxisPair(int k, int j) const
{
    const CWandachse& ak = axes[k];
    const CVkPunkt sk = GetAxisEndPoint(k, 0), ek = GetAxisEndPoint(k, 1);
    CVkGerade lineK;
    lineK.Set(sk, ek);
    const CWandachse& aj = axes[j];
    if ((ak.start == aj.start && ak.end == aj.end) || (ak.start == aj.end && ak.end == aj.start))
        return Fault(2009, OwnerName(), k + 1, j + 1);
    const CVkPunkt sj = GetAxisEndPoint(j, 0), ej = GetAxisEndPoint(j, 1);
    CVkGerade lineJ;
    lineJ.Set(sj, ej);
    CVkPunkt x;
    if (lineK.Intersect(lineJ, x) == 0) {
        if ((LiesOn(lineJ, sk) && LiesOn(lineJ, ek)) || (LiesOn(lineK, sj) && LiesOn(lineK, ej)))
            return Fault(2010, OwnerName(), k + 1, j + 1);
        // Collinear axes that overlap over a length: an end of one lies inside the
        // other without being one of its points.
        auto inside = [](const CVkGerade& line, const CVkPunkt& p, int index, const CWandachse& other) {
            return index != other.start && index != other.end && LiesOn(line, p);
        };
        if (inside(lineJ, sk, ak.start, aj))
            return Fault(2011, OwnerName(), k + 1, j + 1);
        if (inside(lineJ, ek, ak.end, aj))
            return Fault(2012, OwnerName(), k + 1, j + 1);
        if (inside(lineK, sj, aj.start, ak))
            return Fault(2011, OwnerName(), j + 1, k + 1);
        if (inside(lineK, ej, aj.end, ak))
            return Fault(2012, OwnerName(), j + 1, k + 1);
        return true;
    }
    const bool share = ak.start == aj.start || ak.start == aj.end || ak.end == aj.start || ak.end == aj.end;
    if (share || !LiesOn(lineK, x) || !LiesOn(lineJ, x))
        return true;
    if (LiesOn(lineJ, sk))
        return Fault(2011, OwnerName(), k + 1, j + 1);
    if (LiesOn(lineJ, ek))
        return Fault(2012, OwnerName(), k + 1, j + 1);
    if (LiesOn(lineK, sj))
        return Fault(2011, OwnerName(), j + 1, k + 1);
    if (LiesOn(lineK, ej))
        return Fault(2012, OwnerName(), j + 1, k + 1);
    return Fault(2013, OwnerName(), k + 1, j + 1);
}

bool CQuerschnitt::CheckOpenings() const
{
    for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
        const CWandoeffnung& op = openings[o];
        if (!IsAxisIndexValid(op.axis))
            return Fault(2016, OwnerName(), OneBasedNumber(op.axis), o + 1);
        if (!(op.ti > VkTolerance && op.ti - axes[op.axis].t <= VkTolerance))
            return Fault(2024, OwnerName(), o + 1);
        auto inRange = [](double v, double low) { return v > low && v <= MaxLength; };
        if (!inRange(op.b, VkTolerance) || !inRange(op.h, VkTolerance) || !inRange(op.BrH, -VkTolerance))
            return Fault(2025, OwnerName(), o + 1);
    }
    return true;
}

std::vector<std::vector<CQuerschnitt::StcOpeningPlace>> CQuerschnitt::SortedOpenings() const
{
    std::vector<std::vector<StcOpeningPlace>> lists(axes.size());
    for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
        if (IsAxisIndexValid(openings[o].axis))
            lists[openings[o].axis].push_back({openings[o].a, openings[o].b, o});
    }
    for (std::vector<StcOpeningPlace>& list : lists)
        ShellSort(std::span(list), true, [](const StcOpeningPlace& x, const StcOpeningPlace& y) { return x.a > y.a; });
    return lists;
}

bool CQuerschnitt::CheckOpeningPlaces() const
{
    const std::vector<std::vector<StcOpeningPlace>> openingsOfAxis = SortedOpenings();
    for (int k = 0; k < static_cast<int>(axes.size()); ++k) {
        const double length = GetAxisEndPoint(k, 0).Distance(GetAxisEndPoint(k, 1));
        double previousEnd = 0.0;
        for (const StcOpeningPlace& place : openingsOfAxis[k]) {
            if (!(place.a - previousEnd > VkTolerance && place.a + place.b - length < VkTolerance))
                return Fault(2017, OwnerName(), place.opening + 1, k + 1);
            previousEnd = place.a + place.b;
        }
    }
    return true;
}
