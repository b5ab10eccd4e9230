/*
 * Handles what records share: bookkeeping, texts and the class mask. Copying is split in two, so
 * that derived classes can take bookkeeping and texts as separate steps. Save writes the mask
 * first, but Load starts at the name, so the caller must have read the mask by then.
 */
#include "CDBObject.h"

#include "CDataBase.h"

#include "geometry/BinaryFile.h"
#include "geometry/TextHelpers.h"

bool CDBObject::EqualsIdentity(const CDBObject& other) const
{
    return m_classId == other.m_classId && m_owner == other.m_owner &&
           m_treeItem == other.m_treeItem && m_stamp == other.m_stamp;
}

void CDBObject::Copy(const CDBObject& other)
{
    // The copy constructors run Init before Copy because of this test: until AddClass has set the
    // mask, the classes differ and the bookkeeping would not be taken.
    if (!(m_classId == other.m_classId))
        return;
    m_owner = other.m_owner;
    m_treeItem = other.m_treeItem;
    m_stamp = other.m_stamp;
}

void CDBObject::CopyTexts(const CDBObject& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
}

const CProjectContext* CDBObject::GetProject() const
{
    return m_owner;
}

bool CDBObject::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    std::string name;
    std::string description;
    if (!ReadString(file, name) || !ReadString(file, description))
        return false;
    m_name = std::move(name);
    m_description = std::move(description);
    return true;
}

void CDBObject::Save(CBinaryWriter& file) const
{
    m_classId.Save(file);
    WriteString(file, m_name);
    WriteString(file, m_description);
}

bool CDBObject::EqualsContent(const CDBObject& other) const
{
    return m_classId == other.m_classId && m_name == other.m_name &&
           m_description == other.m_description;
}
