#pragma once
// An explorer folder: the folder of kind k stands at store index k and holds one record class.

#include "CDBObject.h"

class CDBExpDir final : public CDBRecord<CDBExpDir>
{
public:
    CDBExpDir() { Init(); }
    explicit CDBExpDir(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBExpDir(const CDBExpDir& other) : CDBRecord() { Init(); Copy(other); }

    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;

    // The mask of the class the folder holds; the empty mask for a kind outside 1 to 5.
    CClassID GetChildClassId() const;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

private:
    friend class CDBRecord<CDBExpDir>;
    void CopyData(const CDBExpDir& other);
    void Init() { AddClass(CID_DBExpDir); }

    int m_kind = 0;
};
