#pragma once
// The bar of a load case or combination: the building's bracing system as one cantilever
// clamped at x = 0 and free at x = H, its loads, its bar sections with the internal forces and
// extreme wall stresses along the height.

#include "ProjectContext.h"
#include "StcSpannungExtremwert.h"

#include "geometry/BinaryFile.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

class CAnalysisOwner;
class CComposer;
class CDBAusgabe;
class CGeoDrawing;
class CQuerschnitt;
class CVkPunkt;
struct StcTorsionSection;

// The largest magnitude of a value that a load places (its point value, qa or qe times its
// factor) and of the self-weight factor that the bar accepts. A result sums over the loads and
// the storeys (below 1e10 loads, 1e7 storeys of at least 1 m) such values times at most four
// lengths within 2 MaxLength (a bimoment of a line load's torsion: q, lever, two heights),
// which stays below 1e100 * 1e17 * 1.6e29; a stress multiplies that by a unit stress, below 1e81
// for any cross-section of fewer than 1e9 walls that passes its check. So every result stays
// below 1e228, far from the largest double, 1.8e308.
inline constexpr double MaxLoadMagnitude = 1e100;
// Whether a placed value or a factor lies within MaxLoadMagnitude of 0; false for NaN and
// infinities.
inline bool IsSaneLoad(double value) { return std::abs(value) <= MaxLoadMagnitude; }

// One load. Vertical types: 0 Fx, 1 Mx, 2 Mw, 3 qx; horizontal types: 0 Fy, 1 Fz, 2 My, 3 Mz,
// 4 qy, 5 qz.
class CEinwirkung
{
public:
    // Sets the defaults below.
    void Init() { *this = CEinwirkung(); }
    void Copy(const CEinwirkung& other) { *this = other; }
    // Type, storeys and wall exactly, the values within 1e-6; member and graphic are ignored.
    bool operator==(const CEinwirkung& other) const;
    bool operator!=(const CEinwirkung& other) const { return !(*this == other); }

    // The 92-byte file record (everything but graphic).
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    // Whether every value that the load of mode 0 (vertical) or another mode (horizontal) uses,
    // times its factor, lies within MaxLoadMagnitude.
    bool HasSaneMagnitude(int mode) const;

    // The load types of mode 0 (vertical: 0 to 3) and of another mode (horizontal: 0 to 5).
    static constexpr int VerticalTypeCount = 4;
    static constexpr int HorizontalTypeCount = 6;
    static bool IsKnownType(int mode, int type)
    {
        return type >= 0 && type < (mode == 0 ? VerticalTypeCount : HorizontalTypeCount);
    }

    // Whether a load of the row's type (row 0: any; else type + 1) in mode 0 (vertical) or
    // another mode (horizontal) uses input column 0 value, 1 qa, 2 qe, 3 storeyFrom / x,
    // 4 storeyTo / y, 5 wall / z, 6 a, 7 L; 1.0 or 0.0, and 0.0 for a row outside the mode's
    // own rows, whatever the row.
    static double GetComponentFlag(int mode, int row, int column);
    // The flag table's row of a load type: type + 1, and a row outside the table for a type read
    // from a file that has no row.
    static int TypeRow(int type);

    int type = 0;
    int storeyFrom = -1; // vertical: storeys over the whole stack, 0-based
    int storeyTo = -1;
    int wall = -1;       // vertical: wall axis of the storey's combined cross-section
    double value = 0.0;  // point load
    double qa = 0.0;     // line load at the start and the end of its range
    double qe = 0.0;
    double x = 0.0;      // horizontal: height of a point load
    double y = 0.0;      // horizontal: lever arms in plan
    double z = 0.0;
    double a = 0.0;      // start of a line load or position of a point load
    double L = 0.0;      // length of a line load; at most 1e-6: to the end
    double factor = 1.0; // multiplies value, qa and qe where the load is placed
    int member = -1;     // combination entry the load was copied from
    int graphic = -1;    // display-list group, not stored
};

