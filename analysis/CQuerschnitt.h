#pragma once
// One thin-walled cross-section of a bracing system in plan: the typed wall points, wall axes
// and wall openings, and the results of its calculation (partial cross-sections, section
// values, extreme unit stresses). Only the input and the valid flag go into the project file.

#include "CTeilquerschnitt.h"
#include "CWandpunkt.h"
#include "StcAdjacency.h"
#include "StcQuerschnittswerte.h"
#include "StcSpannungExtremwert.h"

#include "geometry/BinaryFile.h"
#include "geometry/CVkPunkt.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CAnalysisOwner;
class CComposer;
class CDBAusgabe;
class CGeoDrawing;
class CVkGerade;

class CQuerschnitt
{
public:
    // Number of unit-stress kinds, in the order Nx, My, Mz, Mw, Vy, Vz, MTr, MTw.
    static constexpr int UnitStressKinds = 8;
    // Where the search for the shortest axis starts: longer than any axis.
    static constexpr double ShortestAxisStart = 1e12;

    CQuerschnitt();
    CQuerschnitt(const CQuerschnitt& other);
    virtual ~CQuerschnitt();
    CQuerschnitt& operator=(const CQuerschnitt& other)
    {
        Copy(other);
        return *this;
    }

    void Init(const CAnalysisOwner* owner_);
    void ClearResults();
    // Copies owner and input rows; the receiver's results count as stale (valid := 0).
    void Copy(const CQuerschnitt& other);
    // Tolerant comparison of the input rows only.
    virtual bool operator==(const CQuerschnitt& other) const;
    virtual bool operator!=(const CQuerschnitt& other) const { return !(*this == other); }

    bool IsPointIndexValid(int index) const;
    bool IsAxisIndexValid(int index) const;
    // The point (0, y, z) of a wall point; the index is not checked.
    CVkPunkt GetPoint(int index) const;
    // The start (end 0) or end (end 1) point of a wall axis; the indices are not checked.
    CVkPunkt GetAxisEndPoint(int axis, int end) const;
    // The wall element of an axis, or nullptr without valid results or for a bad index.
    const CWandelement* GetWallElement(int axis) const;
    // The partial cross-section of an axis, or -1 without valid results or for a bad index.
    int GetPartOfAxis(int axis) const;
    // The wall axis of wall element e of partial cross-section p, or -1 for bad indices.
    int GetAxisOfElement(int p, int e) const;
    // The direction of a wall axis in the plan, in degrees; 0 for an axis without one. The
    // index is not checked.
    double GetAxisAngleDegrees(int axis) const;

    // The cross-section block of the project file.
    void Save(CBinaryWriter& writer) const;
    bool Load(CBinaryReader& reader, int version);

    // Editing of the input rows; the valid flag stays as it is, and every index held by a row
    // keeps pointing at the same row. 2007 when memory runs out.
    bool AddPoint(const CWandpunkt& point);
    // Removes axis k with its openings.
    bool DeleteAxis(int k);
    // Inserts a copy of axis k before it; its openings stay with the copied axis at k + 1.
    bool DuplicateAxis(int k);
    // Ends axis k and starts axis k + 1 at wall point p (after DuplicateAxis(k): a split).
    void SplitAxisAt(int k, int p);
    // Removes wall point i; the axes that used it use wall point j instead.
    bool MergePoints(int i, int j);

    // Checks the input and shows the message of the first fault; changes nothing.
    bool CheckInput() const;

