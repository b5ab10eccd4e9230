#pragma once
// The wall element of one wall axis: its points along the axis, broken at the openings, its
// wall outline, and what the solver leaves in it (shear flow, warping ordinates, first moments).

#include "geometry/CVkPunkt.h"

#include <vector>

class CQuerschnitt;

// One point of a wall element. y and z are relative to the cross-section's reference point
// while the elements are built, and relative to the centroid of the partial cross-section once
// it is solved. w is the unit warping ordinate with the pole at the reference point
// (CQuerschnitt::GetReferencePoint), less the mean of its partial cross-section. Sy, Sz, Sw are
// the first moments of y, z and w of the wall behind the point, negated beyond it, so that
// they grow along the element by the integral of the quantity times t.
class CEinheitsverschiebung
{
public:
    double t = 0.0; // thickness of the segment that ends at this point
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
    double Sy = 0.0;
    double Sz = 0.0;
    double Sw = 0.0;
};

class CWandelement
{
public:
    CWandelement() = default;
    CWandelement(const CWandelement&) = default;
    CWandelement(CWandelement&&) noexcept = default;
    CWandelement& operator=(const CWandelement&) = default;
    CWandelement& operator=(CWandelement&&) noexcept = default;
    virtual ~CWandelement() = default;

    // Every field to its value of a new element; the point list is emptied but keeps its
    // storage, so that an element built anew in its place takes no memory for its points.
    void Init();
    // The four outline corners from the nodes' plan points and the thickness.
    void BuildOutline(const CQuerschnitt& section);
    // Turns the element: nodes, flags, corrections, outline and points swap ends, each
    // segment keeps its thickness and the first moments change sign.
    void Reverse();
    // The wall segment (start point index) that holds the relative position s along the
    // element, with the relative position inside that segment; -1 when none holds it.
    int LocateSegment(double s, double& local) const;

    // Outline corners in the order side A start, side A end, side B start, side B end; side A
    // lies t/2 to the left of the direction from nodeI to nodeJ.
    enum { ACornerStart = 0, ACornerEnd = 1, BCornerStart = 2, BCornerEnd = 3 };

    int axis = 0;
    int nodeI = 0, nodeJ = 0; // wall point indices of the start and end node
    double t = 0.0;
    double L = 0.0; // axis length, openings included
    CVkPunkt outline[4] = {VkOrigin, VkOrigin, VkOrigin, VkOrigin};
    int joined[2] = {0, 0};      // another element meets at the start / end node
    double corr[2] = {0.0, 0.0}; // net-area correction booked at the start / end node
    double q = 0.0;              // St. Venant shear flow per unit torsion moment carried by the cells
    std::vector<CEinheitsverschiebung> points;
    int order = 0;    // position at creation + 1
    int levelPos = 0; // 1-based position within its breadth-first level
    int used = 0;     // 1 when the wall belongs to a closed cell
    int reversed = 0; // 1 while turned against its axis
};
