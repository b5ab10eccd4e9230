#pragma once
// What the analysis reads of the project: the material constants and the minimum division,
// the cross-section bundles in database order and the load cases that combinations name.
// The record store implements it.

class CProjectContext
{
public:
    virtual ~CProjectContext() = default;

    virtual double GetShearModulus() const = 0;      // G
    virtual double GetElasticModulus() const = 0;    // E
    virtual double GetUnitWeight() const = 0;
    virtual int GetMinimumDivision() const = 0;
};
