/*
 * Stores one number per folder, its kind, and derives from it the record class the folder holds.
 */
#include "CDBExpDir.h"

#include "geometry/BinaryFile.h"

void CDBExpDir::CopyData(const CDBExpDir& folder)
{
    m_kind = folder.m_kind;
}

bool CDBExpDir::Load(CBinaryReader& file, std::uint32_t version)
{
    // A local of fixed width keeps m_kind unchanged when reading fails.
    std::int32_t kind = 0;
    if (!CDBObject::Load(file, version) || !file.Read(kind))
        return false;
    m_kind = kind;
    return true;
}

void CDBExpDir::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(static_cast<std::int32_t>(m_kind));
}

bool CDBExpDir::EqualsContent(const CDBObject& other) const
{
    const auto* folder = dynamic_cast<const CDBExpDir*>(&other);
    return folder && CDBObject::EqualsContent(other) && m_kind == folder->m_kind;
}

CClassID CDBExpDir::GetChildClassId() const
{
    // Kinds 1 to 4 match the groups of ChapterClasses; kind 5 is the output protocol.
    switch (m_kind) {
    case 1: return CID_DBEinzelquerschnitt;
    case 2: return CID_DBQuerbuendel;
    case 3: return CID_DBLastfall;
    case 4: return CID_DBLastkombi;
    case 5: return CID_DBAusgabe;
    default: return CID_None;
    }
}
