/*
 * Keeps the material constants and calculation settings of a project and guards them on reading.
 * Load gathers the numbers in local variables, checks their limits and only then assigns them, so
 * a refused file leaves the constants as they were. Save writes the current layout, including the
 * shear flag.
 */
#include "CDBProjekt.h"

#include "analysis/ProjectContext.h"
#include "geometry/BinaryFile.h"
#include "geometry/NumericHelpers.h"

#include <cmath>

void CDBProjekt::CopyData(const CDBProjekt& project)
{
    E = project.E;
    G = project.G;
    unitWeight = project.unitWeight;
    minDivision = project.minDivision;
    secondaryShear = project.secondaryShear;
}

// The file holds E before G; the flag came with format version 2.
bool CDBProjekt::Load(CBinaryReader& file, std::uint32_t version)
{
    double e = 0.0, g = 0.0, weight = 0.0;
    std::int32_t division = 0, shear = 0;
    if (!CDBObject::Load(file, version) || !file.Read(e) || !file.Read(g) || !file.Read(weight) ||
        !file.Read(division))
        return false;
    // Files before version 2 end without the flag, and shear keeps its 0.
    if (version >= 2 && !file.Read(shear))
        return false;
    // A NaN compares false with >=, so it is refused like 0.5, while exactly 1.0 passes; testing
    // value < LowestMaterialValue instead would let NaN through.
    const auto taken = [](double value) { return value >= LowestMaterialValue; }; // not NaN
    if (division > MaxMinimumDivision || !taken(e) || !taken(g) || !taken(weight))
        return file.Fail();
    E = e;
    G = g;
    unitWeight = weight;
    minDivision = division;
    secondaryShear = shear;
    return true;
}

void CDBProjekt::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(E);
    file.Write(G);
    file.Write(unitWeight);
    file.Write(static_cast<std::int32_t>(minDivision));
    file.Write(static_cast<std::int32_t>(secondaryShear));
}

bool CDBProjekt::EqualsContent(const CDBObject& other) const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(&other);
    return project && CDBObject::EqualsContent(other) && std::abs(G - project->G) <= VkTolerance &&
           std::abs(E - project->E) <= VkTolerance &&
           std::abs(unitWeight - project->unitWeight) <= VkTolerance &&
           minDivision == project->minDivision && secondaryShear == project->secondaryShear;
}
