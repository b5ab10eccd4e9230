/*
 * Resets a wall element, derives its outline from its axis, turns its direction and finds
 * positions along it. The points alternate between wall and opening, so segments with an even
 * start index are wall. Turning changes all direction-dependent data together; apart from the
 * unused thickness at point 0, a second turn restores the element.
 */
#include "CWandelement.h"

#include "CQuerschnitt.h"

#include "geometry/CVkEbene.h"
#include "geometry/CVkGerade.h"
#include "geometry/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CWandelement::Init()
{
    std::vector<CEinheitsverschiebung> kept = std::move(points);
    *this = CWandelement();
    kept.clear();
    points = std::move(kept);
}

void CWandelement::BuildOutline(const CQuerschnitt& section)
{
    CVkGerade axisLine;
    axisLine.Set(section.GetPoint(nodeI), section.GetPoint(nodeJ));
    CVkGerade side;
    for (int s = 0; s < 2; ++s) {
        const double distance = s == 0 ? t / 2 : -t / 2;
        // If Offset returns 0, this side's corners fall on the axis itself.
        const CVkGerade& line = axisLine.Offset(side, distance, VkPlaneYZ) != 0 ? side : axisLine;
        outline[2 * s] = line.PointAt(0.0);
        outline[2 * s + 1] = line.PointAt(1.0);
    }
}

void CWandelement::Reverse()
{
    reversed = reversed != 0 ? 0 : 1;
    std::swap(nodeI, nodeJ);
    std::swap(joined[0], joined[1]);
    std::swap(corr[0], corr[1]);
    q = -q;
    const CVkPunkt aStart = outline[ACornerStart], aEnd = outline[ACornerEnd];
    // Left and right trade places with the direction, so the old end of side B becomes the new
    // start of side A.
    outline[ACornerStart] = outline[BCornerEnd];
    outline[ACornerEnd] = outline[BCornerStart];
    outline[BCornerStart] = aEnd;
    outline[BCornerEnd] = aStart;
    std::reverse(points.begin(), points.end());
    // Thickness sits at a segment's end point, so it must move up one point; running downward
    // reads each value before it is overwritten. Thicknesses 0.3, 0.2 become 0.2, 0.3.
    for (int i = static_cast<int>(points.size()) - 2; i >= 0; --i)
        points[i + 1].t = points[i].t;
    for (CEinheitsverschiebung& p : points) {
        p.Sy = -p.Sy;
        p.Sz = -p.Sz;
        p.Sw = -p.Sw;
    }
}

int CWandelement::LocateSegment(double s, double& local) const
{
    double d = L * s;
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const double dy = points[i + 1].y - points[i].y, dz = points[i + 1].z - points[i].z;
        const double g = std::sqrt(dy * dy + dz * dz);
        // With segments 4, 2, 4 and s = 0.7, d falls from 7 to 3 to 1, giving index 2 and local
        // 0.25.
        if (g > VkTolerance && i % 2 == 0 && g + VkTolerance >= d) {
            local = d / g;
            return i;
        }
        d -= g;
    }
    return -1;
}
