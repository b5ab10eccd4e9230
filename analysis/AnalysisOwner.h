#pragma once
// What an analysis object (cross-section, bar bundle) knows of the record that owns it and of
// the project around it. The records implement it; the analysis knows nothing else of them.

#include <span>
#include <string>

class CEinwirkung;
class CProjectContext;

// A load as a message names it: its number in the load table that holds it, and the record of
// that table when it is not the owner's own (a load a combination took from a load case).
struct StcLoadName
{
    std::string source; // empty for a load of the owner's own table
    long long number = 0; // 1-based
};

class CAnalysisOwner
{
public:
    virtual ~CAnalysisOwner() = default;

    // The owning record's name, for messages.
    virtual std::string GetName() const = 0;
    // How a message names load i (0-based) of the owner's bar list loads: by default as the
    // owner's own load i + 1; an owner that assembles its loads from other records names the
    // one it took the load from, and the load's number there.
    virtual StcLoadName NameLoad(std::span<const CEinwirkung> /*loads*/, int i) const
    {
        return {{}, static_cast<long long>(i) + 1};
    }
    // The project the owner belongs to; nullptr for records outside a store (copies).
    virtual const CProjectContext* GetProject() const = 0;
};
