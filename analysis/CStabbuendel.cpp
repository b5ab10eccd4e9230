/*
 * Treats the bracing walls of a building as one upright bar and turns the stored vertical and
 * horizontal loads into internal forces, wall stresses and their extremes over the height.
 * Calculate drives it: BuildSections stacks the storeys of the bundles, places the loads and cuts
 * the bar into sections, then AnalyseSections integrates forces from the top down, solves the
 * warping torsion and searches the stresses upwards. The steps share storeys, sections, P and H,
 * and the bundle data fetched by BuildStoreys. Calculate drops that bundle data at its end, so the
 * lookups of a storey's cross-section must run before then. A false from either main step leaves
 * calculated at 0.
 */
#include "CStabbuendel.h"

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "CTeilquerschnitt.h"
#include "WarpingTorsion.h"

#include "geometry/CVkGerade.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Size of one load in the stream: five 4-byte integers and nine 8-byte doubles, 20 + 72 = 92. It
// must follow a change to CEinwirkung::Load and Save.
constexpr std::size_t LoadRecordBytes = 92;

// An absolute tolerance, the same for loads and lengths. NaN is near nothing, itself included.
bool Near(double a, double b) { return std::abs(a - b) <= VkTolerance; }

// Replaces the list by a count and that many records. After a failure the list can already hold
// some of the new records, so the caller must not go on using it.
bool ReadLoads(CBinaryReader& reader, int version, std::vector<CEinwirkung>& loads)
{
    std::uint32_t count = 0;
    // The count comes from the stream and sizes the allocation below, so it is checked against the
    // record size first.
    if (!reader.Read(count) || !reader.CheckCount(count, LoadRecordBytes))
        return false;
    loads.assign(count, CEinwirkung());
    for (CEinwirkung& load : loads)
        if (!load.Load(reader, version))
            return false;
    return true;
}

void WriteLoads(CBinaryWriter& writer, const std::vector<CEinwirkung>& loads)
{
    writer.Write(static_cast<std::uint32_t>(loads.size()));
    for (const CEinwirkung& load : loads)
        load.Save(writer);
}

} // namespace

// Integers must match exactly and doubles within the tolerance. The field member is stored with
// the load but takes no part in the comparison.
bool CEinwirkung::operator==(const CEinwirkung& other) const
{
    return type == other.type && storeyFrom == other.storeyFrom && storeyTo == other.storeyTo &&
           wall == other.wall && Near(value, other.value) && Near(qa, other.qa) &&
           Near(qe, other.qe) && Near(x, other.x) && Near(y, other.y) && Near(z, other.z) &&
           Near(a, other.a) && Near(L, other.L) && Near(factor, other.factor);
}

// The order of the fields is the stream format and must mirror Save. Reading stops at the first
// field that fails, which leaves the later ones unchanged.
bool CEinwirkung::Load(CBinaryReader& reader, int /*version*/)
{
    return reader.Read(type) && reader.Read(storeyFrom) && reader.Read(storeyTo) &&
           reader.Read(wall) && reader.Read(value) && reader.Read(qa) && reader.Read(qe) &&
           reader.Read(x) && reader.Read(y) && reader.Read(z) && reader.Read(a) &&
           reader.Read(L) && reader.Read(factor) && reader.Read(member);
}

// Judges the products with the factor, since these are what enter the statics: a moderate value
// with a huge factor fails too.
bool CEinwirkung::HasSaneMagnitude(int mode) const
{
    const double values[] = {value, qa, qe}; // the input columns 0, 1 and 2
    for (int column = 0; column < static_cast<int>(std::size(values)); ++column) {
        // A column that this load type does not use may hold anything; it is skipped and cannot
        // reject the load.
        if (GetComponentFlag(mode, TypeRow(type), column) != 0.0 && !IsSaneLoad(values[column] * factor))
            return false;
    }
    return true;
}

void CEinwirkung::Save(CBinaryWriter& writer) const
{
    writer.Write(type);
    writer.Write(storeyFrom);
    writer.Write(storeyTo);
    writer.Write(wall);
    for (double v : {value, qa, qe, x, y, z, a, L, factor})
        writer.Write(v);
    writer.Write(member);
}

// A load after placement, with its factor already applied. Loads at one height fill loadsTop or
// pointTop; distributed ones fill line, which holds pairs of foot and top values.
struct CStabbuendel::StcPlaced
{
    double start = 0.0;
    double length = 0.0; // 0 for actions at one height
    // One normal force per part of the lowest storey's cross-section, not per part of the storey
    // where the load stands.
    std::vector<double> loadsTop;
    std::array<double, PointCount> pointTop{};
    std::array<double, LineCount> line{};
};

void CStababschnitt::Init()
{
    start = 0.0;
    length = 0.0;
    bundle = -1;
    loadsTop.clear();
    pointTop.fill(0.0);
    line.fill(0.0);
    NxStart.clear();
    NxEnd.clear();
    carrier.clear();
    forcesStart.fill(0.0);
    forcesEnd.fill(0.0);
}

