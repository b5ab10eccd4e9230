#pragma once
// What the analysis reads of the project: the material constants and the minimum division of
// the project record, and the cross-section bundle records that the bar stacks. The record
// store implements it.

#include <vector>

class CQuerschnitt;

// Upper bounds of a bundle's storey count and of the project's minimum division, kept where
// they are typed, read and used, so that no calculation can exhaust memory or time.
inline constexpr int MaxStoreyCount = 1000;
inline constexpr int MaxMinimumDivision = 1000;

// One cross-section bundle record as the bar reads it.
struct StcBundleData
{
    int index = -1;                        // database index of the record
    double storeyHeight = 0.0;
    int storeyCount = 0;
    bool needsPrepare = false;             // still to be rebuilt from its members
    const CQuerschnitt* section = nullptr; // the combined cross-section
};

class CProjectContext
{
public:
    virtual ~CProjectContext() = default;

    virtual double GetShearModulus() const = 0;   // G
    virtual double GetElasticModulus() const = 0; // E
    virtual double GetUnitWeight() const = 0;
    virtual int GetMinimumDivision() const = 0;

    // The valid cross-section bundle records in database order.
    virtual std::vector<StcBundleData> CollectBundles() const = 0;
    // The bundle record at a database index; false when the index holds none.
    virtual bool GetBundleAt(int index, StcBundleData& bundle) const = 0;
};
