#include "CDBQuerbuendel.h"

#include "CDBEinzelquerschnitt.h"
#include "CDataBase.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 0.017453292519943295;

// A turned coordinate this small is exactly 0, as every transformation of the program has it.
double Snap(double v)
{
    return std::abs(v) <= 1e-15 ? 0.0 : v;
}

// A member of a bundle as the combined section holds it: its entry, its cross-section, and the
// indices of the combined section at which its points, axes and openings begin.
struct StcMemberPlace
{
    std::size_t entry = 0;
    const CQuerschnitt* section = nullptr;
    int firstPoint = 0;
    int firstAxis = 0;
    int firstOpening = 0;
};

// Why a member cannot take its place: the first of its indices that would leave int there, in
// the words of the combined section's check for a wall axis or opening that does not exist and
// with the number it would have there; empty when every index moves.
std::string OffsetFault(const std::string& bundleName, const StcMemberPlace& place)
{
    const CQuerschnitt& member = *place.section;
    for (std::size_t k = 0; k < member.axes.size(); ++k) {
        const long long number = OneBasedNumber(place.firstAxis) + static_cast<long long>(k);
        if (!OffsetIndex(member.axes[k].start, place.firstPoint))
            return FormatText(2015, bundleName, GetText(2053), number);
        if (!OffsetIndex(member.axes[k].end, place.firstPoint))
            return FormatText(2015, bundleName, GetText(2054), number);
    }
    for (std::size_t o = 0; o < member.openings.size(); ++o) {
        const int axis = member.openings[o].axis;
        if (!OffsetIndex(axis, place.firstAxis))
            return FormatText(2016, bundleName, OneBasedNumber(axis) + place.firstAxis,
                              OneBasedNumber(place.firstOpening) + static_cast<long long>(o));
    }
    return {};
}

// The members in entry order, each placed after those before it. Entries naming no single
// cross-section are passed over, and so is a member that cannot take its place; fault tells why
// the first such member cannot.
std::vector<StcMemberPlace> PlaceMembers(const CDBQuerbuendel& bundle, std::string& fault)
{
    std::vector<int> singles;
    if (const CDataBase* store = bundle.GetOwner())
        store->CollectIndices(singles, CID_DBEinzelquerschnitt);
    std::vector<StcMemberPlace> places;
    std::size_t nP = 0, nA = 0, nO = 0;
    for (std::size_t i = 0; i < bundle.entries.size(); ++i) {
        const int ordinal = bundle.entries[i].ordinal;
        if (ordinal < 0 || ordinal >= static_cast<int>(singles.size()))
            continue;
        const CQuerschnitt& member = static_cast<const CDBEinzelquerschnitt*>(
            bundle.GetOwner()->GetObjectAt(singles[static_cast<std::size_t>(ordinal)]))->section;
        const StcMemberPlace place{i, &member, static_cast<int>(nP), static_cast<int>(nA), static_cast<int>(nO)};
        if (std::string why = OffsetFault(bundle.GetName(), place); !why.empty()) {
            if (fault.empty())
                fault = std::move(why);
            continue;
        }
        places.push_back(place);
        nP += member.points.size();
        nA += member.axes.size();
        nO += member.openings.size();
    }
    return places;
}

} // namespace

bool CIndexEinzelquerschnitt::operator==(const CIndexEinzelquerschnitt& other) const
{
    return ordinal == other.ordinal && std::abs(y - other.y) <= VkTolerance &&
           std::abs(z - other.z) <= VkTolerance && std::abs(al - other.al) <= VkTolerance;
}

bool CIndexEinzelquerschnitt::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    CIndexEinzelquerschnitt read;
    std::int32_t ordinal_ = 0;
    if (!file.Read(ordinal_) || !file.Read(read.y) || !file.Read(read.z) || !file.Read(read.al))
        return false;
    read.ordinal = ordinal_;
    *this = read;
    return true;
}

void CIndexEinzelquerschnitt::Save(CBinaryWriter& file) const
{
    file.Write(static_cast<std::int32_t>(ordinal));
    file.Write(y);
    file.Write(z);
    file.Write(al);
}

void CDBQuerbuendel::Init()
{
    AddClass(CID_DBQuerbuendel);
    entries.clear();
    section.Init(this);
    storeyHeight = 0.0;
    storeyCount = 1;
    needsPrepare = 0;
}

void CDBQuerbuendel::CopyData(const CDBQuerbuendel& bundle)
{
    entries = bundle.entries;
    section = bundle.section;
    section.owner = this;
    storeyHeight = bundle.storeyHeight;
    storeyCount = bundle.storeyCount;
}

bool CDBQuerbuendel::UsesSingleSection(int ordinal) const
{
    for (const auto& entry : entries) {
        if (entry.ordinal == ordinal)
            return true;
    }
    return false;
}