// The lists are already empty when the factor is reset, so there are no loads to pass it on to.
void CStabbuendel::Init(const CAnalysisOwner* owner_)
{
    owner = owner_;
    vertical.clear();
    horizontal.clear();
    calculated = 0;
    SetLoadFactor(false, 1.0, false);
}

// Takes over the owner pointer and both load lists. The self-weight flag and the load factor keep
// their values, and the results are not copied, which is why calculated drops to 0.
void CStabbuendel::Copy(const CStabbuendel& other)
{
    owner = other.owner;
    if (this != &other) {
        vertical = other.vertical;
        horizontal = other.horizontal;
    }
    calculated = 0;
}

// Compares the loads in list order; owner, self-weight settings and results do not count.
bool CStabbuendel::operator==(const CStabbuendel& other) const
{
    return vertical == other.vertical && horizontal == other.horizontal;
}

// loadFactor itself scales the self-weight only. The other loads carry their own factors, which
// toLoads overwrites with this one.
void CStabbuendel::SetLoadFactor(bool selfWeight_, double factor, bool toLoads)
{
    selfWeight = selfWeight_ ? 1 : 0;
    loadFactor = factor;
    if (!toLoads)
        return;
    for (CEinwirkung& load : vertical)
        load.factor = factor;
    for (CEinwirkung& load : horizontal)
        load.factor = factor;
}

bool CStabbuendel::Load(CBinaryReader& reader, int version)
{
    // The flags and the factor go through locals, so a failed read leaves those members as they
    // were; the two load lists are read in place.
    std::uint32_t selfWeightRead = 0, calculatedRead = 0;
    double factorRead = 1.0;
    if (!ReadLoads(reader, version, vertical) || !ReadLoads(reader, version, horizontal) ||
        !reader.Read(selfWeightRead) || !reader.Read(factorRead) || !reader.Read(calculatedRead))
        return false;
    selfWeight = selfWeightRead != 0;
    loadFactor = factorRead;
    calculated = calculatedRead != 0;
    return true;
}

void CStabbuendel::Save(CBinaryWriter& writer) const
{
    WriteLoads(writer, vertical);
    WriteLoads(writer, horizontal);
    writer.Write(static_cast<std::uint32_t>(selfWeight));
    writer.Write(loadFactor);
    writer.Write(static_cast<std::uint32_t>(calculated));
}

// Runs the whole analysis and returns whether there are valid results. calculated is cleared
// first, so every early exit, an exhausted memory included, leaves the results marked as invalid.
bool CStabbuendel::Calculate(const CAnalysisOwner* owner_)
{
    owner = owner_;
    calculated = 0;
    try {
        if (BuildSections() && AnalyseSections()) {
            // The loads are bounded, the material values are not: a result beyond the range of
            // doubles is no result.
            if (HasFiniteResults())
                calculated = 1;
            else
                Messages().ShowStop(FormatText(2044, OwnerName()));
        }
    } catch (const std::bad_alloc&) {
        calculated = 0;
        Messages().ShowStop(GetText(2018));
    }
    // The bundle data holds pointers to cross-sections that belong to others, so it is kept no
    // longer than the run. Storeys and sections stay for the output.
    m_bundles.clear();
    m_bottomParts.clear();
    return calculated != 0;
}

// Checks the single values as well as the extremes: a NaN loses every comparison, so it can pass
// through UpdateExtreme without showing in the minimum, the maximum or maxForce.
bool CStabbuendel::HasFiniteResults() const
{
    for (const CStababschnitt& section : sections) {
        for (const auto* ends : {&section.stressesStart, &section.stressesEnd}) {
            for (const StcSpannungExtremwert& stress : *ends) {
                if (!std::isfinite(stress.s) || !std::isfinite(stress.value) || !AllFinite(stress.contributions))
                    return false;
            }
        }
        if (!AllFinite(section.NxStart) || !AllFinite(section.NxEnd) || !AllFinite(section.forcesStart) ||
            !AllFinite(section.forcesEnd))
            return false;
    }
    for (const StcSKExtremwert& extreme : extremes) {
        if (!std::isfinite(extreme.value))
            return false;
    }
    return AllFinite(std::array{maxForce, maxSigma, maxTau});
}

std::string CStabbuendel::OwnerName() const
{
    return owner ? owner->GetName() : std::string();
}

// Stacks the storeys of the bundles in list order and returns their number, 0 without a project.
// Two storeys of 3.0 followed by one of 4.0 get the bottoms 0, 3 and 6.
int CStabbuendel::BuildStoreys()
{
    storeys.clear();
    m_bundles.clear();
    m_bottomParts.clear();
    const CProjectContext* project = owner ? owner->GetProject() : nullptr;
    if (!project)
        return 0;
    m_bundles = project->CollectBundles();
    // The cache of BottomPartOf, with one entry per axis of each bundle's cross-section.
    // UnknownPart means not searched yet, as opposed to -1 for searched and not found.
    m_bottomParts.resize(m_bundles.size());
    for (std::size_t ordinal = 0; ordinal < m_bundles.size(); ++ordinal) {
        if (const CQuerschnitt* section = m_bundles[ordinal].section)
            m_bottomParts[ordinal].assign(section->axes.size(), UnknownPart);
    }
    double bottom = 0.0;
    for (std::size_t ordinal = 0; ordinal < m_bundles.size(); ++ordinal) {
        const StcBundleData& bundle = m_bundles[ordinal];
        const int count = std::clamp(bundle.storeyCount, 0, MaxStoreyCount);
        for (int k = 0; k < count; ++k) {
            // Keeps both the place in m_bundles, used for lookups here, and the bundle's own
            // index, which the sections pass on.
            storeys.push_back({static_cast<int>(ordinal), bundle.index, bottom, bundle.storeyHeight});
            bottom += bundle.storeyHeight;
        }
    }
    return static_cast<int>(storeys.size());
}

