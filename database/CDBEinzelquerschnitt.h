#pragma once
// The record of one single cross-section: its typed walls and, once calculated, its results.

#include "CDBObject.h"

#include "analysis/CQuerschnitt.h"

class CDBEinzelquerschnitt final : public CDBObject
{
public:
    CDBEinzelquerschnitt() { Init(); }
    explicit CDBEinzelquerschnitt(CDataBase* owner) : CDBObject(owner) { Init(); }
    CDBEinzelquerschnitt(const CDBEinzelquerschnitt& other) : CDBObject() { Init(); Copy(other); }

    // Takes the other's input rows; the results stay behind (the section is not valid).
    void Copy(const CDBObject& other) override;
    std::unique_ptr<CDBObject> Clone() const override;
    // Without force only results that were valid are renewed. A section whose values give no
    // unit stresses stays calculated after message 2047.
    bool Calculate(bool force) override;
    // Recalculates at once when the section was stored as calculated.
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
    void Init();
};
