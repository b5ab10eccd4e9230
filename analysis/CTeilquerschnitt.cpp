/*
 * Computes the section values of one partial thin-walled cross-section, from its area to its
 * warping and torsion constants, and the static moments at the wall points. Calculate runs the
 * steps in a fixed order: it mitres the walls at the nodes, walks them breadth-first, finds the
 * closed cells, solves for their shear flows and then integrates. The steps pass their results on
 * through shared members; the inverted cell matrix, for instance, serves the torsional flows first
 * and the static moments later. Walls are turned to follow the walk and stay so until
 * RestoreElementOrder.
 */
#include "CTeilquerschnitt.h"

#include "CQuerschnitt.h"

#include "geometry/CVkEbene.h"
#include "geometry/CVkGerade.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <deque>
#include <numbers>

namespace {

// Only the plan coordinates y and z count; the other values of a point play no part.
double Distance(const CEinheitsverschiebung& a, const CEinheitsverschiebung& b)
{
    return std::hypot(b.y - a.y, b.z - a.z);
}

// Sum of length / thickness over the points of an element, openings with their ideal
// thickness.
double Flexibility(const CWandelement& e)
{
    // The thickness of a segment is stored at its end point, so the t of point 0 is not used. A
    // wall of 3 m with t = 0.3 contributes 3 / 0.3 = 10.
    double f = 0.0;
    for (std::size_t k = 1; k < e.points.size(); ++k)
        f += Distance(e.points[k - 1], e.points[k]) / e.points[k].t;
    return f;
}

// The outline corner of a side (0 A, 1 B) at the end of an element that lies on a node.
int CornerAt(const CWandelement& e, int side, int node) { return 2 * side + (node == e.nodeJ ? 1 : 0); }

} // namespace

// Derives the principal axes, the shear centre and the inverse values from the integrals. The
// second moments must already refer to the centroid and w must have mean zero.
void FinishSectionValues(StcQuerschnittswerte& v)
{
    // The half arc tangent keeps phi between -45 and 45 degrees. With equal moments the quotient
    // has no use: phi is 0 if Ayz vanishes too, because every axis is then principal, and
    // otherwise 45 degrees.
    if (v.HasDistinctPrincipalValues())
        v.phi = 0.5 * std::atan(-2 * v.Ayz / (v.Azz - v.Ayy));
    else
        v.phi = IsNegligible(v.Ayz, v.Ayy + v.Azz) ? 0.0 : std::numbers::pi / 4;
    const double det = v.Determinant();
    if (!v.HasBendingStiffness()) {
        // No shear centre follows from the values: the centroid is taken, and Aww2 is the
        // integral of the squared warping ordinate about it, w - yM z + zM y.
        v.yM = v.yS;
        v.zM = v.zS;
        v.invDet = 0.0;
        v.Aww2 = v.Aww - 2 * v.yM * v.Azw + 2 * v.zM * v.Ayw + v.yM * v.yM * v.Azz - 2 * v.yM * v.zM * v.Ayz
                 + v.zM * v.zM * v.Ayy;
    } else {
        // The ordinates w are swept about the origin of the input coordinates, so yM and zM are
        // measured from that origin and not from the centroid.
        v.yM = (v.Ayy * v.Azw - v.Ayz * v.Ayw) / det;
        v.zM = (v.Ayz * v.Azw - v.Azz * v.Ayw) / det;
        v.invDet = 1.0 / det;
        // The shear centre solves Azz yM - Ayz zM = Azw and Ayy zM - Ayz yM = -Ayw, which
        // shortens the same integral to this.
        v.Aww2 = v.Aww - v.Azw * v.yM + v.Ayw * v.zM;
    }
    const double c = std::cos(v.phi), s = std::sin(v.phi);
    // I1 and I2 belong to fixed axes and are not sorted by size. Ayy = Azz = 2 with Ayz = 1 gives
    // phi = 45 degrees, I2 = 3 and I1 = 1, but a negative Ayz would make I2 the smaller one.
    v.I2 = c * c * v.Ayy + 2 * v.Ayz * s * c + s * s * v.Azz;
    v.I1 = s * s * v.Ayy - 2 * v.Ayz * s * c + c * c * v.Azz;
    // A zero inverse stands for missing warping stiffness, just as invDet does for bending, and
    // avoids a division by zero here.
    v.invAww2 = v.HasWarpingStiffness() ? 1.0 / v.Aww2 : 0.0;
}