// Finds the first storey whose top is not below x, so a boundary belongs to the storey beneath it:
// with storeys of 3.0, x = 3.0 gives 0 and x = 3.1 gives 1. Heights below 0 give 0, heights above
// the top give -1. The binary search relies on tops that rise with the index.
int CStabbuendel::StoreyAt(double x) const
{
    const auto it = std::partition_point(storeys.begin(), storeys.end(), [x](const StcEtage& s) {
        return !(s.bottom + s.height - x >= 0.0);
    });
    return it == storeys.end() ? -1 : static_cast<int>(it - storeys.begin());
}

// For heights that may exceed the top by the tolerance. Without storeys the result is still -1.
int CStabbuendel::StoreyAtOrTop(double x) const
{
    const int s = StoreyAt(x);
    return s >= 0 ? s : static_cast<int>(storeys.size()) - 1;
}

// Like LoadFault it returns false, so that a caller can report and leave in one statement.
bool CStabbuendel::StackHeightFault(double height) const
{
    Messages().ShowStop(FormatText(2043, OwnerName(), height));
    return false;
}

// Reports the load i of the vertical list for mode 0, otherwise of the horizontal one. The owner
// translates the list index into the number and source under which the user finds the load.
bool CStabbuendel::LoadFault(ELoadFault fault, int mode, int i) const
{
    // The texts for a load of the owner's own, and for one taken from another record.
    const bool tooLarge = fault == ELoadFault::TooLarge;
    const int ownText = tooLarge ? 2045 : 2060;
    const int takenText = tooLarge ? 2059 : 2061;
    const std::vector<CEinwirkung>& loads = mode == 0 ? vertical : horizontal;
    const std::string list = GetText(mode == 0 ? 2055 : 2056);
    const StcLoadName load = owner ? owner->NameLoad(loads, i) : StcLoadName{{}, OneBasedNumber(i)};
    if (load.source.empty())
        Messages().ShowStop(FormatText(ownText, OwnerName(), list, load.number));
    else
        Messages().ShowStop(FormatText(takenText, OwnerName(), list, load.number, load.source));
    return false;
}

// Returns null for an index outside the stack and, once the bundle data is dropped, for every
// storey.
const CQuerschnitt* CStabbuendel::SectionOfStorey(int s) const
{
    if (s < 0 || s >= static_cast<int>(storeys.size()))
        return nullptr;
    const int ordinal = storeys[s].bundleOrdinal;
    if (ordinal < 0 || ordinal >= static_cast<int>(m_bundles.size()))
        return nullptr;
    return m_bundles[ordinal].section;
}

// Finds the part of the lowest storey that stands under wall axis w of storey s, or -1 if there is
// none. Normal forces are kept per part of the lowest storey, so loads and self-weight from higher
// up are routed through this.
int CStabbuendel::BottomPartOf(int s, int w) const
{
    const CQuerschnitt* section = SectionOfStorey(s);
    if (!section || !section->IsAxisIndexValid(w))
        return -1;
    if (s == 0)
        return section->GetPartOfAxis(w);
    // Every storey of a bundle has the same answer: it is searched once.
    int& part = m_bottomParts[storeys[s].bundleOrdinal][w];
    if (part != UnknownPart)
        return part;
    part = -1;
    const CQuerschnitt* bottom = SectionOfStorey(0);
    if (!bottom)
        return part;
    const CVkPunkt p0 = section->GetAxisEndPoint(w, 0), p1 = section->GetAxisEndPoint(w, 1);
    for (int k = 0; k < static_cast<int>(bottom->axes.size()); ++k) {
        CVkGerade axis;
        axis.Set(bottom->GetAxisEndPoint(k, 0), bottom->GetAxisEndPoint(k, 1));
        double t = 0.0;
        // Both ends of the upper axis must fit the same lower axis. An upper wall may thus be
        // shorter than the one below it; the first axis that fits decides.
        if (axis.GetParameter(p0, &t, 1) && axis.GetParameter(p1, &t, 1)) {
            part = bottom->GetPartOfAxis(k);
            break;
        }
    }
    return part;
}

