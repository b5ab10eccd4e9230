#pragma once
// The record of one single cross-section: its typed walls and, once calculated, its results.

#include "CDBObject.h"

#include "analysis/CQuerschnitt.h"

class CDBEinzelquerschnitt final : public CDBRecord<CDBEinzelquerschnitt>
{
public:
    CDBEinzelquerschnitt() { Init(); }
    explicit CDBEinzelquerschnitt(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBEinzelquerschnitt(const CDBEinzelquerschnitt& other) : CDBRecord() { Init(); Copy(other); }

    // Without force only results that were valid are renewed. A section whose values give no
    // unit stresses (one straight wall) is calculated like any other, without a message.
    bool Calculate(bool force) override;
    // Reads the input and the valid flag; a section stored as calculated gets its results back
    // from the store's calculation after loading.
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;
    // The record's sub-chapters of an output protocol.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;
    bool MarkChanged() override;

    // The section with a group per input row (single cross-section tables and protocol).
    void DrawSection(CGeoDrawing* drawing);

    // Always owned by this record.
    CQuerschnitt section;

private:
    friend class CDBRecord<CDBEinzelquerschnitt>;
    // Takes the other's input rows; the results stay behind (the section is not valid).
    void CopyData(const CDBEinzelquerschnitt& other);
    void Init();
};