CTeilquerschnitt::CTeilquerschnitt(const CQuerschnitt* owner_, int index_) : owner(owner_), index(index_) { Reset(); }

// Drops the results of a calculation but keeps the wall elements, which are its input.
void CTeilquerschnitt::Reset()
{
    structure.clear();
    cells.clear();
    matrix.clear();
    values.Reset();
    root = -1;
    m_wallFlow.clear();
    m_cellFlow.clear();
    m_twiceArea.clear();
}

// A section without walls counts as a success and leaves the values as they are. The result is
// false when the system of the cells cannot be solved.
bool CTeilquerschnitt::Calculate()
{
    if (elements.empty())
        return true;
    root = elements[0].nodeI;
    // The lists name each wall at both of its nodes, whichever end comes first, so they remain
    // valid when the walk turns walls round.
    m_elementsAtNode.BuildFromEnds(static_cast<int>(owner->points.size()), static_cast<int>(elements.size()),
                                   [this](int e) { return std::pair(elements[e].nodeI, elements[e].nodeJ); });
    if (!ProcessNodes())
        return false;
    OrderElements();
    FindCells();
    values.closed = 0;
    // FindCells sets used to 1 for the walls of a cell, so the sum is their number, with shared
    // walls counted once.
    for (const CWandelement& e : elements)
        values.closed += e.used;
    values.open = static_cast<int>(elements.size()) - values.closed;
    values.cells = static_cast<int>(cells.size());
    // Without cells the flows stay zero, which lets open sections go through the same steps as
    // closed ones.
    m_wallFlow.assign(elements.size(), 0.0);
    if (!cells.empty() && !SolveCellSystem())
        return false;
    // The order matters from here on: the warping ordinates need the wall flows, the section
    // values need the ordinates, and the static moments need the coordinates that
    // ComputeSectionValues has moved to the centroid.
    DistributeCellShearFlows();
    PropagateWarpingOrdinates();
    ComputeSectionValues();
    ComputeStaticMoments();
    RestoreElementOrder();
    // This comes last because it takes the shear centre from the section values and Sy, Sz and Sw
    // from the static moments.
    values.SetSecondaryTorsion(SecondaryTorsionIntegral(values.yM, values.zM));
    return true;
}

// Walks round a node by rising angle. Without a previous wall it returns the one with the smallest
// angle and counts all walls there; otherwise it returns the next larger angle, or -1 after the
// last. Walls at 0, 90 and 180 degrees come in that order and the search does not start again. The
// comparison is strict, so a wall in the same direction as the previous one is passed over.
int CTeilquerschnitt::NextElementAtNode(int node, int previous, int* count) const
{
    // The angle is that of the direction away from the node, so it does not depend on which end of
    // the wall lies there. A direction without an angle counts as 0.
    auto angleFrom = [&](const CWandelement& e) {
        const int other = e.nodeI == node ? e.nodeJ : e.nodeI;
        const CVkVektor direction(owner->GetPoint(other) - owner->GetPoint(node));
        double angle = 0.0;
        if (direction.GetAngleInPlane(&angle, VkPlaneYZ) == 0)
            angle = 0.0;
        return angle;
    };
    // The start value -1 lies below the angles that occur, so a wall at exactly 0 is found as
    // well.
    const double reference = previous >= 0 ? angleFrom(elements[previous]) : -1.0;
    if (previous < 0 && count != nullptr)
        *count = 0;
    double best = 3 * std::numbers::pi;
    int found = -1;
    for (const int e : m_elementsAtNode.At(node)) {
        const CWandelement& element = elements[e];
        if (previous < 0 && count != nullptr)
            ++*count;
        if (e == previous)
            continue;
        const double angle = angleFrom(element);
        if (angle > reference && angle < best) {
            best = angle;
            found = e;
        }
    }
    return found;
}

