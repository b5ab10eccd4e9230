#pragma once
// The record of one load case: a load factor, the self-weight switch and the bar that holds
// its loads and, once calculated, the internal forces and wall stresses of the building.

#include "CDBObject.h"

#include "analysis/CStabbuendel.h"

class CDBLastfall final : public CDBRecord<CDBLastfall>
{
public:
    CDBLastfall() { Init(); }
    explicit CDBLastfall(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBLastfall(const CDBLastfall& other) : CDBRecord() { Init(); Copy(other); }

    // Without force only results that were valid are renewed. Every load takes the record's
    // factor before the bar is built. A bar that stacks a bundle without bending stiffness
    // stays uncalculated after message 2058, which names this record and the bundle.
    bool Calculate(bool force) override;
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;
    // The record's sub-chapters of an output protocol.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;
    bool MarkChanged() override;

    bool IsCalculated() const { return bundle.calculated != 0; }
    // The result drawings of the tables; nothing while the load case is not calculated.
    void DrawForceDiagram(CGeoDrawing* drawing, int index);
    void DrawSectionStresses(CGeoDrawing* drawing, int row, int end, int kind);

    // Whether a load of the row's type (row 0: any; vertical mode 0 or horizontal otherwise)
    // uses input column 0 value, 1 qa, 2 qe, 3 storeyFrom / x, 4 storeyTo / y, 5 wall / z,
    // 6 a, 7 L; 1.0 or 0.0.
    static double GetComponentFlag(int mode, int row, int column);

    double factor = 1.0;
    int selfWeight = 0;
    CStabbuendel bundle; // its owner is this record

private:
    friend class CDBRecord<CDBLastfall>;
    // Takes the loads; the copy is not calculated.
    void CopyData(const CDBLastfall& other);
    void Init();
};