// One storey of the stack.
struct StcEtage
{
    int bundleOrdinal = -1; // position among the bundle records
    int bundleIndex = -1;   // database index of the bundle record
    double bottom = 0.0;
    double height = 0.0;
};

// Order of CStababschnitt::pointTop.
enum { PointFy, PointFz, PointMT, PointMy, PointMz, PointMw, PointCount };
// Order of CStababschnitt::line: each action linear from the foot to the top.
enum { LineQyFoot, LineQyTop, LineQzFoot, LineQzTop, LineMtFoot, LineMtTop, LineCount };
// Order of the internal forces of a section end.
enum { ForceVy, ForceVz, ForceMT, ForceMy, ForceMz, ForceMw, ForceMTr, ForceMTw, ForceCount };
// Order of the stress blocks: minimum and maximum of the normal stress, the shear stress and
// the St. Venant shear stress.
enum { SigmaMin, SigmaMax, TauMin, TauMax, TauTMin, TauTMax, StressCount };

// A bar section between two heights.
class CStababschnitt
{
public:
    CStababschnitt() { Init(); }

    // Resets geometry, actions and forces; the stress blocks stay (each analysis writes them).
    void Init();

    double start = 0.0;
    double length = 0.0;
    int bundle = -1;              // database index of the bundle record in force
    std::vector<double> loadsTop; // vertical force at the top per bottom-storey partial section
    std::array<double, PointCount> pointTop{};
    std::array<double, LineCount> line{};
    std::vector<double> NxStart;  // normal force per bottom-storey partial section
    std::vector<double> NxEnd;
    // For each partial cross-section of the bundle in force, the bottom part that carries it
    // (-1 for none); set by the calculation.
    std::vector<int> carrier;
    std::array<double, ForceCount> forcesStart{};
    std::array<double, ForceCount> forcesEnd{};
    std::array<StcSpannungExtremwert, StressCount> stressesStart{};
    std::array<StcSpannungExtremwert, StressCount> stressesEnd{};

    // The normal force of each partial cross-section of the bundle in force at the start or the
    // end: that of the bottom part carrying it, 0 where none does.
    std::vector<double> GetPartNormalForces(bool atStart) const;
    void GetPartNormalForces(bool atStart, std::vector<double>& partNx) const;
};

// Extreme of one internal force along the height.
struct StcSKExtremwert
{
    double x = 0.0;
    double value = 0.0;
};

class CStabbuendel
{
public:
    CStabbuendel() { Init(nullptr); }
    CStabbuendel(const CStabbuendel& other) { Copy(other); }
    virtual ~CStabbuendel() = default;
    CStabbuendel& operator=(const CStabbuendel& other)
    {
        Copy(other);
        return *this;
    }

    // Empties the loads, drops the results' validity and sets no self-weight, factor 1.
    void Init(const CAnalysisOwner* owner_);
    // Takes the owner and the loads; selfWeight, loadFactor and the results stay.
    void Copy(const CStabbuendel& other);
    // The loads only, pairwise in list order.
    virtual bool operator==(const CStabbuendel& other) const;
    virtual bool operator!=(const CStabbuendel& other) const { return !(*this == other); }

    void SetLoadFactor(bool selfWeight_, double factor, bool toLoads);

    // The bar-bundle block of the project file.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    // Builds the bar and computes its internal forces and wall stresses; false with the
    // message shown, or silently when the project's bundles cannot be stacked or one of them
    // is not calculated (its own calculation has said why). A stacked bundle without bending
    // stiffness in one direction leaves the building unbraced there: message 2058 names the
    // owner and that bundle. A load of a type its list does not know is named (2060, 2061).
    bool Calculate(const CAnalysisOwner* owner_);