// Mitres one outline side of two walls at their common node and returns in x the corner for the
// junction polygon. The outline stores the two ends of side A first and then those of side B.
void CTeilquerschnitt::IntersectOutlines(int e1, int e2, int node, int side1, int side2, CVkPunkt& x)
{
    CWandelement& a = elements[e1];
    CWandelement& b = elements[e2];
    const CVkGerade lineA(a.outline[2 * side1], a.outline[2 * side1 + 1]);
    const CVkGerade lineB(b.outline[2 * side2], b.outline[2 * side2 + 1]);
    CVkPunkt crossing;
    bool accepted = false, inFront = false;
    if (lineA.Intersect(lineB, crossing) != 0) {
        // The parameter is 0 at the corner of nodeI and 1 at that of nodeJ. With the node at
        // nodeI, 0.1 shortens the side and is accepted, -0.1 lengthens it and is accepted but kept
        // out of the polygon, and 1.2 is refused because it lies past the far end.
        double ta = 0.0, tb = 0.0;
        lineA.GetParameter(crossing, &ta, 0);
        lineB.GetParameter(crossing, &tb, 0);
        // A corner may move along its outline but not past the element's other end.
        const bool okA = node == a.nodeJ ? ta > 0.0 : ta < 1.0;
        const bool okB = node == b.nodeJ ? tb > 0.0 : tb < 1.0;
        accepted = okA && okB;
        // The junction polygon takes only a crossing that lies in front of the node on both
        // outlines; one behind it (an outer mitre) would turn the polygon inside out.
        inFront = (node == a.nodeJ ? ta <= 1.0 : ta >= 0.0) && (node == b.nodeJ ? tb <= 1.0 : tb >= 0.0);
    }
    // This must read the old corner of the first wall before the lines below replace it.
    x = accepted && inFront ? crossing : a.outline[CornerAt(a, side1, node)];
    if (accepted) {
        // Both walls receive the same point, so that their outlines meet exactly. Parallel or
        // refused sides keep their corners.
        a.outline[CornerAt(a, side1, node)] = crossing;
        b.outline[CornerAt(b, side2, node)] = crossing;
    }
}

// The sign follows the direction of travel: the unit square (0,0), (1,0), (1,1), (0,1) gives +1
// and the reverse order -1. At least one point must be present.
double CTeilquerschnitt::JunctionArea(const std::vector<CVkPunkt>& points, int count)
{
    // Relative to the first corner, so that plan coordinates far from the origin cost nothing.
    double area = 0.0;
    const CVkPunkt& o = points[0];
    for (int i = 0; i < count; ++i) {
        const CVkPunkt& p = points[i];
        const CVkPunkt& n = points[(i + 1) % count];
        area += (p.y - o.y) * (n.z - o.z) - (n.y - o.y) * (p.z - o.z);
    }
    return area / 2;
}

