/*
 * Passes calculation, loading, saving and comparison on to the record's one section, and keeps
 * that section's owner on this record and its valid flag at 0 once results are out of date.
 */
#include "CDBEinzelquerschnitt.h"

void CDBEinzelquerschnitt::Init()
{
    AddClass(CID_DBEinzelquerschnitt);
    section.Init(this);
}

void CDBEinzelquerschnitt::CopyData(const CDBEinzelquerschnitt& record)
{
    section = record.section;
    // Set after the assignment, so the section points to this record whatever the assignment did
    // with the owner.
    section.owner = this;
}

bool CDBEinzelquerschnitt::Calculate(bool force)
{
    if (!force && section.valid == 0)
        return false;
    // Cleared first, so old results do not count as valid during the calculation.
    section.valid = 0;
    return section.Calculate(this);
}

bool CDBEinzelquerschnitt::Load(CBinaryReader& file, std::uint32_t version)
{
    if (!CDBObject::Load(file, version) || !section.Load(file, static_cast<int>(version)))
        return false;
    section.owner = this;
    return true;
}

void CDBEinzelquerschnitt::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    section.Save(file);
}

bool CDBEinzelquerschnitt::EqualsContent(const CDBObject& other) const
{
    const auto* record = dynamic_cast<const CDBEinzelquerschnitt*>(&other);
    return record && CDBObject::EqualsContent(other) && section == record->section;
}

bool CDBEinzelquerschnitt::MarkChanged()
{
    section.valid = 0;
    return true;
}