// Gives the carrying lowest part for each part of storey s. The lowest storey maps to itself;
// elsewhere the axis of a part's first element stands for the whole part, and a part without
// elements stays at -1.
std::vector<int> CStabbuendel::BottomPartsOfStorey(int s) const
{
    const CQuerschnitt* section = SectionOfStorey(s);
    std::vector<int> map;
    if (!section)
        return map;
    map.resize(section->parts.size(), -1);
    for (std::size_t k = 0; k < map.size(); ++k) {
        if (s == 0) {
            map[k] = static_cast<int>(k);
            continue;
        }
        const CTeilquerschnitt& part = *section->parts[k];
        if (!part.elements.empty())
            map[k] = BottomPartOf(s, part.elements.front().axis);
    }
    return map;
}

std::vector<double> CStababschnitt::GetPartNormalForces(bool atStart) const
{
    std::vector<double> partNx;
    GetPartNormalForces(atStart, partNx);
    return partNx;
}

// Translates forces per lowest part into forces per part of this section's own storey. With
// carrier {0, -1, 0} and a force of -100 in lowest part 0 the result is {-100, 0, -100}: parts on
// the same carrier each get its full force, and a part without a carrier gets 0.
void CStababschnitt::GetPartNormalForces(bool atStart, std::vector<double>& partNx) const
{
    const std::vector<double>& bottomNx = atStart ? NxStart : NxEnd;
    partNx.assign(carrier.size(), 0.0);
    for (std::size_t p = 0; p < partNx.size(); ++p)
        if (carrier[p] >= 0 && carrier[p] < static_cast<int>(bottomNx.size()))
            partNx[p] = bottomNx[carrier[p]];
}

// Checks the stack and the settings before any load is placed. The placing and integrating steps
// dereference the storeys' cross-sections without a test of their own and rely on the checks made
// here.
bool CStabbuendel::BuildSections()
{
    sections.clear();
    P = 0;
    H = 0.0;
    if (BuildStoreys() == 0)
        return false;
    for (int s = 0; s < static_cast<int>(storeys.size()); ++s) {
        const StcBundleData& bundle = m_bundles[storeys[s].bundleOrdinal];
        // Leaves without a message of its own when a bundle is not ready for the analysis.
        if (bundle.needsPrepare || !bundle.section || bundle.section->valid == 0)
            return false;
        // Without unit stresses the bar would have internal forces but no wall stresses: the
        // building is not braced in one direction.
        if (!bundle.section->HasUnitStresses()) {
            Messages().ShowStop(FormatText(2058, OwnerName(), bundle.section->OwnerName()));
            return false;
        }
        // P is the largest number of parts in any storey, so one array length fits the lowest
        // storey's parts and every other index into them.
        P = std::max(P, static_cast<int>(bundle.section->parts.size()));
    }
    H = storeys.back().bottom + storeys.back().height;
    // Storeys that the tolerance cannot tell apart, or a bar so high that it loses the
    // tolerance, cannot be cut into sound sections.
    for (const StcEtage& storey : storeys) {
        // Written as a negated condition so that a NaN height fails as well; the test of H below
        // does the same.
        if (!(storey.height > VkTolerance && storey.height <= MaxLength))
            return StackHeightFault(storey.height);
    }
    if (!(H <= MaxLength))
        return StackHeightFault(H);
    // Without self-weight the factor is not used, so its size does not matter then.
    if (selfWeight && !IsSaneLoad(loadFactor)) {
        Messages().ShowStop(FormatText(2046, OwnerName()));
        return false;
    }

    std::vector<StcPlaced> storeyTops(storeys.size());
    for (StcPlaced& top : storeyTops)
        top.loadsTop.assign(P, 0.0);
    std::vector<StcPlaced> pieces;
    if (!PlaceVerticalLoads(storeyTops) || !PlaceHorizontalLoads(pieces))
        return false;
    CutSections(storeyTops, pieces);
    return true;
}

// Adds each load to the top of every storey from storeyFrom to storeyTo, both zero-based and
// included. A load over storeys 1 to 3 therefore acts three times in full; it is not shared out.
bool CStabbuendel::PlaceVerticalLoads(std::vector<StcPlaced>& storeyTops) const
{
    const int storeyCount = static_cast<int>(storeys.size());
    for (int i = 0; i < static_cast<int>(vertical.size()); ++i) {
        const CEinwirkung& load = vertical[i];
        // A type that no load table offers, read from a file, is named rather than left out.
        if (!CEinwirkung::IsKnownType(0, load.type))
            return LoadFault(ELoadFault::UnknownType, 0, i);
        if (!load.HasSaneMagnitude(0))
            return LoadFault(ELoadFault::TooLarge, 0, i);
        if (load.storeyFrom < 0 || load.storeyTo >= storeyCount || load.storeyFrom > load.storeyTo) {
            Messages().ShowStop(FormatText(2030, OwnerName(), i + 1, OneBasedNumber(load.storeyFrom), OneBasedNumber(load.storeyTo)));
            return false;
        }
        for (int s = load.storeyFrom; s <= load.storeyTo; ++s) {
            StcPlaced& top = storeyTops[s];
            // Types 1 and 2 act on the bar as a whole and need no wall, so they leave before the
            // wall is looked up.
            if (load.type == 1) {
                top.pointTop[PointMT] += load.value * load.factor;
                continue;
            }
            if (load.type == 2) {
                top.pointTop[PointMw] += load.value * load.factor;
                continue;
            }
            const CQuerschnitt* section = SectionOfStorey(s);
            const CWandelement* element = section->GetWallElement(load.wall);
            const double l = element ? element->L : 0.0;
            // For a line load, a length of about zero means up to the end of the wall: with a wall
            // of 5.0 and a = 1.0 the loaded length is 4.0.
            const double loaded = load.type == 3 ? (load.L > VkTolerance ? load.L : l - load.a) : 0.0;
            const bool inside = load.type == 0
                                    ? load.a >= 0.0 && load.a - l <= VkTolerance
                                    : load.a >= 0.0 && loaded > VkTolerance && load.a + loaded - l <= VkTolerance;
            if (!element || !inside) {
                Messages().ShowStop(FormatText(2031, OwnerName(), i + 1, OneBasedNumber(load.wall)));
                return false;
            }
            const int part = BottomPartOf(s, load.wall);
            // A wall with nothing beneath it in the lowest storey has no part that could take its
            // load, so the load is refused rather than lost.
            if (part < 0) {
                Messages().ShowStop(FormatText(2033, OwnerName(), i + 1, OneBasedNumber(load.wall)));
                return false;
            }
            // A line load enters as its resultant: qa = 10 and qe = 20 over 4.0 with factor 1 give
            // 15 * 4 = 60. Its position along the wall has no effect beyond the range check.
            top.loadsTop[part] += load.type == 0 ? load.value * load.factor
                                                 : (load.qa + load.qe) * load.factor / 2.0 * loaded;
        }
    }
    return true;
}