// Goes round the walls at each node of this partial section, joins neighbouring outlines and
// records the overlap of three or more walls as an area correction.
bool CTeilquerschnitt::ProcessNodes()
{
    const int n = static_cast<int>(elements.size());
    std::vector<CVkPunkt> corners(std::max(n, 4));
    for (int node = 0; node < static_cast<int>(owner->points.size()); ++node) {
        if (owner->points[node].part != index)
            continue;
        int count = 0;
        const int first = NextElementAtNode(node, -1, &count);
        if (first < 0)
            continue;
        CWandelement& firstElement = elements[first];
        const int firstEnd = node == firstElement.nodeI ? 0 : 1;
        double thickest = firstElement.t;
        // The end of a single wall stays free and has nothing to be mitred with.
        firstElement.joined[firstEnd] = count >= 2 ? 1 : 0;
        if (count == 1)
            continue;
        int current = first, k = 0;
        while (k + 1 < count) {
            const int next = NextElementAtNode(node, current, nullptr);
            if (next < 0)
                break;
            ++k;
            const CWandelement& cur = elements[current];
            const CWandelement& nxt = elements[next];
            // The two outline sides that face the gap counter-clockwise from current.
            IntersectOutlines(current, next, node, node == cur.nodeI ? 0 : 1, node == nxt.nodeI ? 1 : 0, corners[k - 1]);
            // The last wall also borders on the first one across the remaining gap. Three walls
            // thus give corners 0 and 1 from the steps and corner 2 from this call; with two walls
            // it handles their second side.
            if (k == count - 1) {
                const bool firstStarts = node == elements[first].nodeI;
                IntersectOutlines(first, next, node, firstStarts ? 1 : 0, node == nxt.nodeI ? 0 : 1, corners[k]);
            }
            CWandelement& nextElement = elements[next];
            nextElement.joined[node == nextElement.nodeI ? 0 : 1] = 1;
            thickest = std::max(thickest, nextElement.t);
            current = next;
        }
        const int walked = k + 1;
        // Two corners enclose no area, so a plain bend needs no correction.
        if (walked > 2) {
            // The overlap of the walls is taken off the area; a polygon of walls that barely
            // overlap may run the other way round, and then takes nothing off. Only rounding
            // beside the square of the walls' thickness is dropped, never a fixed area: a T of
            // 1 mm walls overlaps by 5e-7 typed in metres.
            const double correction = std::min(0.0, -JunctionArea(corners, walked));
            if (!IsNegligible(correction, thickest * thickest))
                elements[first].corr[firstEnd] += correction;
        }
    }
    return true;
}

// Walks the walls breadth-first from the root and turns each so that nodeI is the node it was
// reached from. A wall that ends at a node already reached closes a cell: in a triangle the first
// two walls build the tree and the third closes it. Returns the greatest depth.
int CTeilquerschnitt::OrderElements()
{
    const std::size_t nodes = owner->points.size();
    std::vector<int> depth(nodes, -1);
    std::vector<bool> taken(elements.size(), false);
    structure.clear();
    std::deque<int> queue{root};
    depth[root] = 0;
    int levels = 0;
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        int position = 0;
        for (const int e : m_elementsAtNode.At(node)) {
            CWandelement& element = elements[e];
            // A wall is listed at both of its nodes and would otherwise be walked twice.
            if (taken[e])
                continue;
            taken[e] = true;
            if (element.nodeJ == node)
                element.Reverse();
            element.levelPos = ++position;
            CStrukturelement walked;
            walked.element = e;
            if (depth[element.nodeJ] < 0) {
                depth[element.nodeJ] = depth[node] + 1;
                levels = std::max(levels, depth[element.nodeJ]);
                queue.push_back(element.nodeJ);
            } else {
                walked.cellStart = 1;
            }
            structure.push_back(walked);
        }
    }
    return levels;
}

