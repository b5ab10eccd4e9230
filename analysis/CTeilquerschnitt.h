#pragma once
// One connected group of walls of a cross-section: its wall elements, the closed cells of its
// wall system with their St. Venant shear flows, and its section values.

#include "CStrukturelement.h"
#include "CWandelement.h"
#include "StcAdjacency.h"
#include "StcQuerschnittswerte.h"

#include <vector>

class CQuerschnitt;

class CTeilquerschnitt
{
public:
    CTeilquerschnitt(const CQuerschnitt* owner_, int index_);
    virtual ~CTeilquerschnitt() = default;

    // Empties what the solver builds and zero-fills the values. The wall elements stay: the
    // owner builds the elements of its next calculation in their place
    // (CQuerschnitt::BuildWallElements), so that their storage is taken once, not anew by every
    // calculation.
    void Reset();

    // Solves the partial cross-section once its wall elements are built: cells, shear flows,
    // warping ordinates, section values, first moments. Coordinates of the points, the centre
    // and the pole are relative to the cross-section's reference point until the cross-section
    // moves the values block to the plan origin. False after message 2018 or 2019.
    bool Calculate();

    // Mitres the outlines, marks joined ends and books the junction corrections.
    bool ProcessNodes();
    // The next element around a node counter-clockwise after previous (-1: the first);
    // with previous -1, count receives the number of elements at the node.
    int NextElementAtNode(int node, int previous, int* count) const;
    // Intersects one outline side of each element at a node and moves both corners to the
    // crossing, unless it lies beyond an element's far end. x is the point for the junction
    // polygon: the crossing when it also lies in front of the node on both outlines, else
    // e1's corner as it was.
    void IntersectOutlines(int e1, int e2, int node, int side1, int side2, CVkPunkt& x);
    // Signed area of the polygon through the points.
    static double JunctionArea(const std::vector<CVkPunkt>& points, int count);

    // Breadth-first walk from the start node of element 0; turns each element to start at
    // the node from which it was reached. Returns the number of levels.
    int OrderElements();
    // One cell per wall that closes a loop of the walk.
    bool FindCells();
    bool SolveCellSystem();
    // Inverts the n x n flexibility matrix in place; false after message 2019.
    bool InvertMatrix(int n);
    void DistributeCellShearFlows();
    void PropagateWarpingOrdinates();
    void ComputeSectionValues();
    void ComputeStaticMoments();
    void RestoreElementOrder();
    // Integral of the squared first moment of the warping ordinate about the shear centre
    // (yM, zM relative to the reference point), divided by t, over all walls.
    double SecondaryTorsionIntegral(double yM, double zM) const;

    double GetCellShearFlow(int cell) const { return m_cellFlow[cell]; }

    const CQuerschnitt* owner;
    int index;
    std::vector<CWandelement> elements;
    std::vector<CStrukturelement> structure;
    std::vector<CZelle> cells;
    std::vector<double> matrix; // the inverse flexibility matrix of the cells, row by row
    StcQuerschnittswerte values;
    int root = -1; // wall point where the walk starts: the ordinates count from it

private:
    // The elements at each wall point in index order, built once per calculation for the walks
    // around nodes and along the walls.
    StcAdjacency m_elementsAtNode;
    // Per wall element: the shear flow per unit twist (in its current direction).
    std::vector<double> m_wallFlow;
    std::vector<double> m_cellFlow;
    std::vector<double> m_twiceArea;
};

// The principal angle, shear centre, principal values and second normalisation of a block
// whose second moments are known; a degenerate determinant puts the shear centre at the
// centroid.
void FinishSectionValues(StcQuerschnittswerte& v);

// Integral over a segment of length L and thickness t of the product of two quantities that
// vary linearly from a to b and from c to d.
inline double ProductIntegral(double L, double t, double a, double b, double c, double d)
{
    return L * t * ((2 * a + b) * c + (2 * b + a) * d) / 6;
}
