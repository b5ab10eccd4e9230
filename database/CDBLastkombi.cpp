/*
 * Builds one load list out of several load cases and calculates it as a whole. The entries name
 * load cases by position, which FindMembers resolves through the owning store. Prepare copies
 * their loads into the bundle, tagged with entry index and factor, and Calculate runs on these
 * copies. needsPrepare ties the steps together: it stays set until an assembly has gone through,
 * and a change to the record sets it again. The member load cases must be calculated first, or
 * neither assembly nor calculation goes ahead.
 */
#include "CDBLastkombi.h"

#include "CDBLastfall.h"
#include "CDataBase.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <new>
#include <stdexcept>

bool CIndexLastfall::operator==(const CIndexLastfall& other) const
{
    return ordinal == other.ordinal && std::abs(factor - other.factor) <= VkTolerance;
}

bool CIndexLastfall::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    std::int32_t ordinalRead = 0;
    double factorRead = 0.0;
    if (!file.Read(ordinalRead) || !file.Read(factorRead))
        return false;
    ordinal = ordinalRead;
    factor = factorRead;
    return true;
}

void CIndexLastfall::Save(CBinaryWriter& file) const
{
    file.Write(static_cast<std::int32_t>(ordinal));
    file.Write(factor);
}

void CDBLastkombi::Init()
{
    AddClass(CID_DBLastkombi);
    SetName({});
    SetDescription({});
    entries.clear();
    bundle.Init(this);
    needsPrepare = 0;
}

void CDBLastkombi::CopyData(const CDBLastkombi& combination)
{
    entries = combination.entries;
    bundle = combination.bundle;
    bundle.owner = this;
}

bool CDBLastkombi::UsesLoadCase(int ordinal) const
{
    for (const CIndexLastfall& entry : entries)
        if (entry.ordinal == ordinal)
            return true;
    return false;
}

StcLoadName CDBLastkombi::NameLoad(std::span<const CEinwirkung> loads, int i) const
{
    const CDataBase* store = GetOwner();
    const int member = loads[static_cast<std::size_t>(i)].member;
    // Prepare stored the index of an entry in member; a load that points outside the entries gets
    // the base class's name.
    if (member < 0 || member >= static_cast<int>(entries.size()))
        return CDBObject::NameLoad(loads, i);
    std::vector<int> loadCases;
    if (store)
        store->CollectIndices(loadCases, CID_DBLastfall);
    const int ordinal = entries[static_cast<std::size_t>(member)].ordinal;
    // Without a store loadCases is empty, so this test also catches a missing owner before store
    // is dereferenced below.
    if (ordinal < 0 || ordinal >= static_cast<int>(loadCases.size()))
        return CDBObject::NameLoad(loads, i);
    // The preparation copies each entry's loads in their order, one entry after the other.
    int first = i;
    // With member values 0, 0, 1, 1, 1 and i = 4, first goes back to 2 and the load is number 3.
    // Two entries naming the same load case keep separate counts, because their member values
    // differ.
    while (first > 0 && loads[static_cast<std::size_t>(first) - 1].member == member)
        --first;
    return {store->GetObjectAt(loadCases[static_cast<std::size_t>(ordinal)])->GetName(),
            static_cast<long long>(i - first) + 1};
}

bool CDBLastkombi::FindMembers(std::vector<const CDBLastfall*>& members) const
{
    members.clear();
    std::vector<int> loadCases;
    if (const CDataBase* store = GetOwner())
        store->CollectIndices(loadCases, CID_DBLastfall);
    for (const CIndexLastfall& entry : entries) {
        // A record without an owner has an empty list here, so its first entry ends the search and
        // GetOwner() below is not null. A combination with no entries succeeds with an empty
        // member list.
        if (entry.ordinal < 0 || entry.ordinal >= static_cast<int>(loadCases.size())) {
            Messages().ShowStop(FormatText(2035, GetName(), OneBasedNumber(entry.ordinal)));
            return false;
        }
        const auto* member = static_cast<const CDBLastfall*>(
            GetOwner()->GetObjectAt(loadCases[static_cast<std::size_t>(entry.ordinal)]));
        if (!member->IsCalculated()) {
            Messages().ShowStop(FormatText(2036, GetName(), OneBasedNumber(entry.ordinal)));
            return false;
        }
        members.push_back(member);
    }
    return true;
}