// Builds one cell for each closing wall, from that wall and the tree paths of its two ends.
bool CTeilquerschnitt::FindCells()
{
    cells.clear();
    const std::size_t nodes = owner->points.size();
    // The element by which the walk reached each node, and the node's depth.
    std::vector<int> parent(nodes, -1), depth(nodes, 0);
    // The walk order guarantees that the depth of nodeI is known before it is used for nodeJ.
    for (const CStrukturelement& s : structure) {
        if (s.cellStart == 0) {
            const CWandelement& e = elements[s.element];
            parent[e.nodeJ] = s.element;
            depth[e.nodeJ] = depth[e.nodeI] + 1;
        }
    }
    for (int i = 0; i < static_cast<int>(structure.size()); ++i) {
        if (structure[i].cellStart == 0)
            continue;
        // The closing wall runs from a to b; the cell returns from b to a along the walk.
        CZelle cell;
        cell.first = i;
        auto addWall = [&](int element, int sign) {
            StcZellenwand wall;
            wall.nodeA = elements[element].nodeI;
            wall.nodeB = elements[element].nodeJ;
            wall.sign = sign;
            wall.element = element;
            cell.walls.push_back(wall);
        };
        const int closing = structure[i].element;
        addWall(closing, 1);
        int b = elements[closing].nodeJ, a = elements[closing].nodeI;
        std::vector<int> down;
        // The deeper end climbs towards the root until both ends meet, which they must do since
        // both paths lead there. Walls on the side of b are passed against their direction and get
        // -1. Those on the side of a are collected first, because they are met in the wrong order.
        while (a != b) {
            if (depth[b] >= depth[a]) {
                addWall(parent[b], -1);
                b = elements[parent[b]].nodeI;
            } else {
                down.push_back(parent[a]);
                a = elements[parent[a]].nodeI;
            }
        }
        // Reversed, these walls lead from the meeting point back to a and close the ring.
        for (auto it = down.rbegin(); it != down.rend(); ++it)
            addWall(*it, 1);
        cells.push_back(std::move(cell));
    }
    // Walls that lie in several cells are marked in each.
    std::vector<int> cellCount(elements.size(), 0);
    for (const CZelle& cell : cells) {
        for (const StcZellenwand& wall : cell.walls)
            ++cellCount[wall.element];
    }
    for (CZelle& cell : cells) {
        for (StcZellenwand& wall : cell.walls) {
            wall.shared = cellCount[wall.element] > 1 ? 1 : 0;
            elements[wall.element].used = 1;
        }
    }
    for (CStrukturelement& s : structure)
        s.shared = cellCount[s.element] > 1 ? 1 : 0;
    return true;
}