    // Building the bar. The lookups of storeys and walls below serve from BuildStoreys to the
    // end of the calculation.
    int BuildStoreys();
    // The first storey whose top is at or above x; -1 for none.
    int StoreyAt(double x) const;
    // The bottom storey's partial cross-section that carries wall axis w of storey s; -1 when
    // the wall lies within no wall axis of the bottom storey.
    int BottomPartOf(int s, int w) const;
    bool BuildSections();

    // Internal forces, wall stresses and extremes of the built bar: the carriers of the parts,
    // the forces from the top down, then the stresses and extremes at every section end.
    bool AnalyseSections();
    void UpdateExtreme(int k, double value, double height);

    // Index into extremes of the minimum of bottom part k's normal force, and of force f.
    int NxExtremeIndex(int k) const { return 2 * k; }
    int ForceExtremeIndex(int f) const { return 2 * (P + f); }

    // Drawings, recorded into the display list of g. The stack of all cross-section bundles of
    // the project, one group (kind 5) per bundle, and the axis cross.
    static void DrawBundle3D(CGeoDrawing* g, const CProjectContext* project);
    // The stack with every load of this bar in groups 7 (vertical) and 8 (horizontal).
    void DrawLoadCase(CGeoDrawing* g);
    // The stack with the loads grouped by the entries of the combination (groups 9).
    void DrawLoadCombination(CGeoDrawing* g, int entryCount);
    // Largest magnitudes of point forces, moments and line loads; maxLoad := the largest.
    void GetLoadMaxima(double out[3]);
    // One internal-force diagram along the height: mode 0 one diagram of a result table
    // (Nx of part k < P, then Vy ... MTw), mode 1 a page (0 Nx of all parts, 1 ... 8 Vy ... MTw).
    void DrawForceDiagram(CGeoDrawing* g, int mode, int index);
    // The normal (kind 0) or shear (kind 1) stresses at the start (end 0) or end of section
    // row + 1.
    void DrawSectionStresses(CGeoDrawing* g, int row, int end, int kind) const;
    // A line from a to b with heads arrowheads at b, spaced by the arrow text height.
    static void DrawArrow(CGeoDrawing* g, const CVkPunkt& a, const CVkPunkt& b, int heads);

    // The wall axis (0-based) of a stress extreme in the combined cross-section of a section's
    // bundle; -1 when it cannot be found.
    int GetStressWall(const CStababschnitt& section, const StcSpannungExtremwert& extreme) const;

    // One sub-chapter of the protocol chapter of a load case or combination: part 0 the load
    // tables, 1 the internal-force diagrams, 2 the internal-force extremes, 3 the normal
    // stresses, 4 the shear stresses; parts 1 to 4 only when calculated.
    void PrintLoadCaseChapter(const CDBAusgabe& protocol, CComposer& composer, int part);
    // The page graphic of the whole stack of cross-section bundles.
    static void DrawBundlePage(const CDBAusgabe& protocol, CComposer& composer, const CProjectContext* project);

