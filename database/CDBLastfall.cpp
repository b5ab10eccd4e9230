/*
 * Stores, compares and recalculates one load case, whose loads and results live in its bundle
 * while the record adds a factor and a self-weight switch. Calculate hands both to the bundle
 * before the bundle computes. A change only clears the bundle's calculated flag, and an unforced
 * Calculate refuses while that flag is clear. Load reads the fields in the order in which Save
 * writes them.
 */
#include "CDBLastfall.h"

#include "geometry/BinaryFile.h"
#include "geometry/NumericHelpers.h"

#include <cmath>

void CDBLastfall::Init()
{
    AddClass(CID_DBLastfall);
    SetName({});
    SetDescription({});
    factor = 1.0;
    selfWeight = 0;
    bundle.Init(this);
}

void CDBLastfall::CopyData(const CDBLastfall& loadCase)
{
    factor = loadCase.factor;
    selfWeight = loadCase.selfWeight;
    bundle = loadCase.bundle;
    // The bundle has to point back to the record that holds it, not to the source.
    bundle.owner = this;
}

bool CDBLastfall::Calculate(bool force)
{
    // This test reads bundle.calculated, so it must come before the flag is cleared below.
    if (!force && !IsCalculated())
        return false;
    bundle.calculated = 0;
    bundle.SetLoadFactor(selfWeight != 0, factor, true);
    return bundle.Calculate(this);
}

bool CDBLastfall::Load(CBinaryReader& file, std::uint32_t version)
{
    double factorRead = 1.0;
    std::int32_t selfWeightRead = 0;
    if (!CDBObject::Load(file, version) || !file.Read(factorRead) || !file.Read(selfWeightRead) ||
        !bundle.Load(file, static_cast<int>(version)))
        return false;
    factor = factorRead;
    selfWeight = selfWeightRead;
    return true;
}

void CDBLastfall::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(factor);
    file.Write(static_cast<std::int32_t>(selfWeight));
    bundle.Save(file);
}

bool CDBLastfall::EqualsContent(const CDBObject& other) const
{
    const auto* loadCase = dynamic_cast<const CDBLastfall*>(&other);
    return loadCase && CDBObject::EqualsContent(other) && std::abs(factor - loadCase->factor) <= VkTolerance &&
           selfWeight == loadCase->selfWeight && bundle == loadCase->bundle;
}

bool CDBLastfall::MarkChanged()
{
    bundle.calculated = 0;
    return true;
}

double CDBLastfall::GetComponentFlag(int mode, int row, int column)
{
    return CEinwirkung::GetComponentFlag(mode, row, column);
}