// Turns each horizontal load into pieces that act about a storey's shear centre: one piece for
// types 0 to 3, one per storey crossed for the distributed types 4 and 5.
bool CStabbuendel::PlaceHorizontalLoads(std::vector<StcPlaced>& pieces) const
{
    auto shearCentreOf = [&](int s) { return &SectionOfStorey(s)->values; };
    for (int i = 0; i < static_cast<int>(horizontal.size()); ++i) {
        const CEinwirkung& load = horizontal[i];
        if (!CEinwirkung::IsKnownType(1, load.type))
            return LoadFault(ELoadFault::UnknownType, 1, i);
        if (!load.HasSaneMagnitude(1))
            return LoadFault(ELoadFault::TooLarge, 1, i);
        const double f = load.factor;
        // The lever arm of a force or line load is a place in plan.
        const bool leverSane = load.type == 0 || load.type == 4 ? IsSaneLength(load.z)
                               : load.type == 1 || load.type == 5 ? IsSaneLength(load.y)
                                                                   : true;
        if (!leverSane) {
            Messages().ShowStop(FormatText(2032, OwnerName(), i + 1));
            return false;
        }
        if (load.type >= 0 && load.type <= 3) {
            if (!(load.x >= 0.0 && load.x - H <= VkTolerance)) {
                Messages().ShowStop(FormatText(2032, OwnerName(), i + 1));
                return false;
            }
            StcPlaced piece;
            piece.start = load.x;
            // A load exactly at a storey boundary acts about the shear centre of the storey below.
            const StcQuerschnittswerte& values = *shearCentreOf(StoreyAtOrTop(load.x - VkTolerance));
            switch (load.type) {
            case 0:
                piece.pointTop[PointFy] = load.value * f;
                // A force beside the shear centre also twists the bar: Fy = 10 at z = 2.5 with zM
                // = 0.5 gives MT = -10 * 2.0 = -20. The sign is opposite for Fz with its lever in
                // y.
                piece.pointTop[PointMT] = -piece.pointTop[PointFy] * (load.z - values.zM);
                break;
            case 1:
                piece.pointTop[PointFz] = load.value * f;
                piece.pointTop[PointMT] = piece.pointTop[PointFz] * (load.y - values.yM);
                break;
            case 2:
                piece.pointTop[PointMy] = load.value * f;
                break;
            default:
                piece.pointTop[PointMz] = load.value * f;
                break;
            }
            pieces.push_back(std::move(piece));
            continue;
        }
        // A length of about zero means up to the top of the bar.
        const double Lq = load.L > VkTolerance ? load.L : H - load.a;
        if (!(load.a >= 0.0 && Lq > VkTolerance && load.a + Lq - H <= VkTolerance)) {
            Messages().ShowStop(FormatText(2032, OwnerName(), i + 1));
            return false;
        }
        // Cut at storey boundaries, so that each piece acts about its own storey's shear centre:
        // one piece per storey from the storey of the start to that of the end.
        const double slope = (load.qe - load.qa) / Lq;
        // Both end heights are moved inwards by the tolerance, so a load that starts or ends at a
        // storey boundary leaves no sliver piece in the neighbouring storey.
        const int lastStorey = StoreyAtOrTop(load.a + Lq - VkTolerance);
        double a = load.a, rest = Lq, q = load.qa;
        // With storeys of 3.0, a load from 1.0 over 5.0 rising from 2 to 7 has slope 1 and gives
        // two pieces: 1.0 to 3.0 with 2 to 4, and 3.0 to 6.0 with 4 to 7. The last piece takes the
        // remaining length instead of running to the storey top.
        for (int s = StoreyAtOrTop(load.a + VkTolerance);; ++s) {
            const bool lastPiece = s >= lastStorey;
            StcPlaced piece;
            piece.start = a;
            piece.length = lastPiece ? rest : storeys[s].bottom + storeys[s].height - a;
            const double qFoot = q * f, qTop = (q + slope * piece.length) * f;
            const StcQuerschnittswerte& values = *shearCentreOf(s);
            const double lever = load.type == 4 ? -(load.z - values.zM) : load.y - values.yM;
            const int first = load.type == 4 ? LineQyFoot : LineQzFoot;
            piece.line[first] = qFoot;
            piece.line[first + 1] = qTop;
            // The lever is constant within a storey, so the distributed torque is linear like the
            // load itself.
            piece.line[LineMtFoot] = qFoot * lever;
            piece.line[LineMtTop] = qTop * lever;
            pieces.push_back(std::move(piece));
            if (lastPiece)
                break;
            a += piece.length;
            rest -= piece.length;
            q += slope * piece.length;
        }
    }
    return true;
}