    const CAnalysisOwner* owner = nullptr;
    std::vector<CEinwirkung> vertical;
    std::vector<CEinwirkung> horizontal;
    std::vector<StcEtage> storeys;
    double H = 0.0;
    int P = 0;
    std::vector<CStababschnitt> sections;
    std::vector<StcSKExtremwert> extremes;
    double maxForce = 0.0;
    double maxSigma = 0.0;
    double maxTau = 0.0;
    double maxLoad = 0.0; // written and read by the load drawings
    int calculated = 0;
    int selfWeight = 0;
    double loadFactor = 1.0;

private:
    const CQuerschnitt* SectionOfStorey(int s) const;
    // The storey that holds x; a height above the top lies in the top storey.
    int StoreyAtOrTop(double x) const;
    // Shows that a storey height or the height of the stack is out of range; false.
    bool StackHeightFault(double height) const;
    // What is wrong with a load: too large a value (2045, 2059), or a type that its list does
    // not know (2060, 2061).
    enum class ELoadFault { TooLarge, UnknownType };
    // Shows the fault of load i (0-based) of the list of mode 0 (vertical, "Vertikal") or
    // another mode ("Horizontal"), named as the owner names it: the first text for a load of the
    // owner's own, the second naming also the record the load was taken from; false.
    bool LoadFault(ELoadFault fault, int mode, int i) const;
    // Whether every result of the calculation is a finite number.
    bool HasFiniteResults() const;
    // For each partial cross-section of storey s's bundle the bottom part that carries it.
    std::vector<int> BottomPartsOfStorey(int s) const;
    // The storey of each section and, per storey, the bottom parts that carry its parts; false
    // after message 2034 when self-weight finds a part that no bottom part carries.
    bool FindCarriers(std::vector<int>& storeyOf, std::vector<std::vector<int>>& carriers) const;
    // Statics from the free top down: the normal and internal forces at both ends of every
    // section; returns the sections' warping torsion, solved.
    std::vector<StcTorsionSection> IntegrateForces(const CProjectContext& project, const std::vector<int>& storeyOf,
                                                   const std::vector<std::vector<int>>& carriers);
    // The warping torsion's forces into the sections, the wall stresses at both ends of every
    // section, and the extremes along the height.
    void FindStressesAndExtremes(const std::vector<StcTorsionSection>& torsion, const std::vector<int>& storeyOf,
                                 const std::vector<std::vector<int>>& carriers);
    // Actions placed while the bar is built, before it is cut into sections.
    struct StcPlaced;
    // Vertical loads go to the tops of their storeys, horizontal loads become pieces.
    bool PlaceVerticalLoads(std::vector<StcPlaced>& storeyTops) const;
    bool PlaceHorizontalLoads(std::vector<StcPlaced>& pieces) const;
    void CutSections(const std::vector<StcPlaced>& storeyTops, const std::vector<StcPlaced>& pieces);
    std::string OwnerName() const;
    void PrintLoadTable(const CDBAusgabe& protocol, CComposer& composer, int mode) const;
    void PrintForceDiagrams(const CDBAusgabe& protocol, CComposer& composer);
    void PrintForceExtremes(const CDBAusgabe& protocol, CComposer& composer) const;
    void PrintStressTable(const CDBAusgabe& protocol, CComposer& composer, int kind) const;
    // One storey of the stack that is drawn, with its combined cross-section.
    struct StcDrawnStorey;
    // Records the stack of bundles in database order; one group of kind 5 each when grouped.
    static std::vector<StcDrawnStorey> DrawStack(CGeoDrawing* g, const CProjectContext* project, bool grouped,
                                                 CVkPunkt& min, CVkPunkt& max);
    static void DrawAxisCross(CGeoDrawing* g, const CVkPunkt& max);
    // Scale of an arrow of load group m (0 point forces, 1 moments, 2 line loads).
    double GetArrowScale(const CGeoDrawing* g, const double maxima[3], int m) const;
    void DrawVerticalLoad(CGeoDrawing* g, const CEinwirkung& load, const double maxima[3],
                          const std::vector<StcDrawnStorey>& stack) const;
    void DrawHorizontalLoad(CGeoDrawing* g, const CEinwirkung& load, const double maxima[3], const CVkPunkt& min,
                            const CVkPunkt& max, double height) const;
    // The stack and the load maxima shared by the two load drawings; returns the storeys drawn.
    std::vector<StcDrawnStorey> BeginLoadDrawing(CGeoDrawing* g, double maxima[3], CVkPunkt& min, CVkPunkt& max);

    // The project's bundle records from BuildStoreys to the end of the calculation; they are
    // dropped then, as the records may change or go.
    std::vector<StcBundleData> m_bundles;
    // Per bundle and wall axis the result of BottomPartOf for the storeys above the bottom one,
    // found on first use; for as long as m_bundles.
    static constexpr int UnknownPart = -2;
    mutable std::vector<std::vector<int>> m_bottomParts;
};