bool CDBLastkombi::Prepare()
{
    // The old loads go and the flag is set before anything can fail, so an early return leaves the
    // combination marked as not assembled.
    bundle.Init(this);
    needsPrepare = 1;

    std::vector<const CDBLastfall*> members;
    if (!FindMembers(members))
        return false;
    std::size_t verticalCount = 0, horizontalCount = 0;
    bool selfWeight = false;
    double selfWeightFactor = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        verticalCount += members[i]->bundle.vertical.size();
        horizontalCount += members[i]->bundle.horizontal.size();
        if (members[i]->selfWeight) {
            selfWeight = true;
            // Self-weight is passed on as one switch with one factor, so the entries' factors add
            // up: 1.35 and 1.5 with self-weight and 1.0 without give 2.85.
            selfWeightFactor += entries[i].factor;
        }
    }

    // Reserving the full counts here means the push_back calls below do not reallocate, so a list
    // too large for memory is reported before any load is copied.
    try {
        bundle.vertical.reserve(verticalCount);
        bundle.horizontal.reserve(horizontalCount);
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(FormatText(2007, GetName()));
        return false;
    } catch (const std::length_error&) {
        Messages().ShowStop(FormatText(2007, GetName()));
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto add = [&](const std::vector<CEinwirkung>& from, std::vector<CEinwirkung>& to) {
            for (CEinwirkung load : from) {
                // The entry's factor replaces the one the load carried in its load case.
                load.factor = entries[i].factor;
                load.member = static_cast<int>(i);
                to.push_back(load);
            }
        };
        add(members[i]->bundle.vertical, bundle.vertical);
        add(members[i]->bundle.horizontal, bundle.horizontal);
    }
    bundle.SetLoadFactor(selfWeight, selfWeightFactor, false);
    needsPrepare = 0;
    return true;
}

bool CDBLastkombi::Calculate(bool force)
{
    if (!force && needsPrepare)
        return false;
    // A forced call does the pending assembly first. Otherwise the copied loads are reused, and
    // FindMembers runs only for its verdict; its list is dropped.
    if (needsPrepare) {
        Prepare();
        if (needsPrepare)
            return false;
    } else if (std::vector<const CDBLastfall*> members; !FindMembers(members)) {
        // Loads assembled before are no results for entries that name no calculated load case.
        bundle.calculated = 0;
        return false;
    }
    return bundle.Calculate(this);
}

bool CDBLastkombi::Load(CBinaryReader& file, std::uint32_t version)
{
    std::uint32_t count = 0;
    // An entry takes 12 bytes, 4 for the ordinal and 8 for the factor; the count is checked before
    // it sizes the vector.
    if (!CDBObject::Load(file, version) || !file.Read(count) || !file.CheckCount(count, 12))
        return false;
    std::vector<CIndexLastfall> read(count);
    for (CIndexLastfall& entry : read)
        if (!entry.Load(file, version))
            return false;
    std::int32_t prepare = 0;
    if (!bundle.Load(file, static_cast<int>(version)) || !file.Read(prepare))
        return false;
    entries = std::move(read);
    needsPrepare = prepare;
    return true;
}

void CDBLastkombi::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(static_cast<std::uint32_t>(entries.size()));
    for (const CIndexLastfall& entry : entries)
        entry.Save(file);
    bundle.Save(file);
    file.Write(static_cast<std::int32_t>(needsPrepare));
}

bool CDBLastkombi::EqualsContent(const CDBObject& other) const
{
    const auto* combination = dynamic_cast<const CDBLastkombi*>(&other);
    // Entries are compared position by position, so the same load cases in another order count as
    // different content.
    return combination && CDBObject::EqualsContent(other) && entries == combination->entries;
}

bool CDBLastkombi::MarkChanged()
{
    needsPrepare = 1;
    bundle.calculated = 0;
    return true;
}