// Builds the sections between neighbouring cut heights and hands each placed action to the
// sections it touches. Within a section the cross-section is constant and the distributed actions
// are linear, which the integration depends on.
void CStabbuendel::CutSections(const std::vector<StcPlaced>& storeyTops, const std::vector<StcPlaced>& pieces)
{
    // The storey boundaries are the fixed ends; every other height cuts only where it lies more
    // than 1e-6 from the ends found so far, so that no section of length 1e-6 or less arises.
    std::vector<double> fixed{0.0};
    for (const StcEtage& storey : storeys)
        fixed.push_back(storey.bottom + storey.height);
    std::vector<double> cuts;
    for (const StcPlaced& piece : pieces) {
        cuts.push_back(piece.start);
        if (piece.length > VkTolerance)
            cuts.push_back(piece.start + piece.length);
    }
    // A division below 1 makes no cuts.
    const int division = std::min(owner->GetProject()->GetMinimumDivision(), MaxMinimumDivision);
    if (division >= 1) {
        const double step = H / division;
        // Rounding can bring the last step just short of H; the filter below drops it as too close
        // to a fixed end.
        for (double x = step; H > x; x += step)
            cuts.push_back(x);
    }
    std::sort(cuts.begin(), cuts.end());

    std::vector<double> accepted;
    for (double c : cuts) {
        const auto above = std::lower_bound(fixed.begin(), fixed.end(), c);
        const bool nearFixed = (above != fixed.end() && *above - c <= VkTolerance) ||
                               (above != fixed.begin() && c - *(above - 1) <= VkTolerance);
        // The cuts are sorted, so comparing with the last accepted one is enough.
        const bool nearCut = !accepted.empty() && c - accepted.back() <= VkTolerance;
        if (!nearFixed && !nearCut && c > 0.0 && c < H)
            accepted.push_back(c);
    }
    std::vector<double> nodes;
    nodes.reserve(fixed.size() + accepted.size());
    std::merge(fixed.begin(), fixed.end(), accepted.begin(), accepted.end(), std::back_inserter(nodes));

    // The section that ends at a height (0: the foundation).
    auto nodeOf = [&](double h) {
        const auto above = std::lower_bound(nodes.begin(), nodes.end(), h);
        if (above == nodes.end())
            return static_cast<int>(nodes.size()) - 1;
        if (above != nodes.begin() && h - *(above - 1) < *above - h)
            return static_cast<int>(above - nodes.begin()) - 1;
        return static_cast<int>(above - nodes.begin());
    };

    // Section k ends at node k, so section 0 is the foundation with length 0 and the bar itself
    // starts at section 1.
    sections.assign(nodes.size(), CStababschnitt());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        CStababschnitt& section = sections[k];
        section.loadsTop.assign(P, 0.0);
        section.start = k == 0 ? 0.0 : nodes[k - 1];
        section.length = k == 0 ? 0.0 : nodes[k] - nodes[k - 1];
        // The middle lies clear of both ends, and since every storey boundary is a node, it
        // identifies the storey without doubt.
        const int s = k == 0 ? 0 : StoreyAt(section.start + section.length / 2.0);
        section.bundle = storeys[std::max(s, 0)].bundleIndex;
    }
    // An action at one height goes to the top of the section below it. At height 0 that is section
    // 0, which the integration does not visit, so such an action causes no forces in the bar.
    auto addTop = [&](const StcPlaced& from, double h) {
        CStababschnitt& to = sections[nodeOf(h)];
        for (std::size_t k = 0; k < from.loadsTop.size(); ++k)
            to.loadsTop[k] += from.loadsTop[k];
        for (int k = 0; k < PointCount; ++k)
            to.pointTop[k] += from.pointTop[k];
    };
    for (std::size_t s = 0; s < storeys.size(); ++s)
        addTop(storeyTops[s], storeys[s].bottom + storeys[s].height);
    for (const StcPlaced& piece : pieces) {
        if (piece.length <= VkTolerance) {
            addTop(piece, piece.start);
            continue;
        }
        const int footNode = nodeOf(piece.start), topNode = nodeOf(piece.start + piece.length);
        if (footNode == topNode) {
            // A piece within the tolerance of one cut acts there with its resultants.
            CStababschnitt& at = sections[topNode];
            auto resultant = [&](int j) { return (piece.line[j] + piece.line[j + 1]) / 2.0 * piece.length; };
            at.pointTop[PointFy] += resultant(LineQyFoot);
            at.pointTop[PointFz] += resultant(LineQzFoot);
            at.pointTop[PointMT] += resultant(LineMtFoot);
            continue;
        }
        // Linear actions interpolated at every cut within the piece.
        for (int k = footNode + 1; k <= topNode; ++k) {
            CStababschnitt& section = sections[k];
            const double u0 = (section.start - piece.start) / piece.length;
            const double u1 = (section.start + section.length - piece.start) / piece.length;
            for (int j = 0; j < LineCount; j += 2) {
                const double foot = piece.line[j], top = piece.line[j + 1];
                section.line[j] += foot + (top - foot) * u0;
                section.line[j + 1] += foot + (top - foot) * u1;
            }
        }
    }
}