    // Computes every result from the input; false after the message of the first failure.
    bool Calculate(const CAnalysisOwner* owner_);
    // Whether the results are valid and give unit stresses: the section bends about every
    // axis. Walls on one line (or parallel walls without a partial cross-section joining
    // them) do not bend across it; their section values stand, their stresses cannot exist.
    // That is sound input, not a fault: such a section is calculated without a message.
    bool HasUnitStresses() const { return valid != 0 && values.HasBendingStiffness(); }
    // The owning record's name, for messages; empty without an owner.
    std::string OwnerName() const;
    // Whether the section values of the whole and of its parts and the unit stresses are all
    // finite numbers.
    bool HasFiniteResults() const;
    // Gives its partial cross-section index to every wall point joined to the point; pointAxes
    // lists the wall axes at each wall point.
    void SpreadPartIndex(int point, const StcAdjacency& pointAxes);
    bool BuildWallElements();
    // The unit stresses of the eight kinds (Nx, My, Mz, Mw, Vy, Vz, MTr, MTw) at the relative
    // position s of wall element e of partial cross-section p; false, out untouched, for bad
    // indices, a position outside the element or a degenerate determinant.
    bool GetUnitStresses(int p, int e, double s, double out[UnitStressKinds]) const;
    void FindUnitStressExtremes();
    void SetUnitStressExtreme(StcEinheitsspannungExtremwert& record, int p, int e, double s, double value);
    // The extreme normal, shear and St. Venant shear stresses (minimum, maximum each) under
    // the normal forces of the partial cross-sections and the internal forces in the order
    // Vy, Vz, MT, My, Mz, Mw, MTr, MTw; max (normal, shear) is raised, never reset. A pair
    // that finds no position keeps no value (HasValue false).
    void FindStressExtremes(std::span<const double> Nx, const double forces[8], StcSpannungExtremwert out[6],
                            double max[2]) const;
    // Records a place and its value as an extreme; the contributions only where the value is not
    // negligible.
    static void SetStressExtreme(StcSpannungExtremwert& record, int p, int e, double s, double value,
                                 const double contributions[4]);
    // The protocol tables: part 0 the input tables, part 1 the section values (only while the
    // results are valid); any other part writes nothing.
    void PrintTables(const CDBAusgabe& protocol, CComposer& composer, int part) const;

    // The point about which the calculation works (the point data's y, z and w refer to it).
    CVkPunkt GetReferencePoint() const;

    // Drawings, recorded into the display list of g through its input matrix. Each input row
    // drawn in a group gets that group's index in its graphic field, every other row -1.
    void Draw(CGeoDrawing* g);
    // One group (kind 4) per bundle member: the points carry their member's position as number.
    void DrawByMember(CGeoDrawing* g);
    void DrawWallPoint(int i, CGeoDrawing* g);
    void DrawWallAxis(int k, CGeoDrawing* g);
    void DrawOpening(int o, CGeoDrawing* g, const CVkGerade& axisLine);
    void DrawAxesAndCentres(CGeoDrawing* g);
    // Unit stresses of one kind (Nx, My, Mz, Mw, Vy, Vz, MTr, MTw) as ordinates along x.
    void DrawUnitStresses(CGeoDrawing* g, int kind, double scale) const;
    // Normal (kind 0) or shear (kind 1) stresses under the normal forces per partial
    // cross-section and the forces Vy, Vz, MT, My, Mz, Mw, MTr, MTw, with the extremes of ext.
    void DrawStresses(CGeoDrawing* g, int kind, std::span<const double> Nx, const double forces[8],
                      const StcSpannungExtremwert ext[6], double scale) const;
    // The walls as vertical faces from x0 to x0 + h; min and max grow to take their corners.
    void DrawExtruded(CGeoDrawing* g, double x0, double h, CVkPunkt& min, CVkPunkt& max) const;

