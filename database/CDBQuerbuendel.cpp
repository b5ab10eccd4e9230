#include "CDBQuerbuendel.h"

#include "CDBEinzelquerschnitt.h"
#include "CDataBase.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <new>

namespace {

constexpr double kDegree = 0.017453292519943295;

// A turned coordinate this small is exactly 0, as every transformation of the program has it.
double Snap(double v)
{
    return std::abs(v) <= 1e-15 ? 0.0 : v;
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

    // The members' cross-sections, in entry order; entries naming no single cross-section
    // are left to CheckInput.
    std::vector<int> singles;
    if (const CDataBase* store = GetOwner())
        store->CollectIndices(singles, CID_DBEinzelquerschnitt);
    std::vector<std::pair<std::size_t, const CQuerschnitt*>> members;
    std::size_t nP = 0, nA = 0, nO = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int ordinal = entries[i].ordinal;
        if (ordinal < 0 || ordinal >= static_cast<int>(singles.size()))
            continue;
        const auto* member = static_cast<const CDBEinzelquerschnitt*>(
            GetOwner()->GetObjectAt(singles[static_cast<std::size_t>(ordinal)]));
        members.emplace_back(i, &member->section);
        nP += member->section.points.size();
        nA += member->section.axes.size();
        nO += member->section.openings.size();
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
        for (const auto& [i, member] : members) {
            const CIndexEinzelquerschnitt& entry = entries[i];
            const int oP = static_cast<int>(section.points.size());
            const int oA = static_cast<int>(section.axes.size());
            const double c = std::cos(entry.al * kDegree);
            const double s = std::sin(entry.al * kDegree);
            for (CWandpunkt point : member->points) {
                const double y = Snap(point.y * c - point.z * s);
                const double z = Snap(point.y * s + point.z * c);
                point.y = y + entry.y;
                point.z = z + entry.z;
                point.number = static_cast<int>(i);
                section.points.push_back(point);
            }
            for (CWandachse axis : member->axes) {
                axis.start += oP;
                axis.end += oP;
                section.axes.push_back(axis);
            }
            for (CWandoeffnung opening : member->openings) {
                opening.axis += oA;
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
    return true;
}

bool CDBQuerbuendel::Calculate(bool force)
{
    if (!force && needsPrepare)
        return false;
    if (needsPrepare && (!Prepare() || needsPrepare))
        return false;
    // Without force, a combined section that has results, or was stored with them, gets them
    // back before the bundle checks itself: they come back even where the bundle's own check
    // fails, and a section that fails is calculated and reported once.
    const bool renew = !force && section.valid != 0;
    if (renew)
        section.Calculate(this);
    if (!CheckInput() || !(renew ? section.valid != 0 : section.Calculate(this)))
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
    if (storeys > MaxStoreyCount)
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