// k is the index of the minimum and k + 1 that of the maximum. maxForce takes the largest absolute
// value over normal forces, shear forces and moments alike.
void CStabbuendel::UpdateExtreme(int k, double value, double height)
{
    if (extremes[k].value > value)
        extremes[k] = {height, value};
    if (value > extremes[k + 1].value)
        extremes[k + 1] = {height, value};
    maxForce = std::max(maxForce, std::abs(value));
}

// Needs the sections of a successful BuildSections. The three steps depend on each other in this
// order: carriers route the self-weight, and the stresses need the finished torsion.
bool CStabbuendel::AnalyseSections()
{
    const CProjectContext* project = owner ? owner->GetProject() : nullptr;
    if (!project || sections.empty())
        return false;
    maxSigma = maxTau = maxForce = 0.0;
    // A minimum and a maximum for each of the P normal forces and each of the ForceCount forces.
    extremes.assign(2 * P + 2 * ForceCount, StcSKExtremwert());
    std::vector<int> storeyOf;
    std::vector<std::vector<int>> carriers;
    if (!FindCarriers(storeyOf, carriers))
        return false;
    const std::vector<StcTorsionSection> torsion = IntegrateForces(*project, storeyOf, carriers);
    FindStressesAndExtremes(torsion, storeyOf, carriers);
    return true;
}

// Finds the storey of each section and, once per storey, the lowest parts that carry it. Section 0
// keeps storey 0.
bool CStabbuendel::FindCarriers(std::vector<int>& storeyOf, std::vector<std::vector<int>>& carriers) const
{
    const int n = static_cast<int>(sections.size());
    storeyOf.assign(n, 0);
    carriers.assign(storeys.size(), {});
    std::vector<bool> carriersKnown(storeys.size(), false);
    for (int i = 1; i < n; ++i) {
        // The top is lowered by the tolerance so that rounding at a boundary cannot select the
        // storey above.
        const int st = std::max(StoreyAt(sections[i].start + sections[i].length - VkTolerance), 0);
        storeyOf[i] = st;
        if (!carriersKnown[st]) {
            carriers[st] = BottomPartsOfStorey(st);
            carriersKnown[st] = true;
        }
        // The integration uses the carriers as indices for the self-weight, so a -1 has to stop
        // the run here. Without self-weight it is allowed, and such a part simply gets no normal
        // force.
        if (selfWeight && std::find(carriers[st].begin(), carriers[st].end(), -1) != carriers[st].end()) {
            Messages().ShowStop(FormatText(2034, OwnerName(), storeys[st].bundleOrdinal + 1));
            return false;
        }
    }
    return true;
}