    const CAnalysisOwner* owner = nullptr;
    std::vector<CWandpunkt> points;
    std::vector<CWandachse> axes;
    std::vector<CWandoeffnung> openings;
    std::vector<std::unique_ptr<CTeilquerschnitt>> parts;
    std::uint32_t valid = 0;
    StcQuerschnittswerte values;
    // For each unit-stress kind the minimum, then the maximum.
    StcEinheitsspannungExtremwert extremes[2 * UnitStressKinds];
    double largestUnitStress = 0.0;
    double shortestAxis = ShortestAxisStart;

private:
    // Every input row's graphic field to -1, so that a row left out of a drawing names no group.
    void ForgetGroups();
    // Room in the drawing's lists for all that Draw and DrawByMember record.
    void ReserveDrawing(CGeoDrawing* g) const;
    void PrintInputTables(const CDBAusgabe& protocol, CComposer& composer) const;
    void PrintSectionValues(const CDBAusgabe& protocol, CComposer& composer) const;
    bool CheckPoints() const;
    bool CheckAxes() const;
    bool CheckAxisPairs() const;
    // The tests of two axes k < j in their order; false after the message of the first fault.
    bool CheckAxisPair(int k, int j) const;
    bool CheckOpenings() const;
    bool CheckOpeningPlaces() const;
    // An opening's place on its axis: the distance a of its start, its width b, its index.
    struct StcOpeningPlace
    {
        double a;
        double b;
        int opening;
    };
    // The places of the openings of every axis, each list sorted by the distance a.
    std::vector<std::vector<StcOpeningPlace>> SortedOpenings() const;
    bool CalculateParts();
    // Calls visit(p, e, element, k, d0, length) for every wall segment (points k, k + 1) of
    // every element, d0 being the distance of point k from the element's first point.
    template <class Visit>
    void ForEachSegment(Visit&& visit) const;
    // The diagram along all walls: unit stresses of the kind when forces is null, else the
    // normal (kind 0) or shear stresses under Nx and forces. Value labels in format.
    void DrawDiagram(CGeoDrawing* g, int kind, double scale, int division, std::span<const double> Nx,
                     const double* forces, const char* format) const;
    // The ordinate of one extreme in the colour; nothing for a position that does not exist.
    void DrawExtremeOrdinate(CGeoDrawing* g, int p, int e, double s, double value, double scale,
                             std::uint32_t color) const;
    // The line from the first to the last point of wall element e of partial p, in plan
    // coordinates; false for bad indices or an element without points.
    bool GetElementLine(int p, int e, CVkGerade& line) const;

    // Reference point inside the cross-section and the shear centre relative to it.
    double m_refY = 0.0, m_refZ = 0.0;
    double m_yM = 0.0, m_zM = 0.0;
    // A wall segment with what a stress search needs of it.
    struct StcSegment
    {
        int part = 0, element = 0;
        double d0 = 0.0, length = 0.0, L = 0.0, t = 0.0; // L the element's length
        double s[2] = {};                                  // relative positions of both ends
        bool found[2] = {};                                // false where an end has no unit stresses
        // The force-free factors of the linear equations for the places of the shear extremes
        // of Vy, Vz and MTw: slope and value at the segment's start, without t^2 / det.
        double slope[3] = {}, offset[3] = {};
        // How far the middle of the shear stress lies above the chord between its end values,
        // per unit of Vy, Vz and MTw (the shear stress is a parabola along the segment), and the
        // room for rounding per unit of |Vy|, |Vz| and |MTw|: 0 for a segment without an inner
        // place, infinite where its ends do not bound it.
        double sag[3] = {}, slack[3] = {};
    };
    // Consecutive segments [first, last), of the partial cross-sections from firstPart to
    // lastPart.
    struct StcSegmentRun
    {
        int first = 0, last = 0;
        int firstPart = 0, lastPart = 0;
    };
    // What every stress search under internal forces needs of the wall segments, found once per
    // calculation.
    struct StcStressTable
    {
        // In the order of ForEachSegment.
        std::vector<StcSegment> segments;
        // The unit stresses at both ends of every segment, one array per kind, at index
        // 2 * segment + end (NaN where an end has none).
        std::array<std::vector<double>, UnitStressKinds> endStresses;
        // The runs in which a search bounds the stresses, and for every run, one array per kind:
        // the least and the greatest unit stress at the ends of its segments that have unit
        // stresses, the least and the greatest sag and the greatest slack of its segments.
        std::vector<StcSegmentRun> runs;
        std::array<std::vector<double>, UnitStressKinds> runLow, runHigh;
        std::array<std::vector<double>, 3> runSagLow, runSagHigh, runSlack;

        void Clear();
    };
    StcStressTable m_stressTable;
    // The runs of the stress table with their ranges, from its segments.
    void BuildSegmentRuns();
    class CStressSearch;
    // The sag and the slack of the shear stress inside a segment from point P0 to P1.
    void ShearSag(const CEinheitsverschiebung& P0, const CEinheitsverschiebung& P1, StcSegment& segment) const;
    // The partial cross-sections of the last calculation while the results are cleared, taken
    // up again by the next calculation with the storage of their wall elements.
    std::vector<std::unique_ptr<CTeilquerschnitt>> m_spareParts;
};