bool CDBQuerbuendel::Prepare()
{
    section.Init(this);
    needsPrepare = 1;

    // Members that cannot take their place are left to CheckInput.
    std::string fault;
    const std::vector<StcMemberPlace> members = PlaceMembers(*this, fault);
    std::size_t nP = 0, nA = 0, nO = 0;
    for (const StcMemberPlace& member : members) {
        nP += member.section->points.size();
        nA += member.section->axes.size();
        nO += member.section->openings.size();
    }

    if (nP > 0 && nA > 0) {
        try {
            section.points.reserve(nP);
            section.axes.reserve(nA);
            section.openings.reserve(nO);
        } catch (const std::bad_alloc&) {
            section.Init(this);
            Messages().ShowStop(FormatText(2007, GetName()));
            return false;
        }
        for (const StcMemberPlace& member : members) {
            const CIndexEinzelquerschnitt& entry = entries[member.entry];
            const double c = std::cos(entry.al * kDegree);
            const double s = std::sin(entry.al * kDegree);
            for (CWandpunkt point : member.section->points) {
                const double y = Snap(point.y * c - point.z * s);
                const double z = Snap(point.y * s + point.z * c);
                point.y = y + entry.y;
                point.z = z + entry.z;
                point.number = static_cast<int>(member.entry);
                section.points.push_back(point);
            }
            // Every index of a placed member moves to its place within int.
            for (CWandachse axis : member.section->axes) {
                axis.start += member.firstPoint;
                axis.end += member.firstPoint;
                section.axes.push_back(axis);
            }
            for (CWandoeffnung opening : member.section->openings) {
                opening.axis += member.firstAxis;
                section.openings.push_back(opening);
            }
        }
    }
    needsPrepare = 0;
    return true;
}

bool CDBQuerbuendel::CheckInput() const
{
    if (!(storeyHeight >= 1.0 && storeyHeight <= MaxLength)) {
        Messages().ShowStop(FormatText(2029, GetName(), storeyHeight));
        return false;
    }
    if (entries.empty() || section.points.empty() || section.axes.empty()) {
        Messages().ShowStop(FormatText(2027, GetName()));
        return false;
    }
    std::vector<int> singles;
    if (const CDataBase* store = GetOwner())
        store->CollectIndices(singles, CID_DBEinzelquerschnitt);
    for (const auto& entry : entries) {
        if (entry.ordinal < 0 || entry.ordinal >= static_cast<int>(singles.size())) {
            Messages().ShowStop(FormatText(2028, GetName(), OneBasedNumber(entry.ordinal)));
            return false;
        }
    }
    std::string fault;
    PlaceMembers(*this, fault);
    if (!fault.empty()) {
        Messages().ShowStop(fault);
        return false;
    }
    return true;
}

bool CDBQuerbuendel::Calculate(bool force)
{
    if (!force && needsPrepare)
        return false;
    if (needsPrepare && (!Prepare() || needsPrepare))
        return false;
    // A bundle that fails its own check has no results, not even those it was stored with, so
    // that no load case stacks it; its section is calculated, and reported, once it passes.
    if (!CheckInput()) {
        section.valid = 0;
        m_TEw.reset();
        return false;
    }
    if (!section.Calculate(this))
        return false;

    // TEw = H sqrt(G/E (ITo + ITc) / Aww2); without warping stiffness it has no value.
    const CDataBase* store = GetOwner();
    const double G = store ? store->GetShearModulus() : 0.0;
    const double E = store ? store->GetElasticModulus() : 0.0;
    const StcQuerschnittswerte& v = section.values;
    const double radicand = E > VkTolerance && v.HasWarpingStiffness() ? G / E * (v.ITo + v.ITc) / v.Aww2 : -1.0;
    if (radicand >= 0.0)
        m_TEw = static_cast<double>(storeyCount) * storeyHeight * std::sqrt(radicand);
    else
        m_TEw.reset();
    return true;
}

bool CDBQuerbuendel::Load(CBinaryReader& file, std::uint32_t version)
{
    std::uint32_t count = 0;
    if (!CDBObject::Load(file, version) || !file.Read(count) || !file.CheckCount(count, 28))
        return false;
    std::vector<CIndexEinzelquerschnitt> read(count);
    for (auto& entry : read) {
        if (!entry.Load(file, version))
            return false;
    }
    double height = 0.0;
    std::int32_t storeys = 0, prepare = 0;
    if (!section.Load(file, static_cast<int>(version)) || !file.Read(height) || !file.Read(storeys) ||
        !file.Read(prepare))
        return false;
    if (storeys < MinStoreyCount || storeys > MaxStoreyCount)
        return file.Fail();
    entries = std::move(read);
    section.owner = this;
    storeyHeight = height;
    storeyCount = storeys;
    needsPrepare = prepare;
    return true;
}

void CDBQuerbuendel::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries)
        entry.Save(file);
    section.Save(file);
    file.Write(storeyHeight);
    file.Write(static_cast<std::int32_t>(storeyCount));
    file.Write(static_cast<std::int32_t>(needsPrepare));
}

bool CDBQuerbuendel::EqualsContent(const CDBObject& other) const
{
    const auto* bundle = dynamic_cast<const CDBQuerbuendel*>(&other);
    return bundle && CDBObject::EqualsContent(other) && entries == bundle->entries &&
           std::abs(storeyHeight - bundle->storeyHeight) <= VkTolerance && storeyCount == bundle->storeyCount;
}

bool CDBQuerbuendel::MarkChanged()
{
    if (needsPrepare)
        return false;
    needsPrepare = 1;
    section.valid = 0;
    return true;
}
