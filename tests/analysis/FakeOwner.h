#pragma once
// A record that owns a cross-section in tests: a name for the messages and no project.

#include "AnalysisOwner.h"

#include <string>

class CFakeOwner final : public CAnalysisOwner
{
public:
    explicit CFakeOwner(std::string name) : m_name(std::move(name)) {}
    std::string GetName() const override { return m_name; }
    const CProjectContext* GetProject() const override { return nullptr; }

private:
    std::string m_name;
};
