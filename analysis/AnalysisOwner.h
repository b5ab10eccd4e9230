#pragma once
// What an analysis object (cross-section, bar bundle) knows of the record that owns it and of
// the project around it. The records implement it; the analysis knows nothing else of them.

#include <string>

class CProjectContext;

class CAnalysisOwner
{
public:
    virtual ~CAnalysisOwner() = default;

    // The owning record's name, for messages.
    virtual std::string GetName() const = 0;
    // The project the owner belongs to; nullptr for records outside a store (copies).
    virtual const CProjectContext* GetProject() const = 0;
};
