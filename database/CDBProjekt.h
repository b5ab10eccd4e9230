#pragma once
// The project record at store index 0: material constants and calculation parameters.

#include "CDBObject.h"

class CDBProjekt final : public CDBRecord<CDBProjekt>
{
public:
    CDBProjekt() { Init(); }
    explicit CDBProjekt(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBProjekt(const CDBProjekt& other) : CDBRecord() { Init(); Copy(other); }

    // The least E, G and unit weight that the project table takes.
    static constexpr double LowestMaterialValue = 1.0;

    // A minimum division above MaxMinimumDivision, or an E, G or unit weight below
    // LowestMaterialValue, fails the reader: the project table stores none.
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;
    // The record's sub-chapters of an output protocol.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;

    double G = 9.874e6;          // shear modulus [kN/m^2]
    double E = 3e7;              // modulus of elasticity [kN/m^2]
    double unitWeight = 25.0;    // [kN/m^3]
    int minDivision = 20;        // the bar is cut at least at every H/N
    int secondaryShear = 0;      // secondary shear deformations (0 no, 1 yes)

private:
    friend class CDBRecord<CDBProjekt>;
    void CopyData(const CDBProjekt& other);
    void Init() { AddClass(CID_DBProjekt); }
};
