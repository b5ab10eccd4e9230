// The input check of a cross-section: five stages in a fixed order, the first fault found is
// shown with the owner's name and 1-based numbers, and nothing of the input changes.

#include "CQuerschnitt.h"

#include "CVkGerade.h"
#include "Messages.h"
#include "NumericHelpers.h"
#include "ProjectContext.h"
#include "StringTable.h"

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

} // namespace

bool CQuerschnitt::CheckInput() const
{
    return CheckPoints() && CheckAxes() && CheckAxisPairs() && CheckOpenings() && CheckOpeningPlaces();
}

bool CQuerschnitt::CheckPoints() const
{
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        if (!IsSaneLength(points[i].y) || !IsSaneLength(points[i].z))
            return Fault(2042, OwnerName(), i + 1);
        bool used = false;
        for (const CWandachse& a : axes)
            used = used || a.start == i || a.end == i;
        if (!used)
            return Fault(2020, OwnerName(), i + 1);
        for (int j = i + 1; j < count; ++j) {
            if (GetPoint(i) == GetPoint(j))
                return Fault(2014, OwnerName(), i + 1, j + 1);
        }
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
            return Fault(2015, OwnerName(), "Anfangs", k + 1);
        if (!IsPointIndexValid(a.end))
            return Fault(2015, OwnerName(), "End", k + 1);
    }
    return true;
}

bool CQuerschnitt::CheckAxisPairs() const
{
    const int count = static_cast<int>(axes.size());
    for (int k = 0; k < count; ++k) {
        const CWandachse& ak = axes[k];
        if (ak.start == ak.end)
            return Fault(2008, OwnerName(), k + 1);
        const CVkPunkt sk = GetAxisEndPoint(k, 0), ek = GetAxisEndPoint(k, 1);
        CVkGerade lineK;
        lineK.Set(sk, ek);
        for (int j = k + 1; j < count; ++j) {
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
                continue;
            }
            const bool share = ak.start == aj.start || ak.start == aj.end || ak.end == aj.start || ak.end == aj.end;
            if (share || !LiesOn(lineK, x) || !LiesOn(lineJ, x))
                continue;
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
    }
    return true;
}

bool CQuerschnitt::CheckOpenings() const
{
    for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
        const CWandoeffnung& op = openings[o];
        if (!IsAxisIndexValid(op.axis))
            return Fault(2016, OwnerName(), op.axis + 1, o + 1);
        if (!(op.ti > VkTolerance && op.ti - axes[op.axis].t <= VkTolerance))
            return Fault(2024, OwnerName(), o + 1);
        auto inRange = [](double v, double low) { return v > low && v <= MaxLength; };
        if (!inRange(op.b, VkTolerance) || !inRange(op.h, VkTolerance) || !inRange(op.BrH, -VkTolerance))
            return Fault(2025, OwnerName(), o + 1);
    }
    return true;
}

std::vector<CVkPunkt> CQuerschnitt::SortedOpenings(int axis) const
{
    std::vector<CVkPunkt> list;
    for (int o = 0; o < static_cast<int>(openings.size()); ++o) {
        if (openings[o].axis == axis)
            list.emplace_back(openings[o].a, openings[o].b, static_cast<double>(o));
    }
    ShellSortPoints(list, 0);
    return list;
}

bool CQuerschnitt::CheckOpeningPlaces() const
{
    for (int k = 0; k < static_cast<int>(axes.size()); ++k) {
        const double length = GetAxisEndPoint(k, 0).Distance(GetAxisEndPoint(k, 1));
        double previousEnd = 0.0;
        for (const CVkPunkt& op : SortedOpenings(k)) {
            const double a = op.x, b = op.y;
            if (!(a - previousEnd > VkTolerance && a + b - length < VkTolerance))
                return Fault(2017, OwnerName(), static_cast<int>(op.z + 1e-6) + 1, k + 1);
            previousEnd = a + b;
        }
    }
    return true;
}
