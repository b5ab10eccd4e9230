#pragma once
// What the analysis reads of the project: the material constants and the minimum division of
// the project record, and the cross-section bundle records that the bar stacks. The record
// store implements it.

#include <cmath>
#include <vector>

class CQuerschnitt;

// Upper bounds of a bundle's storey count and of the project's minimum division, kept where
// they are typed, read and used, so that no calculation can exhaust memory or time.
inline constexpr int MaxStoreyCount = 1000;
inline constexpr int MaxMinimumDivision = 1000;
// A bundle has one storey at least, where it is typed and where it is read.
inline constexpr int MinStoreyCount = 1;

// The largest magnitude of a coordinate, length or height that the input checks accept [m].
// Site coordinates of national grids stay below it, and doubles of that size are spaced below
// 2e-9, so that the tolerance of 1e-6 still separates two places.
inline constexpr double MaxLength = 1e7;
// Whether a coordinate or length lies within MaxLength of 0; false for NaN and infinities.
inline bool IsSaneLength(double value) { return std::abs(value) <= MaxLength; }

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