// Solves for the cell flows that give every cell the same twist, and sums up the torsion constant
// of the closed cells. A square cell with sides of 2 m and t = 0.2 has the flexibility 4 * 10 = 40
// and twice the area 8, so its flow is 8 / 40 = 0.2 and ITc is 8 * 0.2 = 1.6.
bool CTeilquerschnitt::SolveCellSystem()
{
    const int n = static_cast<int>(cells.size());
    matrix.assign(static_cast<std::size_t>(n) * n, 0.0);
    m_twiceArea.assign(n, 0.0);
    m_cellFlow.assign(n, 0.0);
    std::vector<double> flexibility(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
        flexibility[e] = Flexibility(elements[e]);
    for (int c = 0; c < n; ++c) {
        // Twice the enclosed area: the swept areas of the walls about the reference point.
        double twiceArea = 0.0;
        for (const StcZellenwand& wall : cells[c].walls) {
            const auto& p = elements[wall.element].points;
            // First and last point suffice for a straight wall. The choice of the reference point
            // cancels out round a closed ring.
            twiceArea += wall.sign * (p.front().y * p.back().z - p.back().y * p.front().z);
        }
        if (twiceArea <= 0.0) {
            twiceArea = -twiceArea;
            // Turning all signs gives the cells one common sense of rotation, so that neighbours
            // pass a shared wall in opposite directions.
            for (StcZellenwand& wall : cells[c].walls)
                wall.sign = -wall.sign;
        }
        m_twiceArea[c] = twiceArea;
    }
    for (int c = 0; c < n; ++c) {
        for (int d = c; d < n; ++d) {
            double f = 0.0;
            for (const StcZellenwand& wc : cells[c].walls) {
                for (const StcZellenwand& wd : cells[d].walls) {
                    // On the diagonal the signs cancel and the sum is the flexibility of the whole
                    // ring. Beside it only shared walls count, negative where the two cells run
                    // against each other.
                    if (wc.element == wd.element)
                        f += wc.sign * wd.sign * flexibility[wc.element];
                }
            }
            matrix[c * n + d] = matrix[d * n + c] = f;
        }
    }
    // From here on the matrix holds its inverse, which ComputeStaticMoments uses again.
    if (!InvertMatrix(n))
        return false;
    values.ITc = 0.0;
    for (int c = 0; c < n; ++c) {
        double q = 0.0;
        for (int d = 0; d < n; ++d)
            q += matrix[c * n + d] * m_twiceArea[d];
        m_cellFlow[c] = q;
        values.ITc += m_twiceArea[c] * q;
    }
    // A wall carries the flows of every cell it lies in.
    for (const CZelle& cell : cells) {
        // The index follows from the address of the cell, which works because a vector stores its
        // elements in one block.
        const double q = m_cellFlow[&cell - cells.data()];
        for (const StcZellenwand& wall : cell.walls)
            m_wallFlow[wall.element] += wall.sign * q;
    }
    return true;
}

// Replaces the matrix by its inverse in place. If a pivot is practically zero it shows a message
// and returns false, leaving a partly changed matrix.
bool CTeilquerschnitt::InvertMatrix(int n)
{
    // Gauss-Jordan exchange steps; the flexibility matrix is symmetric positive definite, so
    // the diagonal pivots need no search.
    std::vector<double>& f = matrix;
    for (int p = 0; p < n; ++p) {
        const double pivot = f[p * n + p];
        if (std::abs(pivot) <= 1e-15) {
            Messages().ShowStop(FormatText(2019, owner->OwnerName()));
            return false;
        }
        // The remaining entries come first because they need the old pivot row and column; those
        // are rescaled next and the pivot itself is replaced last.
        for (int i = 0; i < n; ++i) {
            if (i == p)
                continue;
            for (int j = 0; j < n; ++j) {
                if (j != p)
                    f[i * n + j] -= f[i * n + p] * f[p * n + j] / pivot;
            }
        }
        for (int j = 0; j < n; ++j) {
            if (j != p)
                f[p * n + j] = -f[p * n + j] / pivot;
        }
        for (int i = 0; i < n; ++i) {
            if (i != p)
                f[i * n + p] /= pivot;
        }
        f[p * n + p] = 1.0 / pivot;
    }
    return true;
}

// Scales the flows to a torsional moment of one. In the square cell above, 0.2 / 1.6 = 0.125,
// which is one over twice the enclosed area. Open sections get 0.
void CTeilquerschnitt::DistributeCellShearFlows()
{
    for (std::size_t e = 0; e < elements.size(); ++e)
        elements[e].q = values.ITc > 0.0 ? m_wallFlow[e] / values.ITc : 0.0;
}

void CTeilquerschnitt::PropagateWarpingOrdinates()
{
    // Each element starts with the ordinate of the node it was reached from; along it the
    // ordinate grows by the swept area less the circulation of the cell flows.
    std::vector<double> nodeW(owner->points.size(), 0.0);
    for (const CStrukturelement& s : structure) {
        CWandelement& e = elements[s.element];
        // The walk order ensures that an earlier wall has already set this ordinate, or that it is
        // the root with 0.
        const double w0 = nodeW[e.nodeI];
        const double flow = m_wallFlow[s.element];
        const CEinheitsverschiebung first = e.points.front();
        double circulation = 0.0;
        for (std::size_t k = 0; k < e.points.size(); ++k) {
            CEinheitsverschiebung& p = e.points[k];
            // Openings add to the circulation as well, with their ideal thickness.
            if (k > 0)
                circulation += flow * Distance(e.points[k - 1], p) / p.t;
            p.w = w0 + first.y * p.z - p.y * first.z - circulation;
        }
        // A closing wall must not overwrite its end node, which the walk reached before. In a
        // single cell both ways agree anyway: the square sweeps 8 and loses 0.2 * 40 = 8.
        if (s.cellStart == 0)
            nodeW[e.nodeJ] = e.points.back().w;
    }
}

// Integrates twice over the walls, first for area and centroid and then for the second moments.
// The reset clears all values, so those known from the cells are saved before it and put back.
void CTeilquerschnitt::ComputeSectionValues()
{
    StcQuerschnittswerte& v = values;
    const double ITc = v.ITc;
    const int closed = v.closed, open = v.open, cellCount = v.cells;
    v.Reset();
    v.ITc = ITc;
    v.closed = closed;
    v.open = open;
    v.cells = cellCount;
    auto forEachSegment = [this](auto&& visit) {
        for (CWandelement& e : elements) {
            // Points come in pairs: 0 to 1 is wall, 1 to 2 an opening, 2 to 3 wall again. The step
            // of 2 leaves the openings out.
            for (std::size_t k = 1; k < e.points.size(); k += 2)
                visit(e.points[k - 1], e.points[k]);
        }
    };
    // The corrections are zero or negative and reduce only An; A keeps the full wall lengths.
    double An = 0.0;
    for (const CWandelement& e : elements)
        An += e.corr[0] + e.corr[1];
    forEachSegment([&](const CEinheitsverschiebung& a, const CEinheitsverschiebung& b) {
        const double L = Distance(a, b), t = b.t;
        v.A += L * t;
        v.yS += ProductIntegral(L, t, a.y, b.y, 1, 1);
        v.zS += ProductIntegral(L, t, a.z, b.z, 1, 1);
        v.wm += ProductIntegral(L, t, a.w, b.w, 1, 1);
        v.ITo += L * t * t * t / 3;
    });
    v.An = An + v.A;
    if (v.A > 0.0) {
        v.yS /= v.A;
        v.zS /= v.A;
        v.wm /= v.A;
    }
    // The points themselves are moved, so everything after this reads coordinates from the
    // centroid and ordinates with mean zero, while yS and zS keep the position in the input
    // coordinates.
    for (CWandelement& e : elements) {
        for (CEinheitsverschiebung& p : e.points) {
            p.y -= v.yS;
            p.z -= v.zS;
            p.w -= v.wm;
        }
    }
    forEachSegment([&](const CEinheitsverschiebung& a, const CEinheitsverschiebung& b) {
        const double L = Distance(a, b), t = b.t;
        v.Ayy += ProductIntegral(L, t, a.y, b.y, a.y, b.y);
        v.Azz += ProductIntegral(L, t, a.z, b.z, a.z, b.z);
        v.Aww += ProductIntegral(L, t, a.w, b.w, a.w, b.w);
        v.Ayz += ProductIntegral(L, t, a.y, b.y, a.z, b.z);
        v.Ayw += ProductIntegral(L, t, a.y, b.y, a.w, b.w);
        v.Azw += ProductIntegral(L, t, a.z, b.z, a.w, b.w);
    });
    FinishSectionValues(v);
}

// Integrates the static moments as if each cell were cut open, and then adds to each cell the
// constant flow that closes the cuts again.
void CTeilquerschnitt::ComputeStaticMoments()
{
    // Open walls first: from the far ends of the walk back to its start; a closing wall is cut
    // at its end node.
    for (auto s = structure.rbegin(); s != structure.rend(); ++s) {
        CWandelement& e = elements[s->element];
        CEinheitsverschiebung& last = e.points.back();
        last.Sy = last.Sz = last.Sw = 0.0;
        if (s->cellStart == 0) {
            // The walls that leave the end node hand over their start values. Going backwards
            // through the walk, these have already been computed.
            for (const int c : m_elementsAtNode.At(e.nodeJ)) {
                const CWandelement& child = elements[c];
                if (&child != &e && child.nodeI == e.nodeJ) {
                    last.Sy += child.points.front().Sy;
                    last.Sz += child.points.front().Sz;
                    last.Sw += child.points.front().Sw;
                }
            }
        }
        // The moment falls from the end towards the start by the integral over the segment. From a
        // free end with y = 3 to y = 1 over 2 m with t = 0.5, Sy becomes 0 - 2 * 0.5 * 2 = -2.
        for (int k = static_cast<int>(e.points.size()) - 1; k >= 1; k -= 2) {
            CEinheitsverschiebung& b = e.points[k];
            CEinheitsverschiebung& a = e.points[k - 1];
            const double L = Distance(a, b), t = b.t;
            a.Sy = b.Sy - ProductIntegral(L, t, b.y, a.y, 1, 1);
            a.Sz = b.Sz - ProductIntegral(L, t, b.z, a.z, 1, 1);
            a.Sw = b.Sw - ProductIntegral(L, t, b.w, a.w, 1, 1);
            if (k >= 3) {
                // The opening before the segment carries no wall.
                CEinheitsverschiebung& before = e.points[k - 2];
                before.Sy = a.Sy;
                before.Sz = a.Sz;
                before.Sw = a.Sw;
            }
        }
    }
    const int n = static_cast<int>(cells.size());
    if (n == 0)
        return;
    // Circulations that make the walls of every cell compatible.
    std::vector<double> cy(n, 0.0), cz(n, 0.0), cw(n, 0.0);
    // Sums S / t along each ring, which is the gap that remains at the cut.
    for (int c = 0; c < n; ++c) {
        for (const StcZellenwand& wall : cells[c].walls) {
            const auto& p = elements[wall.element].points;
            for (int k = static_cast<int>(p.size()) - 1; k >= 1; --k) {
                const double L = Distance(p[k - 1], p[k]), t = p[k].t;
                cy[c] += wall.sign * p[k].Sy * L / t;
                cz[c] += wall.sign * p[k].Sz * L / t;
                cw[c] += wall.sign * p[k].Sw * L / t;
                // Within a wall segment S also changes along the length, and integrating the
                // linear ordinate twice gives this term. Across an opening S is constant, so the
                // first term is enough.
                if (k % 2 == 1) {
                    cy[c] -= wall.sign * (2 * p[k].y + p[k - 1].y) / 6 * L * L;
                    cz[c] -= wall.sign * (2 * p[k].z + p[k - 1].z) / 6 * L * L;
                    cw[c] -= wall.sign * (2 * p[k].w + p[k - 1].w) / 6 * L * L;
                }
            }
        }
    }
    // The shifts are collected for each wall first, since a shared wall receives one from each of
    // its cells.
    std::vector<double> shiftY(elements.size(), 0.0), shiftZ(elements.size(), 0.0), shiftW(elements.size(), 0.0);
    for (int c = 0; c < n; ++c) {
        double qy = 0.0, qz = 0.0, qw = 0.0;
        for (int d = 0; d < n; ++d) {
            qy += matrix[c * n + d] * cy[d];
            qz += matrix[c * n + d] * cz[d];
            qw += matrix[c * n + d] * cw[d];
        }
        for (const StcZellenwand& wall : cells[c].walls) {
            shiftY[wall.element] += wall.sign * qy;
            shiftZ[wall.element] += wall.sign * qz;
            shiftW[wall.element] += wall.sign * qw;
        }
    }
    for (std::size_t e = 0; e < elements.size(); ++e) {
        for (CEinheitsverschiebung& p : elements[e].points) {
            p.Sy -= shiftY[e];
            p.Sz -= shiftZ[e];
            p.Sw -= shiftW[e];
        }
    }
}

// Turns back the walls that the walk had reversed, so that their ends match the input again.
void CTeilquerschnitt::RestoreElementOrder()
{
    for (CWandelement& e : elements) {
        if (e.reversed != 0)
            e.Reverse();
    }
}

// Integrates the square of the warping static moment over t, with the pole moved to yM and zM.
double CTeilquerschnitt::SecondaryTorsionIntegral(double yM, double zM) const
{
    double sum = 0.0;
    for (const CWandelement& e : elements) {
        for (std::size_t k = 1; k < e.points.size(); k += 2) {
            const CEinheitsverschiebung& a = e.points[k - 1];
            const CEinheitsverschiebung& b = e.points[k];
            const double L = Distance(a, b), t = b.t;
            // A segment without length adds nothing and would cause a division by zero below.
            if (L <= 0.0)
                continue;
            const double wa = a.w - a.z * yM + a.y * zM, wb = b.w - b.z * yM + b.y * zM;
            const double S1 = b.Sw - b.Sz * yM + b.Sy * zM;
            // Measured from b, the moment is S1 - ca * x - cb * x * x; the sum below is the exact
            // integral of its square from 0 to L.
            const double ca = wb * t, cb = (wa - wb) * t / (2 * L);
            sum += (S1 * S1 * L - S1 * ca * L * L + (ca * ca - 2 * S1 * cb) * L * L * L / 3 + ca * cb * L * L * L * L / 2
                    + cb * cb * std::pow(L, 5) / 5)
                   / t;
        }
    }
    return sum;
}