// Fills the normal forces and the forces at both ends of each section, apart from the three
// torsion components, and returns the torsion data with its solution. It works downwards because
// the sums at a section's foot are the starting values of the section below.
std::vector<StcTorsionSection> CStabbuendel::IntegrateForces(const CProjectContext& project,
                                                             const std::vector<int>& storeyOf,
                                                             const std::vector<std::vector<int>>& carriers)
{
    const double G = project.GetShearModulus(), E = project.GetElasticModulus();
    const double weight = project.GetUnitWeight() * loadFactor;
    const int n = static_cast<int>(sections.size());
    // The foundation section carries no results, only its P zeros.
    sections[0].NxStart.assign(P, 0.0);
    sections[0].NxEnd.assign(P, 0.0);

    // Statics from the free top down: each force is the resultant of the actions above.
    std::vector<double> Nx(P, 0.0);
    std::array<double, ForceCount> F{};
    // The foundation has no torsion entry, so section i belongs to torsion[i - 1].
    std::vector<StcTorsionSection> torsion(n - 1);
    for (int i = n - 1; i >= 1; --i) {
        CStababschnitt& S = sections[i];
        const CQuerschnitt& C = *SectionOfStorey(storeyOf[i]);
        const double L = S.length;
        for (int k = 0; k < P; ++k)
            Nx[k] += S.loadsTop[k];
        F[ForceVy] += S.pointTop[PointFy];
        F[ForceVz] += S.pointTop[PointFz];
        F[ForceMT] += S.pointTop[PointMT];
        F[ForceMy] += S.pointTop[PointMy];
        F[ForceMz] += S.pointTop[PointMz];
        // Stored after the actions at this height and before those along the section, so the end
        // values include a load applied exactly at the top.
        S.NxEnd = Nx;
        S.forcesEnd = F;

        const double qy0 = S.line[LineQyFoot], qy1 = S.line[LineQyTop];
        const double qz0 = S.line[LineQzFoot], qz1 = S.line[LineQzTop];
        const double m0 = S.line[LineMtFoot], m1 = S.line[LineMtTop];
        // The moments come before the shear forces, as they need the shear at the section's top.
        // With Vz = 10, L = 3 and a uniform qz = 2, My falls by 30 + 6 * 9 / 6 = 39, and only then
        // does Vz grow to 16.
        F[ForceMy] -= F[ForceVz] * L + (qz0 + 2.0 * qz1) * L * L / 6.0;
        F[ForceMz] += F[ForceVy] * L + (qy0 + 2.0 * qy1) * L * L / 6.0;
        F[ForceVy] += (qy0 + qy1) * L / 2.0;
        F[ForceVz] += (qz0 + qz1) * L / 2.0;
        F[ForceMT] += (m0 + m1) * L / 2.0;
        // Subtracted, so weight makes the normal force more negative. Each part's area of this
        // storey goes to the lowest part beneath it, and several parts may add to the same one.
        if (selfWeight)
            for (std::size_t k = 0; k < C.parts.size(); ++k)
                Nx[carriers[storeyOf[i]][k]] -= C.parts[k]->values.A * L * weight;
        S.NxStart = Nx;
        S.forcesStart = F;

        StcTorsionSection& t = torsion[i - 1];
        t.length = L;
        t.GIT = G * (C.values.ITo + C.values.ITc);
        // Zero marks a cross-section without warping stiffness.
        t.EIw = C.values.HasWarpingStiffness() ? E * C.values.Aww2 : 0.0;
        t.MTFoot = F[ForceMT];
        t.mFoot = m0;
        t.mTop = m1;
        // The applied bimoment goes to the torsion solver alone and is not summed in F, where
        // ForceMw stays 0 until the stress search fills it in.
        t.bimomentTop = S.pointTop[PointMw];
    }
    // Runs after the loop because it takes the whole bar at once, with the torque at every
    // section's foot already known.
    SolveWarpingTorsion(torsion);
    return torsion;
}

// Completes the forces with the torsion results, then finds the stresses at both ends of each
// section and the extremes over the height.
void CStabbuendel::FindStressesAndExtremes(const std::vector<StcTorsionSection>& torsion,
                                           const std::vector<int>& storeyOf,
                                           const std::vector<std::vector<int>>& carriers)
{
    const int n = static_cast<int>(sections.size());
    // Passed to every stress search so that the largest values are gathered over all sections:
    // index 0 for sigma, index 1 for tau.
    double largest[2] = {0.0, 0.0};
    std::vector<double> partNx; // reused at every section end
    auto findStresses = [&](const CQuerschnitt& C, const CStababschnitt& S, bool atStart,
                            std::array<StcSpannungExtremwert, StressCount>& out) {
        S.GetPartNormalForces(atStart, partNx);
        C.FindStressExtremes(partNx, (atStart ? S.forcesStart : S.forcesEnd).data(), out.data(), largest);
    };
    for (int i = 1; i < n; ++i) {
        CStababschnitt& S = sections[i];
        const StcTorsionSection& t = torsion[i - 1];
        // The torsion components must be in the force arrays before the stresses are searched,
        // since the search reads them from there. Index 0 is the foot, index 1 the top.
        S.forcesStart[ForceMw] = t.Mw[0];
        S.forcesStart[ForceMTr] = t.MTr[0];
        S.forcesStart[ForceMTw] = t.MTw[0];
        S.forcesEnd[ForceMw] = t.Mw[1];
        S.forcesEnd[ForceMTr] = t.MTr[1];
        S.forcesEnd[ForceMTw] = t.MTw[1];
        const CQuerschnitt& C = *SectionOfStorey(storeyOf[i]);
        // Must be set before findStresses, which uses it to assign the normal forces to this
        // storey's parts.
        S.carrier = carriers[storeyOf[i]];
        findStresses(C, S, true, S.stressesStart);
        findStresses(C, S, false, S.stressesEnd);

        // Feet before tops, upwards: with strict comparisons the lowest height of a tie stays.
        for (int k = 0; k < P; ++k) {
            UpdateExtreme(NxExtremeIndex(k), S.NxStart[k], S.start);
            UpdateExtreme(NxExtremeIndex(k), S.NxEnd[k], S.start + S.length);
        }
        for (int f = 0; f < ForceCount; ++f) {
            UpdateExtreme(ForceExtremeIndex(f), S.forcesStart[f], S.start);
            UpdateExtreme(ForceExtremeIndex(f), S.forcesEnd[f], S.start + S.length);
        }
    }
    maxSigma = largest[0];
    maxTau = largest[1];
}
