#pragma once
// "Tabelle Projektbasisdaten": the project's material data and its calculation parameter in six
// fixed rows. Every change of them drops all results, and the table says so first.

#include "CGridView.h"

class CGridView01 : public CGridView
{
public:
    explicit CGridView01(const StcTableLinks& links, QWidget* parent = nullptr);

    // The rows of the values.
    static constexpr int ElasticModulusRow = 2;
    static constexpr int ShearModulusRow = 3;
    static constexpr int UnitWeightRow = 4;
    static constexpr int MinimumDivisionRow = 6;
    static constexpr int ValueColumn = 1;

protected:
    void FillCells(const CDBObject& record) override;
    void StoreCells(CDBObject& copy) override;
    bool NeedsChangeNotice(const CDBObject& /*record*/) const override { return true; }
};
