#include "CDBEinzelquerschnitt.h"

void CDBEinzelquerschnitt::Init()
{
    AddClass(CID_DBEinzelquerschnitt);
    section.Init(this);
}

void CDBEinzelquerschnitt::Copy(const CDBObject& other)
{
    const auto* record = dynamic_cast<const CDBEinzelquerschnitt*>(&other);
    if (!record)
        return;
    CDBObject::Copy(other);
    CopyTexts(other);
    section = record->section;
    section.owner = this;
}

std::unique_ptr<CDBObject> CDBEinzelquerschnitt::Clone() const
{
    return std::make_unique<CDBEinzelquerschnitt>(*this);
}

bool CDBEinzelquerschnitt::Calculate(bool force)
{
    if (!force && section.valid == 0)
        return false;
    section.valid = 0;
    if (!section.Calculate(this))
        return false;
    // Section values without unit stresses stand; the user learns that no stresses follow.
    section.CheckUnitStresses();
    return true;
}

bool CDBEinzelquerschnitt::Load(CBinaryReader& file, std::uint32_t version)
{
    if (!CDBObject::Load(file, version) || !section.Load(file, static_cast<int>(version)))
        return false;
    section.owner = this;
    return section.valid == 0 || section.Calculate(this);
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
